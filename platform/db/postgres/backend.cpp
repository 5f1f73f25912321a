// The PostgreSQL backend. Its package functions are the server's own, and its statements call
// the session's progress handler while they wait for the server. On a server that takes no
// writes (a hot standby, or one whose transactions are read-only), the session holds its private
// tables' rows itself (postgres/held_tables.h) and is read-only: any other change fails there
// with ORA-16000.
#include "platform/db/postgres/backend.h"

#include "platform/db/postgres/catalog.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/postgres/held_tables.h"
#include "platform/db/postgres/statements.h"
#include "platform/db/rewrite/optional_criteria.h"
#include "platform/db/rewrite/sorted_groups.h"

namespace db::postgres {

namespace {

sql::Translation emitWith(sql::BoundStatement& statement, const HeldTables* held) {
    sql::rewriteOptionalCriteria(statement);
    sql::sortGroupsInView(statement);
    return sql::emitPostgres(statement, held);
}

// A standby in recovery, or a server whose sessions begin read-only
// (default_transaction_read_only).
bool takesNoWrites(Connection& server) {
    return server
               .exec(
                   "SELECT pg_is_in_recovery() OR current_setting('transaction_read_only') = "
                   "'on'")
               .text(0, 0) == "t";
}

class PostgresBackend : public Backend {
  public:
    explicit PostgresBackend(const SessionOptions& options)
        : path_(describeServer(options.path)),
          sessionTables_(options.sessionTables),
          server_(std::make_unique<Connection>(ConnectOptions{.conninfo = options.path,
                                                              .password = options.password,
                                                              .timeouts = options.timeouts})) {
        prepare();
    }

    std::optional<ServerPlace> reconnectIfLost() override {
        try {
            if (takesNoWrites(*server_) == (held_ != nullptr)) return std::nullopt;
        } catch (const Error& e) {
            if (!server_->lost()) throw;
        }
        server_->reconnect();
        prepare();
        ++schemaChanges_;  // another server's catalog, another emitter: translate again
        return ServerPlace{server_->reachedServer(), held_ != nullptr};
    }

    std::optional<ReplayLag> replayLag() override {
        // A WAL receiver that streams (its row, whose other columns only a reader of all
        // statistics sees) and nothing received left to replay: up to date. Otherwise the
        // standby knows only when the last change it replayed was made.
        const auto lag = server_->exec(
            "SELECT pg_is_in_recovery(), CASE WHEN EXISTS (SELECT FROM pg_stat_wal_receiver) AND "
            "pg_last_wal_receive_lsn() = pg_last_wal_replay_lsn() THEN 0 ELSE "
            "floor(extract(epoch FROM clock_timestamp() - pg_last_xact_replay_timestamp()) * "
            "1000) END");
        if (lag.text(0, 0) != "t") return std::nullopt;
        if (lag.isNull(0, 1)) return ReplayLag{};
        return ReplayLag{std::chrono::milliseconds(std::stoll(lag.text(0, 1)))};
    }

    sql::Emitter emitter() const override {
        if (!held_) return &emit;
        return [held = held_.get()](sql::BoundStatement& statement) {
            return emitWith(statement, held);
        };
    }
    std::unique_ptr<sql::Catalog> catalog() override {
        return std::make_unique<sql::Catalog>(catalogSource(*server_, &schemaChanges_));
    }
    const std::string& path() const override { return path_; }
    std::string user(const std::string&) override {
        return foldName(server_->exec("SELECT session_user").text(0, 0));
    }
    bool readOnly() const override { return held_ != nullptr; }
    Connection* server() const override { return server_.get(); }

    DateTime clock(std::chrono::seconds offset) const override {
        // The server's clock in the server session's time zone, as Oracle's SYSDATE.
        const auto clock = server_->exec(
            "SELECT date_trunc('second', statement_timestamp()::timestamp) + $1 * interval '1 s'",
            {Value(static_cast<std::int64_t>(offset.count()))});
        return clock.value(0, 0).asDate();
    }

    void executeNative(const std::string& nativeSql) override {
        ++schemaChanges_;
        server_->execScript(nativeSql);
    }

    void watchProgress(const std::function<bool()>&) override {}
    void usesRoutine(const std::string&, SessionState&) override {}

    std::unique_ptr<Cursor> query(const sql::Compiled& compiled, const Params& params,
                                  const SessionState& session) override {
        return runQuery(*server_, compiled, params, session, held_.get());
    }
    std::int64_t execute(const sql::Compiled& compiled, const Params& params,
                         const SessionState& session) override {
        if (compiled.heldTable.empty()) return runDml(*server_, compiled, params, session);
        return held_->apply(*server_, compiled, slotValues(compiled, params, session, held_.get()),
                            session.progressHandler());
    }
    std::vector<Value> firstRow(const sql::Compiled& compiled, const Params& params,
                                const SessionState& session) override {
        return postgres::firstRow(*server_, compiled, params, session, held_.get());
    }
    void atomically(const std::function<void()>& steps) override {
        Transaction block(*server_);
        if (!held_) {
            steps();
            block.commit();
            return;
        }
        auto before = held_->contents();
        try {
            steps();
            block.commit();
        } catch (...) {
            held_->restore(std::move(before));
            throw;
        }
    }

  private:
    // The settings of a new connection.
    void prepare() {
        server_->execScript(
            // Joins of the report statements name a dozen tables: let the planner order them all.
            "SET join_collapse_limit = 16;"
            "SET from_collapse_limit = 16;"
            // The report sorts its rows twice (grouping, then order): with the server's default
            // of a few megabytes, a plant's month of boxes is sorted on disk.
            "SET work_mem = '64MB'");
        // A server that took writes and now takes none (or the reverse): the private rows
        // move to the session, or back to the server, empty.
        if (!takesNoWrites(*server_))
            held_.reset();
        else if (!held_)
            held_ = std::make_unique<HeldTables>(*server_, sessionTables_);
    }

    std::string path_;
    std::vector<std::string> sessionTables_;  // the private tables held on a standby
    std::unique_ptr<Connection> server_;
    std::unique_ptr<HeldTables> held_;  // on a server that takes no writes
    long long schemaChanges_ = 0;       // DDL this session ran on the server
};

}  // namespace

std::unique_ptr<Backend> openBackend(const SessionOptions& options) {
    return std::make_unique<PostgresBackend>(options);
}

sql::Translation emit(sql::BoundStatement& statement) {
    return emitWith(statement, nullptr);
}

}  // namespace db::postgres
