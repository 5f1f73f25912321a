// The query contract over a real host database: alias, parameter rules, fields, rows
// (session/, DESIGN section 4).
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <stdexcept>

#include "session/database.h"
#include "session/query.h"
#include "tests/session/host_database.h"

namespace {

// Runs session::Query against a real database file, from finding the connection by alias through
// binding parameters to reading fields and walking rows. SetUp lends the host's session to a
// Database registered under an alias, and queries built without an alias run on it too. The host
// keeps ownership of the session, so database is declared after host and is destroyed while the
// session still exists. A new pair is made for each test, so rows and registrations do not carry
// over.
class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override { database.adopt(&host.session()); }

    testing_support::HostDatabase host;
    session::Database database{QStringLiteral("Data_Base")};
};

TEST_F(QueryTest, TheAliasIsFoundWithoutRegardToCase) {
    // Column names follow the same rule: the statement calls the column "um" and the field is
    // asked for as "UM".
    for (const char* alias : {"Data_Base", "data_base", "DATA_BASE"}) {
        session::Query q(QString::fromLatin1(alias));
        q.addLine(QStringLiteral("select 1 um from dual"));
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("UM")).asInteger(), 1) << alias;
    }
    // Building the query and adding lines under an unknown alias must not throw, since the lookup
    // is expected to fail in open().
    session::Query unknown(QStringLiteral("Outra_Base"));
    unknown.addLine(QStringLiteral("select 1 from dual"));
    EXPECT_THROW(unknown.open(), std::runtime_error);
}

TEST_F(QueryTest, ANameUsedThreeTimesIsOneParameterSetOnce) {
    session::Query q;
    q.addLine(QStringLiteral("select :codigo_empresa a, :CODIGO_EMPRESA b,"));
    q.addLine(QStringLiteral("       :Codigo_Empresa c from dual"));
    // One call must serve the three spellings. Were they separate parameters, two would be left
    // without a value and open() would throw.
    q.setFloat(QStringLiteral("codigo_empresa"), 7);
    q.open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(q.field(i).asFloat(), 7.0) << i;
}

// Where a parameter name ends: the name that must be set, and the statement around it.
TEST_F(QueryTest, ParameterNamesEndWhereTheRulesSay) {
    struct Case {
        const char* statement;
        const char* name;
    };
    // A closing parenthesis, a comma, a space and the end of the text each end a name. A tab does
    // not, so the fourth name is "nome" plus the tab. A name in double quotes runs to the closing
    // quote, spaces included, and is set without the quotes.
    for (const Case& c : {Case{"select abs(:id_pallet) x from dual", "id_pallet"},
                          Case{"select :id_pallet, 1 from dual", "id_pallet"},
                          Case{"select 1 x from dual where 1 = :id_pallet", "id_pallet"},
                          Case{"select :nome\t x from dual", "nome\t"},
                          Case{"select :\"Nome Longo\" x from dual", "Nome Longo"}}) {
        SCOPED_TRACE(c.statement);
        session::Query q;
        q.addLine(QString::fromUtf8(c.statement));
        // The value goes to the expected name. If the statement were split differently, the name
        // it really holds would stay unset and open() would throw.
        q.setInteger(QString::fromUtf8(c.name), 1);
        EXPECT_NO_THROW(q.open());
    }
}

TEST_F(QueryTest, AParameterLeftWithoutAValueIsAnErrorNamingIt) {
    session::Query q;
    q.addLine(QStringLiteral("select :nome\t x from dual"));
    // The statement's parameter is "nome" followed by a tab, so this sets a different name and the
    // real one stays without a value.
    q.setText(QStringLiteral("nome"), QStringLiteral("sem tabulação"));
    try {
        q.open();
        FAIL() << "opened";
    } catch (const std::exception& e) {
        // The name is looked for in upper case although the statement writes it in lower case.
        EXPECT_NE(std::string(e.what()).find("NOME"), std::string::npos) << e.what();
    }
}

