// A session's backend: one connection (an SQLite file, or a PostgreSQL server) and how translated
// statements run on it. The session holds one and never asks which; each implementation lives in
// its backend's folder (sqlite/backend.h, postgres/backend.h). Part of platform/db (DESIGN
// section 3).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/bind/catalog.h"
#include "platform/db/cursor.h"
#include "platform/db/params.h"
#include "platform/db/replay_lag.h"
#include "platform/db/server_place.h"
#include "platform/db/session_state.h"
#include "platform/db/translation.h"

struct sqlite3;

namespace db {

namespace postgres {
class Connection;
}

class Backend {
  public:
    virtual ~Backend() = default;

    // The emitter of its dialect.
    virtual sql::Emitter emitter() const = 0;
    // The tables and views statements are bound against.
    virtual std::unique_ptr<sql::Catalog> catalog() = 0;
    // What the database calls itself: the file's path, or the server's description.
    virtual const std::string& path() const = 0;
    // The session's user: on a file the one asked for, on a server the login user.
    virtual std::string user(const std::string& requested) = 0;
    virtual bool readOnly() const = 0;
    // The connection, for the host's own use; nullptr when it is of the other kind.
    virtual sqlite3* handle() const { return nullptr; }
    virtual postgres::Connection* server() const { return nullptr; }

    // On a server: checks that the connection still reaches a server, and one of the kind it
    // reached when it connected (a standby that was promoted is not). When not, connects again
    // by the same name, as it first did, and returns where it is connected now; nothing when the
    // connection is as it was, and always on a file. Throws db::Error when no server answers.
    virtual std::optional<ServerPlace> reconnectIfLost() { return std::nullopt; }
    // On a hot standby, how far its data is behind the primary's; nothing elsewhere.
    virtual std::optional<ReplayLag> replayLag() { return std::nullopt; }

    // The database's clock (SYSDATE) shifted by the offset, whole seconds.
    virtual DateTime clock(std::chrono::seconds offset) const = 0;
    // The backend's own SQL (the host schema's DDL); never user input.
    virtual void executeNative(const std::string& nativeSql) = 0;
    // From now on, statements call `progress` now and then and are cancelled (ORA-01013) when
    // it returns false. `progress` outlives the backend; while it is empty nothing is called.
    virtual void watchProgress(const std::function<bool()>& progress) = 0;
    // A package function a translated statement calls, before the statement first runs.
    virtual void usesRoutine(const std::string& dottedName, SessionState& session) = 0;

    // Prepares a translated statement, binds `params` (SYSDATE's slot with the session's clock)
    // and runs it: a query's rows, a DML statement's count of changed rows, the first row of
    // the arguments of a call. Throw db::Error.
    virtual std::unique_ptr<Cursor> query(const sql::Compiled& compiled, const Params& params,
                                          const SessionState& session) = 0;
    virtual std::int64_t execute(const sql::Compiled& compiled, const Params& params,
                                 const SessionState& session) = 0;
    virtual std::vector<Value> firstRow(const sql::Compiled& compiled, const Params& params,
                                        const SessionState& session) = 0;
    // Runs `steps` atomically: what they did is undone when they throw.
    virtual void atomically(const std::function<void()>& steps) = 0;
};

}  // namespace db
