// Parameters: a colon and a name that runs up to a blank, comma, semicolon, closing parenthesis,
// line break or the end; quoted names; nothing inside quotes; case-insensitive; one name is one
// parameter; values always bound, never spliced into the text.
#include <gtest/gtest.h>

#include <limits>

#include "db_test_support.h"
#include "platform/db/syntax/lexer.h"

namespace {

std::vector<std::string> paramNames(const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& t : db::sql::tokenize(sql))
        if (t.kind == db::sql::Tok::Param) out.push_back(t.text);
    return out;
}

TEST(Parameters, NameRunsToTheNextDelimiter) {
    struct Case {
        const char* sql;
        std::vector<std::string> names;
    } cases[] = {
        {"select :id_pallet) from dual", {"id_pallet"}},
        {"select :a, :b; ", {"a", "b"}},
        {"select :a\n from dual", {"a"}},
        {"select :a\r\n from dual", {"a"}},
        {"select :a", {"a"}},
        {"select :a+1 from dual", {"a+1"}},    // operators belong to the name
        {"select :a\tx from dual", {"a\tx"}},  // so does a tab
        {"select :\"nome com espaço\" from dual", {"nome com espaço"}},
        {"select :'x' , :`y` from dual", {"x", "y"}},
        {"select ':nao', \":nem\" from dual", {}},  // nothing inside quotes
        {"select :1 from dual", {"1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(paramNames(c.sql), c.names) << c.sql;
}

class BoundParameters : public ::testing::Test {
  protected:
    void SetUp() override { s = db::Session::open({.path = file.path(), .create = true}); }
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

TEST_F(BoundParameters, OneNameIsOneParameterWhateverItsCase) {
    EXPECT_EQ(
        dbtest::scalar(*s, "select :Codigo_Empresa || :CODIGO_EMPRESA || :codigo_empresa from dual",
                       {{"codigo_empresa", 7.0}}),
        "777");
}

TEST_F(BoundParameters, AnUnboundParameterIsNamedInTheError) {
    try {
        dbtest::rows(*s, "select :a, :faltando from dual", {{"a", 1}});
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 1008);
        EXPECT_NE(std::string(e.what()).find("FALTANDO"), std::string::npos) << e.what();
    }
}

TEST_F(BoundParameters, AFloatBoundForANumberPrintsAsTheNumber) {
    EXPECT_EQ(dbtest::scalar(*s, "select decode(:id_pallet, 0, 'Todos', :id_pallet) from dual",
                             {{"id_pallet", 123.0}}),
              "123");
    EXPECT_EQ(dbtest::scalar(*s, "select decode(:id_pallet, 0, 'Todos', :id_pallet) from dual",
                             {{"id_pallet", 0.0}}),
              "Todos");
}

// The report header's own statement with a float that is no NUMBER: refused, never formatted.
TEST_F(BoundParameters, AFloatOutOfNumbersRangeIsRefusedAsOverflow) {
    for (double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        EXPECT_EQ(
            dbtest::errorCode(*s, "select decode(:x, 0, 'Todos', :x) from dual", {{"x", bad}}),
            1426)
            << bad;
        EXPECT_EQ(dbtest::errorCode(*s, "select :x + 1 from dual", {{"x", bad}}), 1426) << bad;
    }
}

TEST_F(BoundParameters, ValuesNeverChangeTheStatement) {
    const std::string hostile = "x' || (select 'injected' from dual) || '";
    EXPECT_EQ(dbtest::scalar(*s, "select :v from dual", {{"v", hostile}}), hostile);
    EXPECT_EQ(
        dbtest::scalar(*s, "select count(*) from dual where 'a' = :v", {{"v", "a' or '1'='1"}}),
        "0");
}

TEST_F(BoundParameters, TextBoundForANumberIsConverted) {
    EXPECT_EQ(dbtest::scalar(*s, "select 1 from dual where 12 = :v", {{"v", "12"}}), "1");
    EXPECT_EQ(dbtest::errorCode(*s, "select 1 from dual where 12 = :v", {{"v", "doze"}}), 1722);
}

TEST_F(BoundParameters, EmptyTextIsNull) {
    EXPECT_EQ(dbtest::scalar(*s, "select nvl(:v, 'nulo') from dual", {{"v", ""}}), "nulo");
}

TEST_F(BoundParameters, DatesBindAsDates) {
    db::DateTime d{2024, 5, 1, 13, 0, 0};
    EXPECT_EQ(
        dbtest::scalar(*s, "select to_char(trunc(:d) + 0.99999, 'DD/MM/YYYY HH24:MI:SS') from dual",
                       {{"d", d}}),
        "01/05/2024 23:59:59");
}

}  // namespace
