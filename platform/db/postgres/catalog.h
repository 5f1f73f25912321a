// The catalog of a PostgreSQL database: the tables and views the binder resolves names against,
// read from the server's own catalog, with each column's Oracle type. Part of
// platform/db/postgres (DESIGN section 3).
#pragma once

#include "platform/db/bind/catalog.h"

namespace db::postgres {

class Connection;

// The tables of the database of `connection` ("morva_pcp.pallet" is table pallet of schema
// morva_pcp; a name without schema follows the search path). The stamp changes when
// `*schemaChanges` does (the session counts its own DDL there) and when DDL of any session
// changes a name looked up: the table it names now, or its columns (a type changed, a column
// added, a table created that was missing).
sql::CatalogSource catalogSource(Connection& connection, const long long* schemaChanges);

// The Oracle type of a server type as format_type writes it.
OraType oraTypeOfServer(const std::string& serverType);

}  // namespace db::postgres
