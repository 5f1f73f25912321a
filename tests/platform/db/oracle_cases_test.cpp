// The table of Oracle cases: every file oracle_cases/*.cases holds statements with the rows (or the
// ORA error) Oracle gives for them, grouped by rule. Each case runs on both backends: on a fresh
// host database file of the demo schema (empty tables, NLS date format DD/MM/YYYY), and on the
// host database "pallet_oracle_cases" of the PostgreSQL test cluster (PALLET_TEST_PG), which the
// test run creates first (--create-server-database) and drops after (--drop-server-database).
// Each reports as its own test, named after its backend, its file, its group and its line.
//
// File format:
//   # comment              (blank lines are ignored too)
//   ## Group title         starts a group
//   select ... from dual   one statement per line, no trailing ';'
//   = 'a' | 1 | NULL       one line per expected row, columns joined by " | "
//   = (no rows)            the statement returns no row
//   = ORA-01426            the statement fails with that Oracle error
//   =postgres 1.4516...    an expected row on the PostgreSQL backend only, where its exact
//                          NUMBER (numeric) differs from SQLite's doubles; when a case has such
//                          lines they replace the "= " lines there, and a comment says why
// Values: NULL; text in single quotes with inner quotes doubled; numbers as TO_CHAR writes them
// (compared by value, so "0.15" and ".15" are the same number); dates as YYYY-MM-DD HH24:MI:SS.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "db_test_support.h"
#include "oracle_cases.h"
#include "platform/db/error.h"
#include "platform/db/oracle_format.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "platform/db/unicode.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace {

namespace fs = std::filesystem;

using dbtest::kServerDatabase;
using dbtest::OracleCase;
using dbtest::serverDatabaseUri;

// A value as a case writes it.
std::string cell(const db::Value& v) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return "NULL";
        case db::Value::Kind::Integer:
            return std::to_string(v.asInteger());
        case db::Value::Kind::Real:
            return db::oraNumberText(v.asReal());
        case db::Value::Kind::Date:
            return v.asDate().canonical();
        case db::Value::Kind::Blob:
            return dbtest::text(v);
        case db::Value::Kind::Text: {
            std::string out = "'";
            for (char c : v.asText()) out += c == '\'' ? std::string("''") : std::string(1, c);
            return out + "'";
        }
    }
    return {};
}

// The cells of an expected row: split at " | " outside quotes.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '\'') quoted = !quoted;
        if (!quoted && row.compare(i, 3, " | ") == 0) {
            cells.emplace_back();
            i += 2;
            continue;
        }
        cells.back() += row[i];
    }
    return cells;
}

bool sameCell(const std::string& expected, const db::Value& actual) {
    if (actual.isNumber() && !expected.empty() && expected[0] != '\'') {
        char* end = nullptr;
        const double wanted = std::strtod(expected.c_str(), &end);
        if (end != expected.c_str() && *end == '\0') return wanted == actual.toDouble();
    }
    return expected == cell(actual);
}

// A host database with the demo schema and no rows, made once per run and copied for each case.
const std::string& templateDatabase() {
    static dbtest::TempFile file;
    static const bool made = (db::openServerSession({.path = file.path(), .create = true}), true);
    (void)made;
    return file.path();
}