TEST_F(QueryTest, QuotedTextIsNotSearchedForParameters) {
    session::Query q;
    // No value is set here, so open() would fail if either ":nao" or ":y" were taken for a
    // parameter.
    q.addLine(QStringLiteral("select ':nao' a, 'x:y' b from dual"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("a")).asText(), ":nao");
    EXPECT_EQ(q.field(QStringLiteral("B")).asText(), "x:y");
}

TEST_F(QueryTest, ValuesTravelWithTheirTypes) {
    session::Query q;
    // The last column adds a day to :d, which works only if the value arrives as a date: 9
    // November must come back as 10 November.
    q.addLine(QStringLiteral("select :t t, :i i, :f f, :d d, :dt dt, :d + 1 amanha from dual"));
    q.setText(QStringLiteral("t"), QStringLiteral("ação"));
    q.setInteger(QStringLiteral("i"), 42);
    q.setFloat(QStringLiteral("f"), 2.5);
    q.setDate(QStringLiteral("d"), QDate(2025, 11, 9));
    q.setDateTime(QStringLiteral("dt"), QDateTime(QDate(2025, 11, 9), QTime(14, 5, 3)));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("T")).asText(), "ação");
    EXPECT_EQ(q.field(QStringLiteral("I")).asVariant(), QVariant(42.0))
        << "numbers read as floating point";
    EXPECT_EQ(q.field(QStringLiteral("F")).asFloat(), 2.5);
    EXPECT_EQ(q.field(QStringLiteral("D")).asDateTime(),
              QDateTime(QDate(2025, 11, 9), QTime(0, 0), Qt::UTC));
    // The value was set as local time and is compared as UTC with the same clock digits, so a
    // shift between zones on the way in or out would fail here.
    EXPECT_EQ(q.field(QStringLiteral("DT")).asDateTime(),
              QDateTime(QDate(2025, 11, 9), QTime(14, 5, 3), Qt::UTC));
    EXPECT_EQ(q.field(QStringLiteral("AMANHA")).asDateTime().date(), QDate(2025, 11, 10));
}

TEST_F(QueryTest, AFloatThatIsNoFiniteNumberIsRefusedWithItsName) {
    session::Query q;
    q.addLine(QStringLiteral("select decode(:x, 0, 'Todos', :x) x from dual"));
    q.setFloat(QStringLiteral("x"), 7.0);
    // The refusal must come from setFloat() itself, before any statement is opened, and as
    // std::invalid_argument; another exception type would escape the catch and fail the test.
    for (double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            q.setFloat(QStringLiteral("x"), bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("x"), std::string::npos) << e.what();
        }
    }
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("X")).asText(), "7") << "the earlier value stays";
}

// A database date is a wall-clock reading: the half hour after midnight of a day whose midnight
// the local clock skipped (daylight saving began at 00:00 in São Paulo on 4 November 2018) reads
// back valid and as it was stored, and so does the midnight itself. As local times both would be
// invalid, and a box's date would print empty.
TEST_F(QueryTest, DatesReadBackAsStoredWhateverTheLocalDaylightSavingRules) {
    // TZ belongs to the whole process, so the old value is kept to be put back for the tests that
    // follow.
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    session::Query q;
    q.addLine(
        QStringLiteral("select to_date('04/11/2018 00:30:00', 'dd/mm/yyyy hh24:mi:ss') meia,"
                       " to_date('04/11/2018', 'dd/mm/yyyy') zero from dual"));
    q.open();
    // The fields are read while the São Paulo rules are still in force, because the conversion to
    // date and text is what is being tested. The checks wait until the zone is restored.
    const QDateTime halfPast = q.field(QStringLiteral("MEIA")).asDateTime();
    const QDateTime zero = q.field(QStringLiteral("ZERO")).asDateTime();
    const QString text = q.field(QStringLiteral("MEIA")).asText();
    // A null array means TZ was not set at all, so it is removed again and not set to an empty
    // text.
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    EXPECT_TRUE(halfPast.isValid());
    EXPECT_TRUE(zero.isValid());
    EXPECT_EQ(halfPast.time(), QTime(0, 30));
    EXPECT_EQ(zero.date(), QDate(2018, 11, 4));
    EXPECT_EQ(zero.time(), QTime(0, 0));
    EXPECT_TRUE(text.contains(QStringLiteral("00:30"))) << text.toStdString();
}

