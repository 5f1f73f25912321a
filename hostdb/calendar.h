// Whole days and seconds as the demo data generator counts time, and their canonical DATE text
// (YYYY-MM-DD HH:MM:SS). Days are counted from 1970-01-01, through db::DateTime's exact
// calendar. Part of hostdb (DESIGN section 3).
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/value.h"

namespace hostdb {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to y-m-d.
std::int64_t daysFromCivil(int year, int month, int day);
// The date and time of an instant in seconds from 1970-01-01 00:00:00.
db::DateTime dateTimeOf(std::int64_t seconds);
// Canonical DATE text of an instant in seconds from 1970-01-01 00:00:00.
std::string canonicalDate(std::int64_t seconds);

}  // namespace hostdb
