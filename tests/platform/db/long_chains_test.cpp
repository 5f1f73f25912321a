// Long flat chains of one operator (a sum of thousands of terms, OR after OR, UNION ALL of
// twenty thousand branches) run and give Oracle's answer on both backends: the front end keeps
// them flat from the parser to the SQL it emits, so neither its own stages nor SQLite's parser and
// expression trees nest once per term, and the server's analysis (which recurses once per
// operator) gets them in groups. Each row is a chain of one kind and length on one backend, run
// on a fresh host database file, or on a host database of the test cluster (PALLET_TEST_PG) made
// for this test process.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "db_test_support.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace {

struct Chain {
    const char* kind;
    // The statement of n terms and the value it gives.
    std::function<std::string(int)> statement;
    std::function<std::string(int)> expected;
    std::vector<int> lengths = {40, 1000, 10000};
};

// "first op(1) term(1) op(2) term(2) ..." for terms 1 .. n - 1 after the first.
std::string joined(const std::string& first, int n, const std::function<std::string(int)>& next) {
    std::string out = first;
    for (int i = 1; i < n; ++i) out += next(i);
    return out;
}

// 0 + 1 - 2 + 3 - 4 ... from left to right.
long long alternating(int n) {
    long long sum = 0;
    for (int i = 1; i < n; ++i) sum += i % 2 ? i : -i;
    return sum;
}

const Chain kChains[] = {
    {"sum of integers",
     [](int n) { return "select " + joined("1", n, [](int) { return "+1"; }) + " from dual"; },
     [](int n) { return std::to_string(n); }},
    {"integers added and subtracted in turn",
     [](int n) {
         return "select " +
                joined("0", n, [](int i) { return (i % 2 ? "+" : "-") + std::to_string(i); }) +
                " from dual";
     },
     [](int n) { return std::to_string(alternating(n)); }},
    {"differences",
     [](int n) {
         return "select " + joined(std::to_string(n), n, [](int) { return " - 1"; }) + " from dual";
     },
     [](int) { return std::string("1"); }},
    {"sum of decimals",
     [](int n) { return "select " + joined("0.1", n, [](int) { return "+0.1"; }) + " from dual"; },
     [](int n) { return std::to_string(n / 10) + (n % 10 ? "." + std::to_string(n % 10) : ""); }},
    {"products and quotients in turn",
     [](int n) {
         return "select " + joined("3", n, [](int i) { return i % 2 ? "*2" : "/2"; }) +
                " from dual";
     },
     [](int n) { return std::string(n % 2 ? "3" : "6"); }},
    {"concatenation of text",
     [](int n) {
         return "select length(" + joined("'ab'", n, [](int) { return "||'ab'"; }) + ") from dual";
     },
     [](int n) { return std::to_string(2 * n); }},
    {"sum of one bind",
     [](int n) { return "select " + joined(":x", n, [](int) { return " + :x"; }) + " from dual"; },
     [](int n) { return std::to_string(2 * n); }},
    {"ANDs",
     [](int n) {
         return "select count(*) from dual where " +
                joined("1 = 1", n, [](int) { return " and 1 = 1"; });
     },
     [](int) { return std::string("1"); }},
    {"ORs",
     [](int n) {
         return "select count(*) from dual where " +
                joined("1 = 0", n, [](int i) { return i % 997 ? " or 1 = 0" : " or 1 = 1"; });
     },
     [](int n) { return std::string(n > 997 ? "1" : "0"); }},
    {"branches of UNION ALL",
     [](int n) {
         return "select count(*), sum(x) from (" +
                joined("select 1 x from dual", n,
                       [](int) { return " union all select 2 from dual"; }) +
                ")";
     },
     [](int n) { return std::to_string(n) + "|" + std::to_string(2 * n - 1); },
     {40, 1000, 20000}},
};

enum class Backend { File, Server };

struct Row {
    const Chain* chain;
    int terms;
    Backend backend;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const Chain& c : kChains)
        for (int terms : c.lengths)
            for (Backend b : {Backend::File, Backend::Server}) out.push_back({&c, terms, b});
    return out;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.chain->kind << ", " << row.terms << " terms"
         << (row.backend == Backend::Server ? " on the server" : "");
}

// The host database of this test process on the test cluster, made at its first use and dropped
// when the tests end.
class ServerDatabase : public ::testing::Environment {
  public:
    static std::string uri() {
        static const std::string made = make();
        return made;
    }
    void TearDown() override {
        const std::string cluster = db::postgres::test::testClusterUri();
        if (cluster.empty()) return;
        db::postgres::Connection admin({.conninfo = cluster});
        admin.exec("DROP DATABASE IF EXISTS " + name() + " WITH (FORCE)");
    }

  private:
    static std::string name() { return "pallet_long_chains_" + std::to_string(getpid()); }
    static std::string make() {
        const std::string cluster = db::postgres::test::testClusterUri();
        if (cluster.empty()) return {};
        db::postgres::Connection admin({.conninfo = cluster});
        admin.exec("DROP DATABASE IF EXISTS " + name() + " WITH (FORCE)");
        admin.exec("CREATE DATABASE " + name());
        const std::string uri = db::postgres::test::withDatabase(cluster, name());
        db::openServerSession({.path = uri, .create = true});
        return uri;
    }
};
const auto* const kServerDatabase = ::testing::AddGlobalTestEnvironment(new ServerDatabase);

class LongChains : public ::testing::TestWithParam<Row> {};

TEST_P(LongChains, RunAndGiveOraclesAnswer) {
    dbtest::TempFile file;
    const Row& row = GetParam();
    std::unique_ptr<db::Session> session;
    if (row.backend == Backend::Server) {
        const std::string uri = ServerDatabase::uri();
        ASSERT_FALSE(uri.empty());
        session = db::openServerSession({.path = uri});
    } else {
        session = db::openServerSession({.path = file.path(), .create = true});
    }
    const std::string sql = row.chain->statement(row.terms);
    db::Params params;
    if (sql.find(":x") != std::string::npos) params.set("x", 2);
    const auto got = dbtest::rows(*session, sql, params);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.front(), row.chain->expected(row.terms));
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(info.param.chain->kind) + " " +
                       std::to_string(info.param.terms) +
                       (info.param.backend == Backend::Server ? " server" : " file");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terms, LongChains, ::testing::ValuesIn(rows()), rowName);

}  // namespace
