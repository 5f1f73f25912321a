// A host session on a real PostgreSQL server: a long statement cancelled by the session's progress
// handler (ORA-01013, the session usable after it), SYSDATE read from the server's clock in the
// server session's time zone, USER the server login, a cursor read while other statements run,
// DDL of another session seen at once.
#include <chrono>
#include <ctime>

#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/unicode.h"
#include "server_test_support.h"

namespace hostdb::postgres::test {
namespace {

class ServerSession : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        session = openHostSession({.path = uri, .create = true});
    }
    db::Value one(const std::string& sql) {
        auto rows = session->query(sql);
        return rows->next() ? rows->value(0) : db::Value();
    }
    std::unique_ptr<db::Session> session;
};

TEST_F(ServerSession, TheProgressHandlerCancelsALongStatement) {
    // A thousand countries: their cross product three times over is a billion rows to count.
    session->server()->exec(
        "INSERT INTO morva_fis.pais SELECT g, g, 'País ' || g FROM generate_series(1, 1000) g");
    int calls = 0;
    session->setProgressHandler([&] { return ++calls != 5; });
    try {
        one("select count(*) from morva_fis.pais a, morva_fis.pais b, morva_fis.pais c");
        FAIL() << "counted to the end";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 1013) << e.what();
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(one("select count(*) from morva_fis.pais where codigo_pais <= 10"), db::Value(10));
    session->setProgressHandler(nullptr);
    EXPECT_EQ(one("select count(*) from morva_fis.pais"), db::Value(1000));
}

TEST_F(ServerSession, SysdateIsTheServersClockInItsTimeZone) {
    // Fourteen hours east of UTC on the server: the session reads the server's day and hour,
    // whatever the time zone of this process.
    session->server()->exec("SET TimeZone = 'Etc/GMT-14'");
    const auto serverNow = [&] {
        return session->server()
            ->exec("SELECT date_trunc('second', localtimestamp)")
            .value(0, 0)
            .asDate();
    };
    const db::DateTime before = serverNow();
    const db::DateTime sysdate = one("select sysdate from dual").asDate();
    const db::DateTime after = serverNow();
    EXPECT_LE(before.canonical(), sysdate.canonical());
    EXPECT_GE(after.canonical(), sysdate.canonical());
    EXPECT_EQ(session->sysdate().day, sysdate.day);
    // The session's clock offset still shifts it (a server clock simulated hours away).
    session->setClockOffset(std::chrono::hours(-24 * 400));
    EXPECT_LT(one("select sysdate from dual").asDate().year, sysdate.year);
}

TEST_F(ServerSession, UserIsTheServerLogin) {
    const std::string login = createLoginUser("Senha-de-Teste-1");
    auto asLogin = openHostSession({.path = userUri(login, "Senha-de-Teste-1")});
    const std::string upper = db::upperAscii(login);
    auto rows = asLogin->query("select user from dual");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value(upper));
    EXPECT_EQ(asLogin->user(), upper);
    EXPECT_EQ(one("select user from dual"), db::Value("POSTGRES"));
}

TEST_F(ServerSession, ACursorKeepsItsRowsWhileTheSessionRunsOtherStatements) {
    session->server()->exec(
        "INSERT INTO morva_fis.pais SELECT g, g, 'País ' || g FROM generate_series(1, 5000) g");
    // A lookup's grid has read its first screen of a large result...
    auto lookup = session->query("select codigo_pais from morva_fis.pais order by codigo_pais");
    int next = 1;
    for (; next <= 200; ++next) {
        ASSERT_TRUE(lookup->next());
        ASSERT_EQ(lookup->value(0), db::Value(next));
    }
    // ... when a run writes the key table, reads it back and opens its own statement.
    session->execute("delete morva.clausula_in where chave = 4");
    session->execute("insert into morva.clausula_in (chave, numero) values (4, 0)");
    EXPECT_EQ(one("select count(*) from morva.clausula_in where chave = 4"), db::Value(1));
    auto report = session->query("select codigo_pais from morva_fis.pais where codigo_pais > 4990");
    // Both read on, in turns; the lookup's rows are all there, in order.
    int reported = 0;
    while (report->next()) {
        ++reported;
        ASSERT_TRUE(lookup->next());
        ASSERT_EQ(lookup->value(0), db::Value(next++));
    }
    EXPECT_EQ(reported, 10);
    while (lookup->next()) ASSERT_EQ(lookup->value(0), db::Value(next++));
    EXPECT_EQ(next, 5001);
}

TEST_F(ServerSession, DdlOfAnotherSessionIsSeenByTheNextStatement) {
    auto other = openHostSession({.path = uri});
    other->executeNative(
        "CREATE TABLE morva.ddl_visto (codigo text); INSERT INTO morva.ddl_visto VALUES ('7')");
    const db::Params seven{{"codigo", 7}};
    // Text compared with a number is converted to a number.
    EXPECT_EQ(one("select count(*) from morva.ddl_visto where codigo = 7"), db::Value(1));
    auto rows =
        session->query("select count(*) from morva.ddl_visto where codigo = :codigo", seven);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value(1));
    // The other session makes the column a number: this one compares numbers now (a comparison
    // translated for text would call a conversion of text the server has no more).
    other->executeNative(
        "ALTER TABLE morva.ddl_visto ALTER COLUMN codigo TYPE numeric USING codigo::numeric");
    rows = session->query("select count(*) from morva.ddl_visto where codigo = :codigo", seven);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value(1));
    // A table another session creates, and a column it adds, are found by the next statement.
    EXPECT_THROW(one("select count(*) from morva.ddl_novo"), db::Error);
    other->executeNative(
        "CREATE TABLE morva.ddl_novo (n numeric); INSERT INTO morva.ddl_novo "
        "VALUES (1), (2)");
    EXPECT_EQ(one("select count(*) from morva.ddl_novo"), db::Value(2));
    other->executeNative("ALTER TABLE morva.ddl_novo ADD COLUMN nome text DEFAULT 'x'");
    EXPECT_EQ(one("select max(nome) from morva.ddl_novo"), db::Value("x"));
}

}  // namespace
}  // namespace hostdb::postgres::test
