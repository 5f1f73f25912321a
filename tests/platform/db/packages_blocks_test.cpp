// Package routines registered by Oracle name: functions in expressions (with or without
// parentheses), procedures in anonymous blocks, SET ROLE handed to the registered checker.
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

class Packages : public ::testing::Test {
  protected:
    void SetUp() override {
        s = db::Session::open({.path = file.path(), .create = true});
        s->executeNative(R"(CREATE TABLE "s.log"(texto TEXT))");
        auto& reg = s->packages();
        reg.add({.name = "MORVA.PKG_MORVA.SET_EMPRESA",
                 .procedure = true,
                 .minArgs = 1,
                 .maxArgs = 1,
                 .body = [](db::Session& ses, std::span<const db::Value> a) {
                     ses.packageState()["EMPRESA"] = a[0];
                     return db::Value();
                 }});
        reg.add({.name = "MORVA.PKG_MORVA.GET_EMPRESA",
                 .result = db::OraType::Number,
                 .body = [](db::Session& ses, std::span<const db::Value>) {
                     auto it = ses.packageState().find("EMPRESA");
                     return it == ses.packageState().end() ? db::Value() : it->second;
                 }});
        reg.add({.name = "morva_pcp.pkg_parametros.FORMATA",
                 .result = db::OraType::Varchar2,
                 .minArgs = 3,
                 .maxArgs = 3,
                 .deterministic = true,
                 .body = [](db::Session&, std::span<const db::Value> a) {
                     return db::Value(dbtest::text(a[0]) + "/" + dbtest::text(a[1]) + "/" +
                                      dbtest::text(a[2]));
                 }});
        reg.add({.name = "PKG.KIND",
                 .result = db::OraType::Varchar2,
                 .minArgs = 1,
                 .maxArgs = 1,
                 .body = [](db::Session&, std::span<const db::Value> a) {
                     return db::Value(a[0].kind() == db::Value::Kind::Date ? "date" : "other");
                 }});
        reg.add({.name = "PKG.TEXTO",  // no declared result type
                 .body = [](db::Session&, std::span<const db::Value>) {
                     return db::Value("2024-01-05 00:00:00");
                 }});
        reg.add({.name = "PKG.FALHA",
                 .procedure = true,
                 .body = [](db::Session&, std::span<const db::Value>) -> db::Value {
                     throw db::Error(20001, "CTB_ONLINE: falha contabil");
                 }});
    }
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

TEST_F(Packages, FunctionsWithAndWithoutParentheses) {
    s->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 3.0}});
    EXPECT_EQ(dbtest::scalar(*s, "select MORVA.PKG_MORVA.Get_Empresa EMPRESA from dual"), "3");
    EXPECT_EQ(dbtest::scalar(*s,
                             "select morva_pcp.pkg_parametros.FORMATA(1, 'a', "
                             "to_date('01/05/2024','DD/MM/YYYY')) from dual"),
              "1/a/2024-05-01 00:00:00");
}

// A routine receives a DATE as a date and text as text, however much the text looks like a date.
TEST_F(Packages, ArgumentsKeepTheirOracleTypesWhateverTheirShape) {
    const struct {
        const char* argument;
        const char* kind;
    } cases[] = {
        {"date '2024-05-01'", "date"},
        {"sysdate", "date"},
        {"'2024-05-01 00:00:00'", "other"},
        {"'2024-05-01'", "other"},
        {"to_char(sysdate, 'YYYY-MM-DD HH24:MI:SS')", "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dbtest::scalar(*s, std::string("select pkg.kind(") + c.argument + ") from dual"),
                  c.kind)
            << c.argument;
}

// Text reads back as text however much it looks like a date: only what is typed DATE reads as a
// date (a stored VARCHAR2, a bind, a routine of no declared type).
TEST_F(Packages, TextThatLooksLikeADateReadsBackAsText) {
    s->execute("INSERT INTO S.LOG (TEXTO) VALUES ('2024-01-05 00:00:00')");
    const db::Value text("2024-01-05 00:00:00");
    const struct {
        const char* sql;
        db::Value expected;
    } cases[] = {
        {"select texto from s.log", text},
        {"select nvl(texto, 'x') from s.log", text},
        {"select :t from dual", text},
        {"select pkg.texto from dual", text},
        {"select to_date(texto, 'YYYY-MM-DD HH24:MI:SS') from s.log",
         db::Value(db::DateTime{2024, 1, 5})},
        {"select date '2024-01-05' from dual", db::Value(db::DateTime{2024, 1, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto cursor = s->query(c.sql, {{"t", text}});
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0), c.expected);
    }
}

TEST_F(Packages, BlocksRunCallsAndDmlInOrderAndAtomically) {
    s->execute(
        "BEGIN  MORVA.PKG_MORVA.SET_EMPRESA(2);  INSERT INTO s.log (texto) VALUES ('a');  DELETE "
        "s.log WHERE texto = 'b'; END;");
    EXPECT_EQ(dbtest::scalar(*s, "select count(*) from s.log"), "1");
    EXPECT_EQ(
        dbtest::errorCode(*s, "BEGIN INSERT INTO s.log (texto) VALUES ('c'); PKG.FALHA; END;"),
        20001);
    EXPECT_EQ(dbtest::scalar(*s, "select count(*) from s.log"), "1");  // the insert was undone
}

TEST_F(Packages, SetRoleGoesToTheChecker) {
    std::string seen;
    s->packages().setRoleChecker(
        [&](db::Session& ses, const std::string& role, const std::string& password) {
            seen = role + ":" + password;
            if (password != "Segredo")
                throw db::Error(1979, "missing or invalid password for role '" + role + "'");
            ses.enabledRoles().insert(role);
        });
    EXPECT_EQ(dbtest::errorCode(*s, "SET ROLE MORVA_USER IDENTIFIED BY errada"), 1979);
    EXPECT_TRUE(s->enabledRoles().empty());
    s->execute("SET ROLE MORVA_USER IDENTIFIED BY \"Segredo\"");
    EXPECT_EQ(seen, "MORVA_USER:Segredo");
    EXPECT_EQ(s->enabledRoles().count("MORVA_USER"), 1u);
}

TEST_F(Packages, WrongArgumentCountsAndUnknownRoutines) {
    EXPECT_EQ(dbtest::errorCode(*s, "BEGIN MORVA.PKG_MORVA.SET_EMPRESA; END;"), 6550);
    EXPECT_EQ(dbtest::errorCode(*s, "select morva.pkg_morva.nada from dual"), 904);
}

}  // namespace
