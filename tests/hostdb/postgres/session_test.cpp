// A host session on a real PostgreSQL server: a long statement cancelled by the session's progress
// handler (ORA-01013, the session usable after it), SYSDATE read from the server's clock in the
// server session's time zone, USER the server login, DDL of another session seen at once.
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
