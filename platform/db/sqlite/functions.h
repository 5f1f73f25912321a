// The Oracle functions the translated SQL calls (ora_concat, ora_num, ora_date_add, ora_sum, ...,
// and those the table of Oracle functions names, with the arity and determinism of their rows)
// and the package functions of a session, registered on its SQLite connection.
// Part of platform/db.
#pragma once

#include <string>

struct sqlite3;

namespace db {

class SessionState;

void registerOracleFunctions(sqlite3* db, SessionState& session);
// Registers the package function of that dotted name under its translated SQLite name.
void registerPackageFunction(sqlite3* db, SessionState& session, const std::string& dottedName);

}  // namespace db
