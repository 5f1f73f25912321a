// The SQLite emitter: SQLite text from the typed tree. Everything of SQLite's dialect lives here,
// in the functions it calls (sqlite/functions.cpp) and in the SQLite forms of the table of
// Oracle functions (bind/function_table.h): function names, the form of joins, of scalar
// subqueries and of ROWNUM, quoting, parameter slots. Part of platform/db (DESIGN
// section 3); a second backend has an emitter of the same shape.
#pragma once

#include <string>

#include "platform/db/bind/bound.h"
#include "platform/db/translation.h"

namespace db::sql {

Translation emitSqlite(const BoundStatement& statement);

// The SQLite function name a package function is registered under. Its first argument is the
// text of its arguments' types: 'D' for a DATE, '-' for any other.
std::string packageFunctionName(const std::string& dotted);

}  // namespace db::sql
