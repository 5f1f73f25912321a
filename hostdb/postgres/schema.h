// The host database's schema on a PostgreSQL server: one PostgreSQL schema per Oracle schema
// (morva, morva_pcp, morva_mat, morva_ven, morva_fis) with the tables, keys and indexes of the
// SQLite file's schema, the session-private tables, and the schema version check. Part of
// hostdb/postgres (DESIGN section 3).
#pragma once

#include <string>

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// True when the database already holds any of the host's schemas.
bool holdsSchema(db::postgres::Connection& connection);
// Drops the host's schemas and everything in them.
void dropSchema(db::postgres::Connection& connection);

// The tables with their primary keys, unique keys and checks, the session-private views, the
// version marker and the error messages. Foreign keys and indexes come after a bulk load.
void createTables(db::postgres::Connection& connection);
// Foreign keys, the indexes of the SQLite schema, then fresh planner statistics.
void createKeysAndIndexes(db::postgres::Connection& connection);

// Throws db::Error (ORA-20901, ORA-20902) unless the database holds the host schema of
// hostdb::kSchemaVersion; `server` names the database in the message.
void checkSchema(db::postgres::Connection& connection, const std::string& server);

}  // namespace hostdb::postgres
