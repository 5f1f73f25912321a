// The Oracle behaviours the embedded database reproduces, each as a statement and the rows Oracle
// gives. Plain SQLite gives something else for every case of this table (noted per case).
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using dbtest::rows;

// Every test gets a fresh database file with the same three small tables, then runs Oracle-style
// statements through the session and compares the rows as text. The tables are created with plain
// SQLite statements, where "s.box" in quotes is one table name containing a dot; the tests write
// the same table as s.box, unquoted, the way Oracle names a schema and its table.
class Semantics : public ::testing::Test {
  protected:
    void SetUp() override {
        s = db::Session::open({.path = file.path(), .create = true});
        // The gaps in the data are what the cases feed on: pallet 10 has neither chamber nor date,
        // pallet 123 has no boxes, chamber 2 has no name, box 2 has no code, box 3 no date and box
        // 4 no pallet. Changing a row here changes the expected results further down, such as the
        // weights, which add up to 14.75.
        s->executeNative(R"(
            CREATE TABLE "s.chamber"(id INTEGER PRIMARY KEY, code INTEGER, name TEXT);
            CREATE TABLE "s.pallet"(id INTEGER PRIMARY KEY, chamber INTEGER, allocated DATE);
            CREATE TABLE "s.box"(id INTEGER PRIMARY KEY, pallet INTEGER, code TEXT, weight REAL, made DATE);
            INSERT INTO "s.chamber" VALUES (1, 5, 'Câmara fria'), (2, 7, NULL);
            INSERT INTO "s.pallet" VALUES (9, 1, '2024-05-01 10:00:00'), (10, NULL, NULL), (123, 2, NULL);
            INSERT INTO "s.box" VALUES (1, 9, '007', 10.5, '2024-05-01 00:00:00'),
                                       (2, 9, NULL, 1.0, '2024-05-01 10:00:00'),
                                       (3, 10, 'ABC', 2.25, NULL),
                                       (4, NULL, 'X', 1, '2024-05-02 23:59:59');
        )");
    }
    // Declared before the session because members are destroyed in reverse order: the session goes
    // first, while the file object it was opened on still exists.
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

// One statement and its expected rows in order, one string per row, with columns joined by '|' and
// a null shown as nothing. So "vazio|" is a row of two columns whose second is null.
struct Case {
    const char* what;
    const char* sql;
    std::vector<std::string> expected;
};

// The statements only read, so they can share one database and stand in any order. Some results
// worth tracing: the boxes of pallet 9 weigh 10.5 + 1.0 = 11.5, and box 4, without a pallet, is a
// partition of its own with 1. The BETWEEN case has midnight of 1 May as both bounds, so box 1
// matches and box 2, made at 10:00 that day, does not. In the accented search, upper(name) gives
// 'CÂMARA FRIA', which the small â of the pattern cannot match.
const Case kCases[] = {
    // SQLite: '' IS NULL is false.
    {"the empty string is null", "select nvl('', 'vazio') v, length('') l from dual", {"vazio|"}},
    // SQLite: NULL || '-' is NULL.
    {"|| reads null as empty",
     "select c.code || '-' || c.name d from s.pallet p, s.chamber c "
     "where p.chamber = c.id(+) order by p.id",
     {"5-Câmara fria", "-", "7-"}},
    {"|| of nulls only is null", "select nvl(null || '', 'N') from dual", {"N"}},
    // SQLite: 10.0 || '' is '10.0'.
    {"|| converts numbers as TO_CHAR",
     "select 5 || '', 10.0 || '', 0.5 || '', -0.5 || '' from dual",
     {"5|10|.5|-.5"}},
    {"|| converts dates with the session format",
     "select made || '' from s.box where id = 1",
     {"01/05/2024"}},
    {"number format models",
     "select to_char(5,'900'), to_char(1234.5,'9,990.00'), to_char(7,'FM900') from dual",
     {"  05| 1,234.50|07"}},
    {"date format models",
     "select to_char(allocated,'DD/MM/YYYY HH24:MI:SS'), to_date('02/05/2024 13:14:15','DD/MM/YYYY "
     "HH24:MI:SS') "
     "from s.pallet where id = 9",
     {"01/05/2024 10:00:00|2024-05-02 13:14:15"}},
    // DECODE takes the type of its first result and matches null to null.
    {"decode matches nulls",
     "select decode(null, null, 'n', 'x'), decode(1, null, 'n', 'x') from dual",
     {"n|x"}},
    {"decode takes the type of its first result",
     "select decode(p.id, 9, 'nove', p.id) from s.pallet p order by p.id",
     {"nove", "10", "123"}},
    {"decode stops at the first match",
     "select decode(2, 1, 'a', 2, 'b', 2, 'c', 'z') from dual",
     {"b"}},
    // NVL takes the type of its first argument: text '0', compared as text.
    {"nvl takes the type of its first argument",
     "select count(*) from s.box b where nvl(b.code, 0) = '0'",
     {"1"}},
    // SQLite: '007' = 7 is false.
    {"text compared with a number is converted",
     "select count(*) from dual where '007' = 7 and 7.0 = '7'",
     {"1"}},
    {"date plus days",
     "select to_date('01/05/2024','DD/MM/YYYY') + 1.5 from dual",
     {"2024-05-02 12:00:00"}},
    // SQLite: trunc() of date text is NULL.
    {"trunc of a date and the end of its day",
     "select trunc(allocated), trunc(allocated) + 0.99999 from s.pallet where id = 9",
     {"2024-05-01 00:00:00|2024-05-01 23:59:59"}},
    {"between compares instants",
     "select id from s.box where made between to_date('01/05/2024','DD/MM/YYYY') and "
     "to_date('01/05/2024','DD/MM/YYYY')",
     {"1"}},
    // The double nearest to 10/24, not rounded to 15 digits first, so that the difference times
    // 24 is 10 again.
    {"date minus date is days",
     "select allocated - trunc(allocated), (allocated - trunc(allocated)) * 24 from s.pallet "
     "where id = 9",
     {"0.4166666666666667|10"}},
    // SQLite sorts NULLs first in ascending order.
    {"ascending order puts nulls last",
     "select chamber from s.pallet order by chamber",
     {"1", "2", ""}},
    {"descending order puts nulls first",
     "select chamber from s.pallet order by chamber desc",
     {"", "2", "1"}},
    {"text sorts by code point", "select to_char(id) from s.pallet order by 1", {"10", "123", "9"}},
    {"union all keeps duplicates", "select 1 from dual union all select 1 from dual", {"1", "1"}},
    // SQLite: 1 and 1.0 are one group already, but only with the same affinity.
    {"group by joins equal numbers",
     "select count(*) from (select 1 n from dual union all select 1.0 from dual) group by n",
     {"2"}},
    {"count ignores nulls", "select count(code), count(*) from s.box", {"3|4"}},
    {"analytic sum",
     "select id, sum(weight) over (partition by pallet) from s.box order by id",
     {"1|11.5", "2|11.5", "3|2.25", "4|1"}},
    // SQLite takes the first row of a scalar subquery; Oracle gives null without a row.
    {"scalar subquery without a row is null",
     "select nvl((select id from s.pallet where id = 1), -1) from dual",
     {"-1"}},
    {"correlated reference inside IN with union all",
     "select b.id from s.box b where b.pallet in (select id from s.pallet where chamber = 2 union "
     "all "
     "select b.pallet from dual where b.code = 'ABC') order by 1",
     {"3"}},
    {"inline view with its own order by",
     "select * from (select id from s.pallet order by id desc) where id > 9",
     {"123", "10"}},
    {"order by a column not selected",
     "select code from s.box where code is not null order by weight",
     {"X", "ABC", "007"}},
    // SQLite's UPPER maps ASCII only.
    {"upper maps every letter", "select upper('ação'), lower('ÇÃO') from dual", {"AÇÃO|ção"}},
    {"accented search words are not upper-cased by the lookup",
     "select count(*) from s.chamber where upper(name) like '%CâMARA%'",
     {"0"}},
    // SQLite's LIKE ignores ASCII case.
    {"like is case-sensitive", "select count(*) from s.box where code like 'ab%'", {"0"}},
    {"like wildcards", "select code from s.box where code like '_0%'", {"007"}},
    {"substr counts from one and from the end",
     "select substr('abcdef', 2, 3), substr('abcdef', -2), substr('abc', 0, 1) from dual",
     {"bcd|ef|a"}},
    // SQLite: 0.1 + 0.2 is 0.30000000000000004.
    {"number arithmetic is decimal",
     "select 0.1 + 0.2, sum(weight) from dual, s.box",
     {"0.3|14.75"}},
    {"case expression",
     "select case when id > 9 then 'big' else 'small' end from s.pallet order by id",
     {"small", "big", "big"}},
    {"dual has one row", "select count(*) from dual", {"1"}},
    {"exists",
     "select id from s.pallet p where not exists (select 1 from s.box b where b.pallet = p.id)",
     {"123"}},
};

// Runs the whole table in one test. The trace adds the name of the case to a failure, and since
// neither EXPECT_EQ nor ADD_FAILURE ends the test, one run reports all the cases that differ.
TEST_F(Semantics, MatchesOracle) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(rows(*s, c.sql), c.expected) << c.sql;
        } catch (const db::Error& e) {
            // Without this catch a statement the session rejects would end the loop and hide the
            // results of the cases after it.
            ADD_FAILURE() << c.sql << "\n" << e.what();
        }
    }
}

