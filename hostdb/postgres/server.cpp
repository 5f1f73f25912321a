// Creating and opening a host database on a PostgreSQL server. Part of hostdb/postgres (DESIGN
// section 3).
#include "hostdb/postgres/server.h"

#include "hostdb/postgres/packages.h"
#include "hostdb/postgres/role.h"
#include "hostdb/postgres/schema.h"
#include "platform/db/error.h"

namespace hostdb::postgres {

void createHostDatabase(db::postgres::Connection& connection, bool replace,
                        const std::function<void()>& load) {
    db::postgres::Transaction transaction(connection);
    if (holdsSchema(connection)) {
        if (!replace) {
            throw db::Error(955, "name is already used by an existing object (" +
                                     connection.server() +
                                     " already holds the host schema; --force replaces it)");
        }
        dropSchema(connection);
    }
    createTables(connection);
    createPackages(connection);
    if (load) load();
    createKeysAndIndexes(connection);
    createRoleAndGrants(connection);
    transaction.commit();
}

std::unique_ptr<db::postgres::Connection> openHostConnection(
    const db::postgres::ConnectOptions& options) {
    auto connection = std::make_unique<db::postgres::Connection>(options);
    checkSchema(*connection, connection->server());
    connection->exec("SELECT morva.abre_sessao()");
    return connection;
}

}  // namespace hostdb::postgres
