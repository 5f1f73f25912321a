// The PostgreSQL backend. Its package functions are the server's own, and its statements call
// the session's progress handler while they wait for the server.
#include "platform/db/postgres/backend.h"

#include "platform/db/postgres/catalog.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/postgres/statements.h"
#include "platform/db/rewrite/optional_criteria.h"
#include "platform/db/rewrite/sorted_groups.h"

namespace db::postgres {

namespace {

class PostgresBackend : public Backend {
  public:
    explicit PostgresBackend(const SessionOptions& options)
        : path_(describeServer(options.path)),
          server_(std::make_unique<Connection>(ConnectOptions{.conninfo = options.path,
                                                              .password = options.password,
                                                              .timeouts = options.timeouts})) {
        // Joins of the report statements name a dozen tables: let the planner order them all.
        server_->exec("SET join_collapse_limit = 16");
        server_->exec("SET from_collapse_limit = 16");
        // The report sorts its rows twice (grouping, then order): with the server's default of a
        // few megabytes, a plant's month of boxes is sorted on disk.
        server_->exec("SET work_mem = '64MB'");
    }

    sql::Emitter emitter() const override { return &emit; }
    std::unique_ptr<sql::Catalog> catalog() override {
        return std::make_unique<sql::Catalog>(catalogSource(*server_, &schemaChanges_));
    }
    const std::string& path() const override { return path_; }
    std::string user(const std::string&) override {
        return foldName(server_->exec("SELECT session_user").text(0, 0));
    }
    bool readOnly() const override { return false; }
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
        return runQuery(*server_, compiled, params, session);
    }
    std::int64_t execute(const sql::Compiled& compiled, const Params& params,
                         const SessionState& session) override {
        return runDml(*server_, compiled, params, session);
    }
    std::vector<Value> firstRow(const sql::Compiled& compiled, const Params& params,
                                const SessionState& session) override {
        return postgres::firstRow(*server_, compiled, params, session);
    }
    void atomically(const std::function<void()>& steps) override {
        Transaction block(*server_);
        steps();
        block.commit();
    }

  private:
    std::string path_;
    std::unique_ptr<Connection> server_;
    long long schemaChanges_ = 0;  // DDL this session ran on the server
};

}  // namespace

std::unique_ptr<Backend> openBackend(const SessionOptions& options) {
    return std::make_unique<PostgresBackend>(options);
}

sql::Translation emit(sql::BoundStatement& statement) {
    sql::rewriteOptionalCriteria(statement);
    sql::sortGroupsInView(statement);
    return sql::emitPostgres(statement);
}

}  // namespace db::postgres
