// A host database on a PostgreSQL server: creating one (schema, packages, keys, role and grants),
// upgrading one made by an earlier version, and opening a connection to one (version check,
// session opening). Part of hostdb/postgres
// (DESIGN section 3).
#pragma once

#include <functional>
#include <memory>

#include "platform/db/export.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/session.h"

namespace hostdb::postgres {

// Creates the host database's objects in one transaction; `load` (when given) writes the rows
// between the tables and their keys and indexes. Throws db::Error ORA-00955 when the database
// already holds the host schema, unless `replace`, which drops it first (its data with it).
PALLETDB_EXPORT void createHostDatabase(db::postgres::Connection& connection, bool replace,
                                        const std::function<void()>& load = {});

// Brings a host database made by an earlier version up to this one in place, in one
// transaction: every object that holds no data (functions, views, triggers, types, the ora
// schema's functions, the packages) made anew, the tables, columns and rows of this version the
// database lacks added, the plant's rows untouched, the server level recorded. Returns the level
// the database had; one of this version's level is left as it is. Throws db::Error ORA-01031
// unless the connection's user owns the host's objects, ORA-20901/20902 for a database that is
// not a host database of this schema version or has a later server level.
PALLETDB_EXPORT int upgradeHostDatabase(db::postgres::Connection& connection);

// A connection to a host database of this schema version, its session opened (private rows
// left behind by ended sessions removed). Throws db::Error ORA-20901/20902 for a database that
// is not a host database of this version.
PALLETDB_EXPORT std::unique_ptr<db::postgres::Connection> openHostConnection(
    const db::postgres::ConnectOptions& options);

// A session on a host database on a server (db::openServerSession for a server name): the
// schema version checked, the session opened, the package routines registered as calls of the
// server's functions and SET ROLE checked by the server (enableRole; on a standby
// enableHeldRole). On a server that takes no writes (a standby), the session holds the rows of
// its private tables itself and writes nothing to the server. With `options.create`, a database
// without the host schema gets it. Throws db::Error.
std::unique_ptr<db::Session> openHostSession(const db::SessionOptions& options);

}  // namespace hostdb::postgres
