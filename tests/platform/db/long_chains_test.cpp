// Long flat chains of one operator (a sum of thousands of terms, OR after OR) run and give
// Oracle's answer: the front end keeps them flat from the parser to the SQL it emits, so neither
// its own stages nor SQLite's parser and expression trees nest once per term. Each row is a chain
// of one kind and length, run on a fresh host database.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "db_test_support.h"
#include "platform/db/server.h"

namespace {

struct Chain {
    const char* kind;
    // The statement of n terms and the value it gives.
    std::function<std::string(int)> statement;
    std::function<std::string(int)> expected;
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
};

struct Row {
    const Chain* chain;
    int terms;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const Chain& c : kChains)
        for (int terms : {40, 1000, 10000}) out.push_back({&c, terms});
    return out;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.chain->kind << ", " << row.terms << " terms";
}

class LongChains : public ::testing::TestWithParam<Row> {};

TEST_P(LongChains, RunAndGiveOraclesAnswer) {
    dbtest::TempFile file;
    auto session = db::openServerSession({.path = file.path(), .create = true});
    const Row& row = GetParam();
    const std::string sql = row.chain->statement(row.terms);
    db::Params params;
    if (sql.find(":x") != std::string::npos) params.set("x", 2);
    EXPECT_EQ(dbtest::scalar(*session, sql, params), row.chain->expected(row.terms));
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(info.param.chain->kind) + " " + std::to_string(info.param.terms);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terms, LongChains, ::testing::ValuesIn(rows()), rowName);

}  // namespace