TEST_F(Semantics, ColumnNamesComeBackAsOracleNamesThem) {
    // The four columns cover the naming rules: a plain column and an unquoted alias come back in
    // capitals, a quoted alias keeps its own letters, and an expression without an alias is named
    // by its text in capitals. The names are read before any row is fetched.
    auto cursor = s->query(
        "select p.id, p.id p_usuario, p.id \"Código\", count(*) from s.pallet p group by p.id");
    std::vector<std::string> names;
    for (const auto& c : cursor->columns()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "P_USUARIO", "Código", "COUNT(*)"}));
}

TEST_F(Semantics, UnionTakesColumnNamesFromTheFirstBranch) {
    auto cursor = s->query("select 1 certo from dual union all select 2 errado from dual");
    EXPECT_EQ(cursor->columns().at(0).name, "CERTO");
}

// The user name is set in small letters and must come back in capitals. The clock is read once
// before the offset is set and once after, through SQL: three hours back is 3 / 24 = 0.125 of a
// day. The tolerance of 0.001 day, about 86 seconds, leaves room for the time between the two
// readings.
TEST_F(Semantics, UserAndSysdateAreTheSessionsOwn) {
    s->setUser("operador");
    EXPECT_EQ(dbtest::scalar(*s, "select user from dual"), "OPERADOR");
    const db::DateTime before = s->sysdate();
    s->setClockOffset(std::chrono::hours(-3));
    auto shifted = db::DateTime::parse(dbtest::scalar(*s, "select sysdate from dual"));
    ASSERT_TRUE(shifted);
    EXPECT_NEAR(before.days() - shifted->days(), 0.125, 0.001);
}

