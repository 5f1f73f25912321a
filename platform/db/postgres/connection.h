// A connection to a PostgreSQL server over libpq: opening it by a connection URI or keyword string
// with connection, statement and keep-alive timeouts, running statements with bound parameters,
// reading rows as db::Value (whole, or streamed through a RowStream), COPY FROM STDIN for bulk
// loads, and every server failure turned into
// an Oracle-style db::Error. Passwords come from libpq's usual places (PGPASSWORD, ~/.pgpass) or
// from the caller (the owner-only settings file) and never appear in a message. Part of
// platform/db/postgres (DESIGN section 3).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/export.h"
#include "platform/db/postgres/timeouts.h"
#include "platform/db/value.h"

struct pg_conn;
struct pg_result;

namespace db::postgres {

// True when `name` reads as the name of a PostgreSQL server: a postgresql:// or postgres:// URI,
// or a libpq keyword string ("host=plant dbname=morva": a word and '=' at its start or after a
// blank). Anything else, and any path that names its folder ("./a=b.db"), is a database file. A
// name that reads as a server's is never taken for a file, even when libpq cannot read it
// (checkServerName).
PALLETDB_EXPORT bool isServerName(std::string_view name);

// Throws db::Error ORA-12162 when libpq cannot read `conninfo` (a mistyped keyword, an unclosed
// quote, a malformed URI), with libpq's reason less any part of the string but its keywords:
// never the password.
PALLETDB_EXPORT void checkServerName(const std::string& conninfo);

// "user@host:port/dbname" for messages: the server a name selects, without its password.
PALLETDB_EXPORT std::string describeServer(const std::string& conninfo);

// The same server as a libpq keyword string without its password: what may be stored or handed
// on, libpq then finding the password in its usual places (PGPASSWORD, ~/.pgpass). The password
// the string held, if any, goes to `password`. Throws db::Error for a string libpq cannot read
// (checkServerName).
PALLETDB_EXPORT std::string withoutPassword(const std::string& conninfo,
                                            std::string* password = nullptr);

struct ConnectOptions {
    std::string conninfo = {};  // URI or keyword string
    std::optional<std::string> password =
        std::nullopt;                // overrides PGPASSWORD and ~/.pgpass when given
    int connectTimeoutSeconds = 10;  // unless the conninfo names its own connect_timeout
    ServerTimeouts timeouts = {};
    std::string applicationName = "pallet-report";
};

// Sends a cancel request for the statement each live connection of the process is running.
// Async-signal-safe (libpq's PQcancel on requests made beforehand): a program's termination
// handler calls it, so that no statement runs on after its client is gone.
PALLETDB_EXPORT void cancelRunningStatements() noexcept;

// The rows of one statement.
class PALLETDB_EXPORT Result {
  public:
    explicit Result(pg_result* result);
    ~Result();
    Result(Result&& other) noexcept;
    Result& operator=(Result&&) = delete;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int rows() const;
    int columns() const;
    std::string columnName(int column) const;
    bool isNull(int row, int column) const;
    // The server's text of a field ("" for null).
    std::string text(int row, int column) const;
    // A field as the value of its Oracle type: integers and numerics without fraction as
    // integers, other numbers as reals, timestamps and dates as DateTime, bytea as Blob, the
    // empty text as null (Oracle never stores it), everything else as text.
    Value value(int row, int column) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    std::int64_t affectedRows() const;

