// Arguments of the server packages' routines: the values the engine passes, converted as Oracle
// converts a PL/SQL parameter (a number passed as text is read as a number, and so on). Null stays
// null. Part of hostdb (DESIGN section 3).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/db/value.h"

namespace db {
class Session;
}

namespace hostdb {

// The argument at `i`, or null when the call passed fewer.
const db::Value& argument(std::span<const db::Value> args, std::size_t i);

// A NUMBER argument: integers, reals and text holding a number (ORA-06502 for other text).
std::optional<double> numberArgument(const db::Value& v);
// A whole number (codes and identifiers); a fraction is rounded as Oracle rounds on assignment.
std::optional<std::int64_t> integerArgument(const db::Value& v);
// A DATE argument: dates, and text converted as Oracle converts text to a DATE implicitly, by the
// session's date format only (text that merely looks like a date in another form is refused).
std::optional<db::DateTime> dateArgument(db::Session& session, const db::Value& v);
// A VARCHAR2 argument: numbers in their shortest decimal form, dates as DD/MM/YYYY.
std::optional<std::string> textArgument(const db::Value& v);

}  // namespace hostdb
