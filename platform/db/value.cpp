// Values of the embedded database: dates to the second and number formatting.
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace db {

// Turns a DateTime into text or a count of days and back, and gives type names and number text.
// The day counts go through daysFromCivil and civilFromDays, which work from 1970-01-01, and
// kDelphiEpoch shifts the origin to 1899-12-30. Text enters through parse, which returns a
// DateTime only once valid accepts it; the other conversions do not check their fields.
const char* oraTypeName(OraType type) {
    switch (type) {
        case OraType::Number: return "NUMBER";
        case OraType::Varchar2: return "VARCHAR2";
        case OraType::Date: return "DATE";
        case OraType::Blob: return "BLOB";
        case OraType::Unknown: break;
    }
    return "UNKNOWN";
}

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end, and January and February
    // belong to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division truncates toward zero, so a negative z is lowered first to get the floor,
    // which keeps doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kDelphiEpoch = -25569;  // 1899-12-30 in days from 1970-01-01

// Needs m from 1 to 12, since it indexes the table; valid tests the month before calling it.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

// Reads exactly n ASCII digits, with no sign or space; out may hold a partial number when it
// fails.
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

bool DateTime::valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

std::string DateTime::canonical() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::parse(std::string_view t) {
    DateTime d;
    // The length is settled first, so the fixed positions below are in range; ten characters leave
    // the time at midnight.
    if (t.size() != 10 && t.size() != 19) return std::nullopt;
    if (!digits(t, 0, 4, d.year) || t[4] != '-' || !digits(t, 5, 2, d.month) || t[7] != '-' ||
        !digits(t, 8, 2, d.day))
        return std::nullopt;
    if (t.size() == 19 && (t[10] != ' ' || !digits(t, 11, 2, d.hour) || t[13] != ':' ||
                           !digits(t, 14, 2, d.minute) || t[16] != ':' || !digits(t, 17, 2, d.second)))
        return std::nullopt;
    if (!d.valid()) return std::nullopt;
    return d;
}

std::int64_t DateTime::totalSeconds() const {
    return (daysFromCivil(year, month, day) - kDelphiEpoch) * 86400 + hour * 3600 + minute * 60 + second;
}

double DateTime::days() const {
    const auto whole = daysFromCivil(year, month, day) - kDelphiEpoch;
    return static_cast<double>(whole) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

DateTime DateTime::fromDays(double days) {
    // Whole seconds, rounded, as a DATE keeps them.
    const auto totalSeconds = static_cast<std::int64_t>(std::llround(days * 86400.0));
    std::int64_t dayNumber = totalSeconds / 86400;
    std::int64_t secs = totalSeconds % 86400;
    // The remainder takes the sign of the total: -0.25 days is -21600 seconds, which becomes 64800
    // on day -1, or 18:00 on 1899-12-29.
    if (secs < 0) {
        secs += 86400;
        --dayNumber;
    }
    DateTime d;
    civilFromDays(dayNumber + kDelphiEpoch, d.year, d.month, d.day);
    d.hour = static_cast<int>(secs / 3600);
    d.minute = static_cast<int>(secs / 60 % 60);
    d.second = static_cast<int>(secs % 60);
    return d;
}

// Any kind but Integer goes to asReal, whose std::get throws std::bad_variant_access unless the
// value is a Real.
double Value::toDouble() const {
    if (kind() == Kind::Integer) return static_cast<double>(asInteger());
    return asReal();
}

OraType oraTypeOf(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Integer:
        case Value::Kind::Real: return OraType::Number;
        case Value::Kind::Text: return OraType::Varchar2;
        case Value::Kind::Date: return OraType::Date;
        case Value::Kind::Blob: return OraType::Blob;
        case Value::Kind::Null: break;
    }
    return OraType::Unknown;
}

std::string formatNumber(double value) {
    if (value == 0) return "0";  // also turns -0 into 0
    // Large enough for the largest double in fixed notation, 309 digits before the point. to_chars
    // ignores the locale and adds no terminator, so the string ends at res.ptr.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace db