  private:
    pg_result* result_;
};

class RowStream;

class PALLETDB_EXPORT Connection {
  public:
    // Connects; throws db::Error with the server's reason: ORA-12162 for a connection string
    // that cannot be read or a bad option, ORA-01017 for a refused login (unknown user
    // included), ORA-12541 for a server that cannot be reached, ORA-12154 for an unknown
    // database, ORA-00018 for a server or database without a free session (too many clients),
    // ORA-02391 for a login at its own limit, ORA-01045 for a login the server does not let in
    // (pg_hba.conf, CONNECT), ORA-02248 for a session setting the server refuses (options=-c
    // ...), ORA-01033 for a server starting up or shutting down, ORA-12545 for an unknown host,
    // ORA-12170 for a timeout. Every statement waits for the server at most as long as the
    // options' answer timeout: past it, ORA-03135 and the connection is closed (later statements
    // fail with ORA-03114).
    explicit Connection(const ConnectOptions& options);
    ~Connection();
    // Gives this connection up (a statement still running on it is cancelled) and connects
    // again by the same options, as the constructor does: of several hosts, libpq chooses again.
    // The rows a RowStream had still to read are lost. Throws db::Error as the constructor;
    // until a reconnect succeeds, statements fail with ORA-03114.
    void reconnect();
    // "host:port" of the server this connection reached: of several hosts, the one libpq chose.
    std::string reachedServer() const;
    // True once the connection to the server is gone (the server stopped, or was given up).
    bool lost() const;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // One statement; `params` bind $1, $2, ... (dates as canonical text, blobs as bytea). A
    // RowStream still reading rows in a transaction of its own has that transaction committed
    // first, which keeps its remaining rows on the server (RowStream).
    Result exec(std::string_view sql, const std::vector<Value>& params = {});
    // The same, calling `progress` every few milliseconds while the server works on it. When
    // it returns false (or throws), the statement is cancelled on the server and exec throws
    // ORA-01013; the connection stays usable.
    Result exec(std::string_view sql, const std::vector<Value>& params,
                const std::function<bool()>& progress);
    // Several statements separated by semicolons, without parameters (DDL scripts).
    void execScript(std::string_view sql);
    // COPY ... FROM STDIN in text format with `data` as the whole stream.
    void copyIn(std::string_view copyStatement, std::string_view data);

    // "user@host:port/dbname" of this connection.
    const std::string& server() const { return server_; }
    pg_conn* handle() const { return conn_; }

  private:
    friend class RowStream;
    // Connects by options_ and makes the session's settings.
    void connect();
    // exec without ending a stream's transaction first: the stream's own statements.
    Result run(std::string_view sql, const std::vector<Value>& params,
               const std::function<bool()>& progress);
    // Several statements in the simple protocol, the answer timeout kept: the result of the
    // last (or the error that stopped them).
    Result runScript(std::string_view sql);
    // Rolls back a transaction left open after a failure, if the connection still holds one;
    // never throws.
    void rollBackQuietly() noexcept;
    // Commits the transaction begun for `streaming_`, if any (see RowStream).
    void settle(const std::function<bool()>& progress);
    // Ends `streaming_`, if any, with `reason`: its transaction is gone with the connection.
    void abandonStream(const Error& reason);
    // What ends the rows of a stream of a connection given up by reconnect.
    Error reopened() const;

    Result check(pg_result* result);
    // The result of the statement sent last, waiting for it in steps of `progress`.
    pg_result* awaitResult(const std::function<bool()>& progress);
    void cancel();
    [[noreturn]] void fail(pg_result* result);
    // Throws ORA-03114 once the connection was given up.
    void requireConnected() const;
    // Closes a connection whose server stopped answering and throws ORA-03135.
    [[noreturn]] void giveUp();

    ConnectOptions options_;
    pg_conn* conn_ = nullptr;
    std::string server_;
    int answerSeconds_ = 0;  // ServerTimeouts::answerLimit()
    int cancelSlot_ =
        -1;  // this connection's place among the requests cancelRunningStatements sends
    RowStream* streaming_ = nullptr;  // the stream reading in a transaction begun for it
    long long cursors_ = 0;           // cursors declared, for their names
    long long reconnects_ = 0;        // reconnect calls: a stream's cursor is of one connection
};

// BEGIN ... COMMIT on a connection; rolled back when left without commit().
class PALLETDB_EXPORT Transaction {
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Connection& connection_;
    bool open_ = true;
};

// The Oracle error for a server failure: its SQLSTATE mapped to the nearest ORA code, the
// server's text kept ("ORA-01031: insufficient privileges: permission denied for table ...").
// A message already of the form "ORA-nnnnn: text" (raised by the host's server functions) keeps
// its own code.
Error serverError(std::string_view sqlState, std::string_view message);

}  // namespace db::postgres
