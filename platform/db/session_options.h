// How a session opens its database: the file or server, the user, and the file's conventions.
// Part of platform/db (DESIGN section 3).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/postgres/timeouts.h"

struct sqlite3;

namespace db {

struct SessionOptions {
    // The database: a file path (SQLite), or a PostgreSQL connection URI or libpq keyword string
    // (postgres::isServerName).
    std::string path;
    // The server's password when the caller has one (the owner-only settings file); otherwise
    // libpq's usual places (PGPASSWORD, ~/.pgpass). Never logged.
    std::optional<std::string> password = std::nullopt;
    // On a server: the statement, answer and client-check timeouts.
    postgres::ServerTimeouts timeouts = {};
    std::string user = "MORVA";  // the session's user (USER); stored upper-cased
    bool create = false;         // create the file when it does not exist
    // A session that only reads: the file is opened as it is (its journal mode kept) and neither
    // it nor its folder is changed; its private TEMP tables still take rows.
    bool readOnly = false;
    int busyTimeoutMs = 10000;
    // On a server: the tables whose rows belong to the session (stored names, as
    // "morva.clausula_in"). On a server that takes no writes (a hot standby) the session holds
    // their rows itself (postgres/held_tables.h); elsewhere this changes nothing.
    std::vector<std::string> sessionTables = {};
    // Runs on the new connection before anything is written to the file (the switch to WAL
    // included); throws db::Error to refuse the file, which is then left as it was.
    std::function<void(sqlite3*)> verify = nullptr;
};

}  // namespace db
