// Every row of the table of Oracle functions (aggregates among them) is implemented on both
// backends and has cases: its call in each backend's form (NULL arguments of its positions' types,
// as few and as many as it takes, and a hundred and more for one of any number) runs on an SQLite
// connection of the session and on the PostgreSQL test cluster, each backend's own function is
// registered (or created) as deterministic as the row says, and some statement of the table of
// Oracle cases binds to a call of it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "db_test_support.h"
#include "oracle_cases.h"
#include "platform/db/bind/binder.h"
#include "platform/db/bind/function_table.h"
#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/rewrite/walk.h"
#include "platform/db/server.h"
#include "platform/db/sqlite/emitter.h"
#include "platform/db/syntax/parser.h"

namespace db::sql {

// A row as a test's parameter: its name.
void PrintTo(const OracleFunction& f, std::ostream* out) {
    *out << f.name;
}

}  // namespace db::sql

namespace {

using db::sql::OracleFunction;

// The argument counts a call of the row is tried with: the binder fills in an omitted argument,
// so such a call always has them all.
std::vector<std::size_t> argumentCounts(const OracleFunction& f) {
    if (f.maxArgs == db::sql::kAnyNumber) return {f.minArgs, 3, 150};
    if (f.omitted) return {f.maxArgs};
    if (f.minArgs == f.maxArgs) return {f.minArgs};
    return {f.minArgs, f.maxArgs};
}

// SELECT f(NULL, ...) FROM DUAL as a typed tree: each NULL of its position's type (an
// aggregate's of the type a statement gives it, NUMBER where the row leaves it open).
db::sql::BoundStatement callOf(const OracleFunction& f, std::size_t count, db::Session& session) {
    const std::string sql = "select null as x from dual";
    db::sql::Catalog catalog(session.handle());
    auto bound = db::sql::bindStatement(sql, *db::sql::parse(sql), catalog, session.packages(), {});
    auto call = std::make_unique<db::sql::Node>();
    const bool aggregate = f.typing == db::sql::Typing::Aggregate;
    call->op = aggregate ? db::sql::Op::Aggregate : db::sql::Op::Function;
    call->type = f.result;
    call->text = f.name;
    for (std::size_t i = 0; i < count; ++i) {
        auto a = std::make_unique<db::sql::Node>();
        a->op = db::sql::Op::Null;
        a->type = i < std::size(f.params) ? f.params[i] : db::OraType::Unknown;
        if (aggregate && a->type == db::OraType::Unknown) a->type = db::OraType::Number;
        call->args.push_back(std::move(a));
    }
    bound.main.query->branches.front().items.front().expr = std::move(call);
    return bound;
}

// A session on a fresh host database file: the backend of the SQLite calls, and the catalog and
// packages the cases bind against.
db::Session& hostSession() {
    static dbtest::TempFile file;
    static const auto session = db::openServerSession({.path = file.path(), .create = true});
    return *session;
}

// The node names the statements of the case table call, each statement bound as the SQLite
// backend binds it (a case whose statement does not bind calls nothing).
const std::set<std::string>& functionsOfCases() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        db::Session& session = hostSession();
        db::sql::Catalog catalog(session.handle());
        for (const auto& c : dbtest::readAllCases(ORACLE_CASES_DIR)) {
            try {
                auto bound = db::sql::bindStatement(c.statement, *db::sql::parse(c.statement),
                                                    catalog, session.packages(), {});
                db::sql::forEachExpression(bound, [&](db::sql::NodePtr& n) {
                    if (n->op == db::sql::Op::Function || n->op == db::sql::Op::Aggregate)
                        out.insert(n->text);
                });
            } catch (const db::Error&) {
            }
        }
        return out;
    }();
    return names;
}

// The SQLite function the row names: registered, each registration deterministic as the row is.
void expectRegistered(sqlite3* db, const OracleFunction& f) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT flags FROM pragma_function_list WHERE name = ?", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    const std::string name(f.sqlite.function);
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    int registrations = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++registrations;
        EXPECT_EQ((sqlite3_column_int(statement, 0) & SQLITE_DETERMINISTIC) != 0, f.deterministic)
            << name;
    }
    sqlite3_finalize(statement);
    EXPECT_GT(registrations, 0) << name << " is not registered";
}

// The server function the row names: on the server, of a volatility that matches the row (a
// stable function is deterministic within a statement, as the row means it).
void expectCreated(db::postgres::Connection& server, const OracleFunction& f) {
    auto result = server.exec(
        "SELECT p.provolatile FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
        "WHERE s.nspname || '.' || p.proname = $1",
        {db::Value(std::string(f.postgres.function))});
    ASSERT_GT(result.rows(), 0) << f.postgres.function << " is not on the server";
    for (int r = 0; r < result.rows(); ++r)
        EXPECT_EQ(result.text(r, 0) != "v", f.deterministic) << f.postgres.function;
}

class FunctionTable : public ::testing::TestWithParam<OracleFunction> {};

TEST_P(FunctionTable, RunsOnSqlite) {
    const OracleFunction& f = GetParam();
    sqlite3* db = hostSession().handle();
    if (!f.sqlite.function.empty()) expectRegistered(db, f);
    for (const std::size_t count : argumentCounts(f)) {
        const std::string sql = db::sql::emitSqlite(callOf(f, count, hostSession())).main.sql;
        SCOPED_TRACE(sql);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        const int step = sqlite3_step(statement);
        EXPECT_EQ(step, SQLITE_ROW) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
}

TEST_P(FunctionTable, RunsOnServer) {
    const OracleFunction& f = GetParam();
    const std::string uri = dbtest::serverDatabaseUri();
    ASSERT_FALSE(uri.empty());
    db::postgres::Connection server({.conninfo = uri});
    if (!f.postgres.function.empty()) expectCreated(server, f);
    for (const std::size_t count : argumentCounts(f)) {
        const std::string sql = db::sql::emitPostgres(callOf(f, count, hostSession())).main.sql;
        SCOPED_TRACE(sql);
        try {
            EXPECT_EQ(server.exec(sql).rows(), 1);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_P(FunctionTable, HasCases) {
    const OracleFunction& f = GetParam();
    EXPECT_TRUE(functionsOfCases().count(std::string(f.name)))
        << "no statement of oracle_cases/*.cases calls " << f.name << " (" << f.oracleName << ")";
}

INSTANTIATE_TEST_SUITE_P(Rows, FunctionTable, ::testing::ValuesIn(db::sql::oracleFunctions()),
                         [](const ::testing::TestParamInfo<OracleFunction>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