// TO_NUMBER's L is the session's NLS_CURRENCY, of any length; $ stays the dollar.
TEST_F(Semantics, CurrencyElementIsTheSessionsNlsCurrency) {
    // With no currency set by the test, L accepts the dollar sign.
    EXPECT_EQ(dbtest::scalar(*s, "select to_number('$12', 'L99') from dual"), "12");
    s->nls().currency = "R$";
    // The two-character currency stands after the minus sign; G matches the comma and D the point,
    // which leaves -1234.5.
    EXPECT_EQ(dbtest::scalar(*s, "select to_number('-R$1,234.5', 'L9G999D9') from dual"),
              "-1234.5");
    EXPECT_EQ(dbtest::scalar(*s, "select to_number('$12', '$99') from dual"), "12");
    // The same text gave 12 above, before the currency changed, so the result has to follow the
    // setting in force now and not the one at the first run. The row is fetched inside the check
    // because the error may come from either the query or the fetch.
    EXPECT_THROW(s->query("select to_number('$12', 'L99') from dual")->next(), db::Error);
}

TEST_F(Semantics, DatesComeBackAsDates) {
    auto cursor = s->query("select allocated, trunc(allocated) + 1 from s.pallet where id = 9");
    ASSERT_TRUE(cursor->next());
    // SQLite has no date type of its own, so the kind shows that the session marks the column as a
    // date instead of handing back its stored text.
    EXPECT_EQ(cursor->value(0).kind(), db::Value::Kind::Date);
    EXPECT_EQ(cursor->value(1).asDate().canonical(), "2024-05-02 00:00:00");
}

TEST_F(Semantics, DeleteWithoutFromAndInsertConvertingText) {
    // One column per type, so that each insert below binds text or a number to a column and shows
    // what is stored.
    s->executeNative(
        R"(CREATE TABLE "s.list"(chave INTEGER, numero REAL, data DATE, caracter TEXT))");
    s->execute("INSERT INTO s.list (chave, numero) VALUES (:k, :v)", {{"k", 4}, {"v", "12.5"}});
    // The text is read with the day first, so it becomes 2 May and is stored with a time of
    // midnight.
    s->execute("INSERT INTO s.list (chave, data) VALUES (:k, :v)", {{"k", 4}, {"v", "02/05/2024"}});
    s->execute("INSERT INTO s.list (chave, caracter) VALUES (:k, :v)", {{"k", 5}, {"v", "x"}});
    // Ascending order puts the null numero last, so the row with 12.5 comes before the row that
    // has only a date.
    EXPECT_EQ(rows(*s, "select numero, data from s.list where chave = 4 order by numero"),
              (std::vector<std::string>{"12.5|", "|2024-05-02 00:00:00"}));
    // The returned count is the rows deleted: both with key 4. The row with key 5 stays, hence the
    // count of 1 after it.
    EXPECT_EQ(s->execute("DELETE s.list WHERE chave = :k", {{"k", 4}}), 2);
    EXPECT_EQ(dbtest::scalar(*s, "select count(*) from s.list"), "1");
}

// Three runs with a floating-point id share one translation; the same text with a text id needs a
// second, so four runs add 2. The counter is compared as a difference because the session may have
// translated statements before this point.
TEST_F(Semantics, StatementsAreTranslatedOncePerTextAndParameterTypes) {
    const std::size_t before = s->translationsCompiled();
    for (int i = 0; i < 3; ++i) rows(*s, "select id from s.pallet where id = :id", {{"id", 9.0}});
    rows(*s, "select id from s.pallet where id = :id", {{"id", "9"}});
    EXPECT_EQ(s->translationsCompiled() - before, 2u);
}

}  // namespace