// Creates the cases' database on the test cluster afresh (as the cluster's superuser, who needs
// no role) or drops it. Its default collation is a linguistic one ('a' before 'B', as on a server
// set up for the plant's language), not the cluster's C.UTF-8, whose order is the bytes' own: a
// text the emitter leaves out of byte order then sorts or compares wrongly in the cases.
int prepareServerDatabase(bool create) {
    const char* cluster = std::getenv("PALLET_TEST_PG");
    if (!cluster || !*cluster) {
        std::cerr << "PALLET_TEST_PG is not set: the cases need the PostgreSQL test cluster\n";
        return 1;
    }
    try {
        db::postgres::Connection admin({.conninfo = cluster});
        admin.exec(std::string("DROP DATABASE IF EXISTS ") + kServerDatabase + " WITH (FORCE)");
        if (create) {
            admin.exec(std::string("CREATE DATABASE ") + kServerDatabase +
                       " TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'und'");
            db::openServerSession(
                {.path = db::postgres::test::withDatabase(cluster, kServerDatabase),
                 .create = true});
        }
    } catch (const db::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

class OracleCaseTest : public ::testing::Test {
  public:
    OracleCaseTest(OracleCase c, bool onServer) : case_(std::move(c)), onServer_(onServer) {}

    void TestBody() override {
        dbtest::TempFile file;
        std::unique_ptr<db::Session> session;
        if (onServer_) {
            const std::string uri = serverDatabaseUri();
            ASSERT_FALSE(uri.empty());
            session = db::openServerSession({.path = uri});
        } else {
            fs::copy_file(templateDatabase(), file.path());
            session = db::openServerSession({.path = file.path()});
        }
        SCOPED_TRACE(case_.file + ".cases:" + std::to_string(case_.line) + ": " + case_.statement);
        const auto& expected =
            onServer_ && !case_.expectedOnServer.empty() ? case_.expectedOnServer : case_.expected;
        ASSERT_FALSE(expected.empty()) << "the case has no expected line";

        std::vector<std::vector<db::Value>> rows;
        std::string error;
        try {
            if (db::returnsRows(case_.statement)) {
                auto cursor = session->query(case_.statement);
                const int columns = static_cast<int>(cursor->columns().size());
                while (cursor->next()) {
                    rows.emplace_back();
                    for (int i = 0; i < columns; ++i) rows.back().push_back(cursor->value(i));
                }
            } else {
                session->execute(case_.statement);
            }
        } catch (const db::Error& e) {
            error = e.what();
        }

        std::string actual;
        for (const auto& row : rows) {
            actual += "\n= ";
            for (std::size_t i = 0; i < row.size(); ++i) actual += (i ? " | " : "") + cell(row[i]);
        }
        if (!error.empty()) actual = "\n= " + error;
        if (rows.empty() && error.empty()) actual = "\n= (no rows)";
        std::string wanted;
        for (const auto& e : expected) wanted += "\n= " + e;

        const std::string& first = expected.front();
        if (first.rfind("ORA-", 0) == 0) {
            EXPECT_EQ(error.substr(0, 9), first) << "got:" << actual;
        } else if (first == "(no rows)") {
            EXPECT_TRUE(error.empty() && rows.empty()) << "got:" << actual;
        } else {
            bool same = error.empty() && rows.size() == expected.size();
            for (std::size_t r = 0; same && r < rows.size(); ++r) {
                const auto cells = cellsOf(expected[r]);
                same = cells.size() == rows[r].size();
                for (std::size_t i = 0; same && i < cells.size(); ++i)
                    same = sameCell(cells[i], rows[r][i]);
            }
            EXPECT_TRUE(same) << "wanted:" << wanted << "\ngot:" << actual;
        }
    }

  private:
    OracleCase case_;
    bool onServer_;
};

std::string identifier(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool keep = std::isalnum(static_cast<unsigned char>(c));
        if (keep)
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

void registerCases() {
    for (const OracleCase& c : dbtest::readAllCases(ORACLE_CASES_DIR)) {
        for (const bool onServer : {false, true}) {
            const std::string suite = std::string(onServer ? "postgres_" : "sqlite_") +
                                      identifier(c.file) + "_" + identifier(c.group);
            const std::string name = "line_" + std::to_string(c.line);
            ::testing::RegisterTest(
                suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                [c, onServer]() -> ::testing::Test* { return new OracleCaseTest(c, onServer); });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--create-server-database")
        return prepareServerDatabase(true);
    if (argc == 2 && std::string(argv[1]) == "--drop-server-database")
        return prepareServerDatabase(false);
    ::testing::InitGoogleTest(&argc, argv);
    registerCases();
    return RUN_ALL_TESTS();
}
