// Whole days and seconds of the demo data generator and their canonical DATE text. Part of hostdb
// (DESIGN section 3).
#include "hostdb/calendar.h"

namespace hostdb {
namespace {

struct Civil {
    int year, month, day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const auto year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
    return {year, static_cast<int>(month), static_cast<int>(day)};
}

void digits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

db::DateTime dateTimeOf(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) rest += kSecondsPerDay, --days;
    const Civil c = civilFromDays(days);
    const auto secondOfDay = static_cast<int>(rest);
    return {c.year, c.month, c.day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

std::string canonicalDate(std::int64_t seconds) {
    const db::DateTime d = dateTimeOf(seconds);
    std::string text = "0000-00-00 00:00:00";
    digits(&text[0], d.year, 4);
    digits(&text[5], d.month, 2);
    digits(&text[8], d.day, 2);
    digits(&text[11], d.hour, 2);
    digits(&text[14], d.minute, 2);
    digits(&text[17], d.second, 2);
    return text;
}

}  // namespace hostdb
