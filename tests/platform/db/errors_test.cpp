// Oracle-style errors, with the position of syntax errors; and malformed text of any kind gives
// an error, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "db_test_support.h"

namespace {

class Errors : public ::testing::Test {
  protected:
    void SetUp() override {
        s = db::Session::open({.path = file.path(), .create = true});
        // The tables are created through the native path, each under one quoted name that contains
        // the dot; the Oracle-style statements below reach them as s.a, s.b and s.c. They start
        // empty.
        s->executeNative(R"(CREATE TABLE "s.a"(id INTEGER, b_id INTEGER, c_id INTEGER);
                            CREATE TABLE "s.b"(id INTEGER); CREATE TABLE "s.c"(id INTEGER);)");
    }
    // Declared before the session, so the session is destroyed first and the folder is removed
    // after it.
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

// A code of 0 means the statement ran to its last row. That is expected of the scalar subquery
// with a union because both tables are empty here; TooManyRowsInAScalarSubquery covers the case
// with rows.
TEST_F(Errors, OracleCodes) {
    struct Case {
        const char* sql;
        int code;
    } cases[] = {
        {"select * from s.nada", 942},
        {"select a.nada from s.a a", 904},
        {"select nada from dual", 904},
        {"select 1 from dual where 'x' = 1", 1722},
        {"select 1 from dual dual where", 936},
        {"select 1 from dual x y", 933},
        {"select (1 from dual", 907},
        {"select 1 dual", 923},
        {"select 1 from s.a, s.b, s.c where a.id = b.id(+) and c.id = b.id(+)", 1417},
        {"select 1 from s.a, s.b where a.id = b.id(+) or a.id = 1", 1719},
        {"select 1 from s.a, s.b where a.id(+) = b.id(+)", 1468},
        {"select 1 from s.a, s.b where a.id(+) = b.id and b.id(+) = a.b_id", 1416},
        {"select id from s.a, s.b", 918},
        {"select 1 from dual union all select 1, 2 from dual", 1789},
        {"select 1 from dual union all select 'x' from dual", 1790},
        {"select (select id from s.a union all select id from s.b) from dual", 0},
        {"select 1/0 from dual", 1476},
        {"select to_date('31/02/2024','DD/MM/YYYY') from dual", 1847},
        {"select to_date('01/05/2024 10','DD/MM/YYYY') from dual", 1830},
        {"select foo(1) from dual", 904},
        {"select 'aberto from dual", 1756},
        {"select 1 from dual /* aberto", 1756},
        {"select sysdate + sysdate from dual", 932},
        {"begin nada.fazer; end;", 6550},
        {"set role morva_user identified by x", 1924},
        {"drop table s.a", 900},
    };
    for (const auto& c : cases) EXPECT_EQ(dbtest::errorCode(*s, c.sql), c.code) << c.sql;
}

TEST_F(Errors, SyntaxErrorsGiveThePosition) {
    try {
        dbtest::rows(*s, "select 1\n  from dual x y");
        // Without this, a statement accepted by mistake would pass the test.
        FAIL();
    } catch (const db::Error& e) {
        // Lines and columns count from 1. After the two spaces, x sits at column 13 and is taken
        // as the alias of dual, so the error points at y in column 15.
        EXPECT_EQ(std::string(e.what()),
                  "ORA-00933: SQL command not properly ended at line 2, column 15");
    }
}

TEST_F(Errors, UnknownNamesGiveThePosition) {
    auto message = [&](const std::string& sql) {
        try {
            dbtest::rows(*s, sql);
        } catch (const db::Error& e) {
            return std::string(e.what());
        }
        // An accepted statement gives this text, so the comparison fails and shows why.
        return std::string("no error");
    };
    // The position is that of the qualifier, not of the column after the dot: seven spaces put a
    // at column 8. The message gives the names in upper case.
    EXPECT_EQ(message("select a.id,\n       a.nada from s.a a"),
              "ORA-00904: \"A\".\"NADA\": invalid identifier at line 2, column 8");
    EXPECT_EQ(message("select 1 from s.nada"),
              "ORA-00942: table or view does not exist: S.NADA at line 1, column 15");
}

TEST_F(Errors, TooManyRowsInAScalarSubquery) {
    // Two rows are enough: the subquery may give one value, and the second row raises the error.
    s->executeNative(R"(INSERT INTO "s.a" VALUES (1, 1, 1), (2, 2, 2))");
    EXPECT_EQ(dbtest::errorCode(*s, "select (select id from s.a) from dual"), 1427);
}

// A statement cancelled from its progress handler ends with ORA-01013 and leaves the session
// usable; a handler that throws cancels too, rather than throwing through the engine.
TEST_F(Errors, AStatementCancelledWhileItRunsEndsWithOra01013) {
    // Fills s.b with 1 to 2000, so the self-join below has 2000 * 2000 = 4000000 pairs. Each sum
    // is at least 2 and passes the condition, which gives the final count.
    s->executeNative(
        R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
                        INSERT INTO "s.b" SELECT i FROM n)");
    const std::string slow = "select count(*) from s.b x, s.b y where x.id + y.id > 0";
    int calls = 0;
    // True lets the statement go on: calls 1 and 2 continue and call 3 cancels. The count of
    // exactly 3 also shows that the handler is not called again after it cancels.
    s->setProgressHandler([&] { return ++calls < 3; });
    EXPECT_EQ(dbtest::errorCode(*s, slow), 1013);
    EXPECT_EQ(calls, 3);
    s->setProgressHandler([]() -> bool { throw std::runtime_error("boom"); });
    // errorCode catches db::Error alone, so the handler's own exception would fail the test if it
    // came through.
    EXPECT_EQ(dbtest::errorCode(*s, slow), 1013);
    // The throwing handler has to be removed, or it would cancel the last query as well.
    s->setProgressHandler({});
    EXPECT_EQ(dbtest::scalar(*s, slow), "4000000");
}

// Mutations of a real statement and random text: each gives a result or a db::Error, nothing else.
TEST_F(Errors, MalformedTextNeverCrashes) {
    const std::string base =
        "SELECT /*x*/ decode(:a,0,'T',(select y.id || ' - ' from s.a y where y.id = :a)) p, x.* "
        "FROM (SELECT a.id, nvl(b.id,0) bid FROM s.a a, s.b b WHERE a.b_id = b.id(+) "
        "AND a.id IN (select id from s.c union all select a.id from dual) AND trunc(:d)+0.99999 > "
        "sysdate) x "
        "ORDER BY 1 --fim";
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(20261215);
    const std::string alphabet = "()+-*/|,.:;'\"=<> \n\tselectfromwhere(+)0123456789abcXYZ_";
    const db::Params params{{"a", 1.0}, {"d", db::DateTime{2024, 1, 1}}};
    for (int i = 0; i < 3000; ++i) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < edits; ++k) {
            // The position may equal the length, which is valid for an insertion at the end; the
            // other two edits skip it.
            const std::size_t pos = rng() % (text.size() + 1);
            switch (rng() % 3) {
                case 0:
                    text.insert(pos, 1, alphabet[rng() % alphabet.size()]);
                    break;
                case 1:
                    if (pos < text.size()) text.erase(pos, 1 + rng() % 8);
                    break;
                default:
                    if (pos < text.size()) text[pos] = alphabet[rng() % alphabet.size()];
                    break;
            }
        }
        try {
            // Rows are fetched to the end so that evaluation is exercised too, not just
            // translation.
            auto c = s->query(text, params);
            while (c->next()) {
            }
        } catch (const db::Error&) {
        }
    }
    // The 5000 brackets are never closed. Which code comes back doesn't matter, as long as the
    // deep nesting ends in an error and not in an exhausted stack.
    std::string deep(5000, '(');
    EXPECT_NE(dbtest::errorCode(*s, "select " + deep + "1 from dual"), 0);
}

}  // namespace
