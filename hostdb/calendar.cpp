// Whole days and seconds of the demo data generator and their canonical DATE text. Part of hostdb
// (DESIGN section 3).
#include "hostdb/calendar.h"

namespace hostdb {
namespace {

// Seconds from 1899-12-30, where the database's DATE count starts, to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 25569 * kSecondsPerDay;

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    return (db::DateTime{year, month, day}.totalSeconds() - kUnixEpochSeconds) / kSecondsPerDay;
}

db::DateTime dateTimeOf(std::int64_t seconds) {
    return db::DateTime::fromTotalSeconds(seconds + kUnixEpochSeconds);
}

std::string canonicalDate(std::int64_t seconds) {
    return dateTimeOf(seconds).canonical();
}

}  // namespace hostdb
