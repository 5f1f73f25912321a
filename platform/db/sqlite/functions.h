// The Oracle functions the translated SQL calls (ora_concat, ora_num, ora_date_add, ora_sum, ...)
// and the package functions of a session, registered on its SQLite connection.
// Part of platform/db.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/value.h"

struct sqlite3;

namespace db {

class Session;

// An Oracle function whose translation is one call of a function registered here, each argument
// converted to its parameter's type first.
struct OracleFunction {
    const char* oracleName;  // upper case
    const char* sqliteName;  // as registered
    std::size_t minArgs, maxArgs;
    OraType params[4];  // by position
    OraType result;
};

// The function of that upper-case Oracle name, or nullptr.
const OracleFunction* findOracleFunction(std::string_view name);

void registerOracleFunctions(sqlite3* db, Session& session);
// Registers the package function of that dotted name under its translated SQLite name.
void registerPackageFunction(sqlite3* db, Session& session, const std::string& dottedName);

}  // namespace db
