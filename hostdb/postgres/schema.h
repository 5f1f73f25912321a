// The host database's schema on a PostgreSQL server: one PostgreSQL schema per Oracle schema
// (morva, morva_pcp, morva_mat, morva_ven, morva_fis) with the tables, keys and indexes of the
// SQLite file's schema, the session-private tables, and the schema version check. Part of
// hostdb/postgres (DESIGN section 3).
#pragma once

#include <set>
#include <string>

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// True when the database already holds any of the host's schemas.
bool holdsSchema(db::postgres::Connection& connection);
// Drops the host's schemas and everything in them.
void dropSchema(db::postgres::Connection& connection);

// The level of the host's objects on the server on top of hostdb::kSchemaVersion, which SQLite
// files share: the objects of the server alone (functions, views, triggers, the role's guard, the
// messages' translations). Raised when a version adds or changes them; the database's owner
// brings an earlier database up to it in place (upgradeHostDatabase). A database made before
// the level was recorded (morva.nivel_servidor) is level 1.
inline constexpr int kServerLevel = 2;

// The tables the database lacks, with their primary keys, unique keys and checks, and the
// columns its tables lack; the session-private views (which may not exist yet), the version
// marker, this version's error messages (error_messages.h: the translations of those the
// database has, those it lacks) and the server level. Foreign keys and indexes come after a
// bulk load.
void createTables(db::postgres::Connection& connection);
// The foreign keys and indexes of the SQLite schema the database lacks, then fresh planner
// statistics.
void createKeysAndIndexes(db::postgres::Connection& connection);
// Drops every object of the host's schemas and of schema ora that holds no data (triggers,
// views, functions, types), for the code to make them again. Throws db::Error ORA-20904 naming
// an object of the plant's own that depends on one.
void dropCodeObjects(db::postgres::Connection& connection);
// The objects dropCodeObjects drops, by kind and name ("view morva.clausula_in").
std::set<std::string> codeObjects(db::postgres::Connection& connection);
// Throws ORA-20904 naming each object of `before` (codeObjects before dropCodeObjects) that is
// not made again, nor one an earlier version made: an object of the plant's own in the host's
// schemas.
void requireMadeAgain(db::postgres::Connection& connection, const std::set<std::string>& before);

// Throws db::Error (ORA-20901, ORA-20902) unless the database holds the host schema of
// hostdb::kSchemaVersion and the server objects of kServerLevel; `server` names the database in
// the message, which for an earlier level says how to upgrade it.
void checkSchema(db::postgres::Connection& connection, const std::string& server);
// The schema version alone (ORA-20901, ORA-20902).
void checkSchemaVersion(db::postgres::Connection& connection, const std::string& server);
// The server level the database records (1 when it records none).
int serverLevel(db::postgres::Connection& connection);
// Throws db::Error ORA-20902 for a database of a later server level than this version's.
[[noreturn]] void refuseLaterLevel(const std::string& server, int level);

}  // namespace hostdb::postgres