TEST_F(QueryTest, RowsAreWalkedAndAnEmptyResultReadsAsNull) {
    host.addEmpresa(1, QStringLiteral("Um"));
    host.addEmpresa(2, QStringLiteral("Dois"));
    session::Query q;
    q.addLine(
        QStringLiteral("select codigo_empresa, razao_social, logotipo from morva_fis.empresa"));
    q.addLine(QStringLiteral("where codigo_empresa >= :minimo order by codigo_empresa"));
    q.setInteger(QStringLiteral("minimo"), 1);
    q.open();
    EXPECT_FALSE(q.isEmpty());
    QStringList names;
    for (; !q.eof(); q.next()) names << q.field(1).asText();
    EXPECT_EQ(names, QStringList({"Um", "Dois"}));
    // The loop above left the query past its last row; first() must bring it back without a new
    // open().
    q.first();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("Razao_Social")).asText(), "Um");
    // Neither company was given a logo, so the column holds null.
    EXPECT_TRUE(q.field(QStringLiteral("logotipo")).isNull());

    // The same query is opened again with a new value and no close in between. Codes 1 and 2
    // exist, so a minimum of 3 matches no row.
    q.setInteger(QStringLiteral("minimo"), 3);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    // With no current row a known column gives null, an empty text or zero instead of an error. A
    // column name the statement does not have still throws, even on an empty result.
    EXPECT_TRUE(q.field(0).isNull());
    EXPECT_EQ(q.field(0).asText(), "");
    EXPECT_EQ(q.field(0).asInteger(), 0);
    EXPECT_FALSE(q.field(0).asVariant().isValid());
    EXPECT_THROW(q.field(QStringLiteral("nao_existe")), std::runtime_error);
}

// Walking the rows again from the first hands each out once, whatever their number: a single
// row walked to the end used to come back twice (the cursor started over past its end).
TEST_F(QueryTest, WalkingAgainFromTheFirstRowHandsEachRowOutOnce) {
    // The inner select gives 1, 2 and 3, and the condition keeps the first count of them: no row,
    // a single row, then several.
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        session::Query q;
        q.addLine(
            QStringLiteral("select n from (select 1 n from dual union all select 2 from dual"));
        q.addLine(QStringLiteral("union all select 3 from dual) where n <= :count"));
        q.setInteger(QStringLiteral("count"), count);
        q.open();
        // The first walk calls first() straight after open(), which must not lose a row. The later
        // walks start from past the end, where a repeated row would make seen larger than count.
        for (int walk = 0; walk < 3; ++walk) {
            q.first();
            int seen = 0;
            for (; !q.eof(); q.next()) ++seen;
            EXPECT_EQ(seen, count) << "walk " << walk;
        }
    }
}

TEST_F(QueryTest, ExecuteRunsAStatementForItsEffect) {
    session::Query q;
    q.addLine(QStringLiteral("insert into morva_fis.empresa (codigo_empresa, razao_social)"));
    q.addLine(QStringLiteral("values (:c, :n)"));
    // The code is bound as floating point both for the insert and for the select below, and must
    // match the stored 5 in each.
    q.setFloat(QStringLiteral("c"), 5);
    q.setText(QStringLiteral("n"), QStringLiteral("Cinco"));
    q.execute();
    // Only the text is replaced. The new statement uses :c without setting it again and no longer
    // mentions :n, whose leftover value must do no harm.
    q.setSql(
        {QStringLiteral("select razao_social from morva_fis.empresa where codigo_empresa = :c")});
    q.open();
    EXPECT_EQ(q.field(0).asText(), "Cinco") << "parameters keep their values across statements";
}

TEST_F(QueryTest, ClosingTheConnectionClosesItsOpenQueries) {
    session::Query q;
    q.addLine(QStringLiteral("select 1 from dual"));
    q.open();
    // Without this check the last expectation would also pass for a query that never became
    // active.
    ASSERT_TRUE(q.active());
    // The query outlives the connection here, so its destructor later runs on a query that has
    // already been closed.
    database.close();
    EXPECT_FALSE(q.active());
}

}  // namespace
