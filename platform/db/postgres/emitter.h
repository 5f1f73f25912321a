// The PostgreSQL emitter: PostgreSQL text from the typed tree, with Oracle's semantics in
// PostgreSQL's terms (NUMBER as numeric, DATE as timestamp(0), text in byte order, the empty text
// as NULL, NULLs last ascending). Everything of PostgreSQL's dialect lives here, in the Oracle
// functions it calls (postgres/oracle_functions.cpp, schema "ora" on the server) and in the
// server's forms of the table of Oracle functions (bind/function_table.h). Part of
// platform/db (DESIGN section 3); the SQLite emitter has the same shape.
#pragma once

#include <string>

#include "platform/db/bind/bound.h"
#include "platform/db/translation.h"

namespace db::postgres {
class HeldTables;
}

namespace db::sql {

// `held`, when given, are the tables the session holds itself (a server that takes no writes):
// statements read them from their slots, and a change to one is the query computing it
// (postgres/held_tables.h).
Translation emitPostgres(const BoundStatement& statement,
                         const postgres::HeldTables* held = nullptr);

}  // namespace db::sql

namespace db::postgres {

// The server function of an Oracle routine: SCHEMA.PACKAGE.ROUTINE is schema.package__routine,
// a routine outside a package keeps its two-part name ("MORVA.PKG_MORVA.GET_EMPRESA" gives
// "morva.pkg_morva__get_empresa").
std::string serverFunctionName(const std::string& oracleName);

}  // namespace db::postgres
