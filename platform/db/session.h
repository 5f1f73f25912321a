// A database session: one connection (an SQLite file, or a PostgreSQL server) plus the
// server-side session state (user, enabled roles, package state, national-language settings,
// clock). Statements are Oracle SQL, translated once per text and parameter types and cached.
// Part of platform/db (DESIGN section 3).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/error.h"
#include "platform/db/export.h"
#include "platform/db/packages.h"
#include "platform/db/params.h"
#include "platform/db/replay_lag.h"
#include "platform/db/server_place.h"
#include "platform/db/session_options.h"
#include "platform/db/session_state.h"
#include "platform/db/value.h"

struct sqlite3;

namespace db {

namespace postgres {
class Connection;
}

class PALLETDB_EXPORT Session : public SessionState {
  public:
    // Opens a connection on a database file with the storage conventions applied (WAL, busy
    // timeout, foreign keys, case-sensitive LIKE, the Oracle functions). A file the user may only
    // read (the file or its folder read-only), or any file with options.readOnly, opens as it is
    // (openModeOf in sqlite/backend.cpp): queries run, changes to it fail with ORA-16000. A server
    // name opens a connection to the server instead, with connection and statement timeouts; its
    // user (USER) is the login user. A server that takes no writes (a hot standby) is read-only
    // in the same way: the session holds the rows of options.sessionTables itself, and any other
    // change fails with ORA-16000. Throws db::Error.
    static std::unique_ptr<Session> open(const SessionOptions& options);
    // True when the session can only read its database.
    bool readOnly() const;

    // On a server, before a run: when the connection lost its server, or the standby it
    // reached was promoted, connects again by the same name (of several hosts, libpq chooses
    // again), runs the step set by setReconnectStep, enables again each role the session enabled,
    // with the same password, and calls again each session setting routine with its last
    // arguments; returns where the session is connected now. Nothing when the connection is as
    // it was, and always on a file. Throws db::Error when no server answers or the new session
    // cannot be set up as the old one was; the next call goes on from there (the step runs once
    // on a connection). A role's password the new server refuses (ORA-01979, ORA-28000,
    // ORA-01924) is forgotten: that call and each next one throw the server's error, saying so,
    // without asking the server again, until SET ROLE enables the role again.
    std::optional<ServerPlace> reconnectIfLost();
    // What a new connection needs before the session's state is restored on it (the host
    // database's checks and session opening).
    void setReconnectStep(std::function<void(Session&)> step);
    // On a hot standby, how far its data is behind the primary's now; nothing on any other
    // server and on a file. Throws db::Error.
    std::optional<ReplayLag> replayLag();
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs a statement that returns rows.
    std::unique_ptr<Cursor> query(std::string_view sql, const Params& params = {});
    // Runs a statement for its effect (DML, anonymous block, SET ROLE, COMMIT); returns the rows
    // changed by DML, 0 otherwise.
    std::int64_t execute(std::string_view sql, const Params& params = {});
    // Runs the backend's own SQL (the host schema's DDL); never user input.
    void executeNative(const std::string& nativeSql);
    // The backend's text an Oracle statement becomes with parameters of these types.
    std::string translate(std::string_view sql,
                          const std::map<std::string, OraType>& paramTypes = {});

    // The SQLite connection; nullptr on a server.
    sqlite3* handle() const;
    // The server connection; nullptr on an SQLite file.
    postgres::Connection* server() const;
    const std::string& path() const;

    // Session state.
    const std::string& user() const override;
    void setUser(std::string_view user);
    PackageRegistry& packages();
    const PackageRegistry& packages() const override;
    Value call(const Routine& routine, std::span<const Value> args) override;
    // Package variables, by the package's own key ("MORVA.PKG_MORVA.EMPRESA").
    std::map<std::string, Value>& packageState();
    std::set<std::string>& enabledRoles();
    // The server clock (SYSDATE), whole seconds, shifted by the offset: the local clock for a
    // database file, the server's own clock (in its session's time zone) on a server.
    DateTime sysdate() const override;
    void setClockOffset(std::chrono::seconds offset);
    using Nls = db::Nls;
    Nls& nls();
    const Nls& nls() const override;
    void resetNls();

    // Called now and then while a statement runs (every few thousand steps of the engine, or
    // every few milliseconds of waiting for a server), on the thread that runs it; returning
    // false cancels the statement with ORA-01013 (on a server, through libpq's cancel request).
    // An empty handler removes it. The handler must not use this session.
    void setProgressHandler(std::function<bool()> handler);
    // The handler in place; empty when there is none.
    const std::function<bool()>& progressHandler() const override;

    // Statistics of the translation cache, for tests and benchmarks.
    std::size_t translationsCompiled() const;

    class Impl;

  private:
    explicit Session(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The statement that enables `role` with `password` (SET ROLE role IDENTIFIED BY "password"). The
// password is written as a quoted identifier, which cannot hold a double quote: throws
// std::runtime_error for one rather than let the password change the statement.
PALLETDB_EXPORT std::string setRoleStatement(const std::string& role, const std::string& password);

// The statement is a query (SELECT or WITH, after any comments and opening parentheses), whose
// rows Session::query reads; any other, or one the lexer refuses, is for Session::execute.
PALLETDB_EXPORT bool returnsRows(std::string_view statement);

}  // namespace db
