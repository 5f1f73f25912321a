// The host database's schema: the DDL of every table the report, its lookups and the server
// packages read, the session-private tables, and the schema version a file carries. Part of hostdb
// (DESIGN section 3).
#pragma once

#include <string>

struct sqlite3;

namespace db {
class Session;
}

namespace hostdb {

// PRAGMA application_id of a host database file ("MORV").
inline constexpr int kApplicationId = 0x4D4F5256;
// PRAGMA user_version, also kept in "morva.versao_esquema". A later version upgrades from this one.
inline constexpr int kSchemaVersion = 1;

// Creates the permanent tables, their indexes, the reference rows (error messages) and the version
// marker on an empty database, in one transaction. Throws db::Error when the database is not empty.
void createSchema(db::Session& session);

// The two halves of createSchema for a bulk load: tables and reference rows first, indexes after
// the rows are in. Both run inside the caller's transaction.
void createTables(sqlite3* db);
void createIndexes(sqlite3* db);

// True when the database holds no table at all (a new file).
bool isEmptyDatabase(sqlite3* db);

// Throws db::Error unless the database is a host database of kSchemaVersion. `path` names the file
// in the message.
void checkSchema(sqlite3* db, const std::string& path);

// Creates this connection's private tables "morva.clausula_in", "morva.morva_session" and
// "morva.empresas_permitidas" (the companies `user` may see, copied from "morva.usuario_empresa").
void createSessionTables(sqlite3* db, const std::string& user);

}  // namespace hostdb
