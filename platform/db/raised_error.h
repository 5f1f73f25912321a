// An Oracle error that one of our functions raises while a backend runs a statement (an Oracle
// function registered in SQLite, a server function on PostgreSQL) reaches us as the backend's
// message text "ORA-nnnnn: text"; this reads the error back. Part of platform/db (DESIGN
// section 3).
#pragma once

#include <optional>
#include <string_view>

#include "platform/db/error.h"

namespace db {

// The error a message "ORA-nnnnn: text" stands for, or nothing when the message does not start
// that way.
std::optional<Error> raisedOracleError(std::string_view message);

}  // namespace db
