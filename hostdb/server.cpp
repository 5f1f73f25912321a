// db::openServerSession: a session on a host database file, checked for the schema version, with
// its private tables, the server packages and the role checker; a server name opens the host
// database on that server instead (hostdb/postgres/server.cpp). Part of hostdb (DESIGN section 3).
#include "platform/db/server.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "hostdb/packages.h"
#include "hostdb/postgres/server.h"
#include "hostdb/role.h"
#include "hostdb/schema.h"
#include "platform/db/error.h"

namespace hostdb {
namespace {

// A file that exists but is not an SQLite database is refused before SQLite touches it.
void requireDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return;
    std::array<char, 16> header{};
    std::ifstream(path, std::ios::binary).read(header.data(), header.size());
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        throw db::Error(20901, "o arquivo " + path + " não é um banco de dados do host");
}

}  // namespace

void registerServerPackages(db::Session& session) {
    registerPkgMorva(session);
    registerPkgErro(session);
    registerPkgInconsistenciaContabil(session);
    registerPkgParametros(session);
    session.packages().setRoleChecker(checkRole);
}

}  // namespace hostdb

namespace db {

std::unique_ptr<Session> openServerSession(const SessionOptions& options) {
    if (postgres::isServerName(options.path)) return hostdb::postgres::openHostSession(options);
    hostdb::requireDatabaseFile(options.path);
    SessionOptions checked = options;
    // A file that is not a host database of this version is refused before anything is written
    // to it; only an empty one is taken when asked to create.
    checked.verify = [&](sqlite3* handle) {
        if (!(options.create && hostdb::isEmptyDatabase(handle)))
            hostdb::checkSchema(handle, options.path);
    };
    auto session = Session::open(checked);
    sqlite3* handle = session->handle();
    if (options.create && hostdb::isEmptyDatabase(handle)) hostdb::createSchema(*session);
    hostdb::checkSchema(handle, options.path);
    hostdb::createSessionTables(handle, session->user());
    hostdb::registerServerPackages(*session);
    return session;
}

}  // namespace db
