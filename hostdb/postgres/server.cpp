// Creating and opening a host database on a PostgreSQL server. Part of hostdb/postgres (DESIGN
// section 3).
#include "hostdb/postgres/server.h"

#include "hostdb/packages.h"
#include "hostdb/postgres/packages.h"
#include "hostdb/postgres/role.h"
#include "hostdb/postgres/schema.h"
#include "hostdb/postgres/schema_model.h"
#include "platform/db/error.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/postgres/oracle_functions.h"

namespace hostdb::postgres {
namespace {

// The host's objects a database lacks, `load` (when given) writing the rows between the tables
// and their keys and indexes; every object that holds no data is made anew (none may exist).
void createObjects(db::postgres::Connection& connection, const std::function<void()>& load) {
    createTables(connection);
    db::postgres::installOracleFunctions(connection);
    createPackages(connection);
    if (load) load();
    createKeysAndIndexes(connection);
    createRoleAndGrants(connection);
}

// Changing the host's objects is for their owner (or a superuser); those of an extension
// installed in the host's schemas (pgcrypto) are the extension's.
void requireOwner(db::postgres::Connection& connection) {
    auto others = connection.exec(R"sql(
SELECT string_agg(DISTINCT pg_get_userbyid(dono), ', ') FROM (
  SELECT nspowner AS dono, nspname AS esquema, 'pg_namespace'::regclass AS catalogo, oid
    FROM pg_namespace
  UNION ALL SELECT relowner, relnamespace::regnamespace::text, 'pg_class'::regclass, oid
    FROM pg_class
  UNION ALL SELECT proowner, pronamespace::regnamespace::text, 'pg_proc'::regclass, oid
    FROM pg_proc) o
 WHERE esquema IN ('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp', 'ora')
   AND NOT pg_has_role(dono, 'USAGE')
   AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = o.catalogo AND d.objid = o.oid
                     AND d.deptype = 'e'))sql");
    if (!others.isNull(0, 0)) {
        throw db::Error(1031, "insufficient privileges (the host schema of " + connection.server() +
                                  " belongs to " + others.text(0, 0) +
                                  ": only its owner may upgrade it)");
    }
}

}  // namespace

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
    createObjects(connection, load);
    transaction.commit();
}

int upgradeHostDatabase(db::postgres::Connection& connection) {
    db::postgres::Transaction transaction(connection);
    checkSchemaVersion(connection, connection.server());
    requireOwner(connection);
    // One upgrade at a time; sessions read the marker meanwhile.
    connection.exec("LOCK TABLE morva.versao_esquema IN SHARE ROW EXCLUSIVE MODE");
    const int level = serverLevel(connection);
    if (level > kServerLevel) refuseLaterLevel(connection.server(), level);
    if (level == kServerLevel) return level;
    const auto before = codeObjects(connection);
    dropCodeObjects(connection);
    createObjects(connection, {});
    requireMadeAgain(connection, before);
    transaction.commit();
    return level;
}

std::unique_ptr<db::postgres::Connection> openHostConnection(
    const db::postgres::ConnectOptions& options) {
    auto connection = std::make_unique<db::postgres::Connection>(options);
    checkSchema(*connection, connection->server());
    connection->exec("SELECT morva.abre_sessao()");
    return connection;
}

namespace {

// A routine of the registry as a call of its server function, so that anonymous blocks and the
// host's own calls run the server's package.
db::Routine::Body serverCall(const db::Routine& routine) {
    const std::string name = db::postgres::serverFunctionName(routine.name);
    const bool procedure = routine.procedure;
    // Name and kind are captured by value because the body outlives the routine it was built from;
    // three arguments give a call with ($1, $2, $3).
    return [name, procedure](db::Session& session, std::span<const db::Value> args) {
        std::string sql = "SELECT " + name + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            sql += (i ? ", $" : "$") + std::to_string(i + 1);
        auto result = session.server()->exec(sql + ")", {args.begin(), args.end()});
        // A procedure has no value to give, so it yields the same default value as a function that
        // returns no row.
        return procedure || result.rows() == 0 ? db::Value() : result.value(0, 0);
    };
}

void registerServerCalls(db::Session& session) {
    hostdb::registerServerPackages(session);
    std::vector<db::Routine> routines;
    for (const auto& [key, routine] : session.packages().routines()) routines.push_back(routine);
    for (auto& routine : routines) {
        routine.body = serverCall(routine);
        session.packages().add(std::move(routine));
    }
    session.packages().setRoleChecker(
        [](db::Session& s, const std::string& role, const std::string& password) {
            if (s.readOnly())
                enableHeldRole(*s.server(), role, password);
            else
                enableRole(*s.server(), role, password);
            s.enabledRoles().insert(role);
        });
}

// What a new connection of a host session does before anything else: the schema version check
// and the session opening.
void openOnServer(db::Session& session) {
    db::postgres::Connection& connection = *session.server();
    checkSchema(connection, connection.server());
    // A session that holds its private rows itself (a standby) left none on the server.
    if (!session.readOnly()) connection.exec("SELECT morva.abre_sessao()");
}

}  // namespace

std::unique_ptr<db::Session> openHostSession(const db::SessionOptions& options) {
    db::SessionOptions withTables = options;
    for (const auto& t : schemaModel().sessionTables) withTables.sessionTables.push_back(t.name);
    auto session = db::Session::open(withTables);
    db::postgres::Connection& connection = *session->server();
    if (options.create && !holdsSchema(connection)) createHostDatabase(connection, false);
    openOnServer(*session);
    registerServerCalls(*session);
    session->setReconnectStep([](db::Session& s) { openOnServer(s); });
    return session;
}

}  // namespace hostdb::postgres
