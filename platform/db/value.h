// Values that travel between the embedded Oracle-dialect database and its callers: the four
// Oracle types a statement can compute, a date and time of whole seconds, and a nullable value.
// Part of platform/db (DESIGN section 3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/export.h"

namespace db {

// The Oracle type of an expression, as the binder computes it.
enum class OraType {
    Unknown,   // a NULL literal, or a value whose type is only known at run time
    Number,    // NUMBER: stored as SQLite INTEGER or REAL
    Varchar2,  // VARCHAR2: UTF-8 text, never empty (the empty string is NULL)
    Date,      // DATE: canonical text YYYY-MM-DD HH:MM:SS
    Blob,      // RAW/BLOB: bytes
};

PALLETDB_EXPORT const char* oraTypeName(OraType type);

// A calendar date and time of day to the second, as an Oracle DATE holds it.
struct PALLETDB_EXPORT DateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;

    // "YYYY-MM-DD HH:MM:SS", the stored form.
    std::string canonical() const;
    // Accepts "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; nothing for any other text or an impossible
    // date.
    static std::optional<DateTime> parse(std::string_view text);
    // Days since 1899-12-30 with the time of day as the fraction (the library's date-time number).
    double days() const;
    static DateTime fromDays(double days);
    // Seconds since 1899-12-30: exact, for differences of dates.
    std::int64_t totalSeconds() const;
    static DateTime fromTotalSeconds(std::int64_t seconds);
    bool valid() const;
    // The last day of its month (28 to 31).
    int lastDayOfMonth() const;
    // The same day and time `months` later (earlier when negative), the day brought down to the
    // last of a shorter month.
    DateTime plusMonths(int months) const;
    // 0 for Sunday to 6 for Saturday.
    int weekday() const;
    // 1 for 1 January.
    int dayOfYear() const;
    // The same time on day `yearDay` of its year (1 for 1 January), or nothing beyond its days.
    std::optional<DateTime> withDayOfYear(int yearDay) const;
    auto operator<=>(const DateTime&) const = default;
};

using Blob = std::vector<std::uint8_t>;

// A value that may be null.
class PALLETDB_EXPORT Value {
  public:
    enum class Kind { Null, Integer, Real, Text, Date, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(DateTime v) : v_(v) {}
    Value(Blob v) : v_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }

    std::int64_t asInteger() const { return std::get<std::int64_t>(v_); }
    double asReal() const { return std::get<double>(v_); }
    const std::string& asText() const { return std::get<std::string>(v_); }
    const DateTime& asDate() const { return std::get<DateTime>(v_); }
    const Blob& asBlob() const { return std::get<Blob>(v_); }
    // Integer or real as a double.
    double toDouble() const;

    bool operator==(const Value&) const = default;

  private:
    std::variant<std::monostate, std::int64_t, double, std::string, DateTime, Blob> v_;
};

// The Oracle type a bound value of this kind has.
PALLETDB_EXPORT OraType oraTypeOf(Value::Kind kind);

// Shortest decimal text of a number with a full stop ("10", "0.5", "-12.345").
PALLETDB_EXPORT std::string formatNumber(double value);

// The value as plain text, as the command-line tool prints rows: nothing for NULL, numbers by
// formatNumber, dates as "YYYY-MM-DD HH:MM:SS", a blob as "<N bytes>".
PALLETDB_EXPORT std::string plainText(const Value& v);

}  // namespace db
