// A host session on a server of a primary and its standby, named together as libpq's several
// hosts, when its server goes: the statement running ends with an error rather than waiting, and
// the next run connects again, to the server that now takes its place, with the role and the
// session's settings it had, saying once where it is.
#include <optional>
#include <ostream>
#include <thread>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "server_test_support.h"
#include "standby_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace hostdb::postgres::test {
namespace {

using db::postgres::test::withDatabase;

constexpr const char* kRolePassword = "senha do papel";

// Long enough never to end by itself while the test waits: seven copies of the 39 messages.
const std::string kLongStatement = [] {
    std::string sql = "select count(*) from morva.mensagem_erro a";
    for (char alias = 'b'; alias <= 'g'; ++alias)
        sql += std::string(", morva.mensagem_erro ") + alias;
    return sql;
}();

std::unique_ptr<db::postgres::Connection> open(const std::string& uri) {
    return std::make_unique<db::postgres::Connection>(
        db::postgres::ConnectOptions{.conninfo = uri});
}

// A private pair whose primary holds a small demo plant with a role password, replayed.
class Failover : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!StandbyPair::fromEnvironment())
            GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
        pair = std::make_unique<StandbyPair>();
        if (pair->primary().empty()) GTEST_FAIL() << "no private pair";
        open(pair->primary())->exec("CREATE DATABASE plant TEMPLATE template0 ENCODING 'UTF8'");
        auto primary = open(withDatabase(pair->primary(), "plant"));
        DemoOptions options;
        options.caixas = 200;
        loadDemoDatabase(*primary, options);
        setRolePassword(*primary, "MORVA_USER", kRolePassword);
        pair->replay();
    }

    // A host session as a plant's host sets one up: the role enabled, its company current.
    std::unique_ptr<db::Session> hostSession(const std::string& path) {
        auto session = db::openServerSession({.path = path});
        session->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
        session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
        session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 3}});
        return session;
    }

    static std::string firstText(db::Session& session, const std::string& sql) {
        auto rows = session.query(sql);
        return rows->next() ? rows->value(0).asText() : "";
    }

    std::unique_ptr<StandbyPair> pair;
};

TEST_F(Failover, ARunWhenThePrimaryStopsEndsWithAnErrorAndTheNextIsOnThePromotedStandby) {
    auto session = hostSession(pair->bothServers("plant", "primary", "read-write"));
    ASSERT_EQ(session->server()->reachedServer(),
              pair->folder() + ":" + StandbyPair::port(pair->primary()));
    EXPECT_FALSE(session->reconnectIfLost()) << "nothing changed yet";

    std::optional<db::Error> failure;
    std::thread run([&] {
        try {
            auto rows = session->query(kLongStatement);
            rows->next();
        } catch (const db::Error& e) {
            failure = e;
        }
    });
    awaitActiveStatements(withDatabase(pair->primary(), "plant"), 1);
    ASSERT_TRUE(pair->run("halt", "primary"));
    run.join();
    ASSERT_TRUE(failure) << "the statement of a stopped server must fail";
    EXPECT_EQ(failure->code(), 3113) << failure->what();
    EXPECT_NE(std::string(failure->what()).find(StandbyPair::port(pair->primary())),
              std::string::npos)
        << "names the server: " << failure->what();

    // No server takes writes until the standby is promoted: the run says so and changes nothing.
    EXPECT_THROW(session->reconnectIfLost(), db::Error);
    ASSERT_TRUE(pair->run("promote"));
    const auto place = session->reconnectIfLost();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->server, pair->folder() + ":" + StandbyPair::port(pair->standby()));
    EXPECT_FALSE(place->standby);
    EXPECT_FALSE(session->reconnectIfLost()) << "said once";

    // The same session on its new server: the role, the company and the settings it had.
    EXPECT_EQ(scalar(*session->server(), "SELECT current_user").asText(), kServerRole);
    EXPECT_EQ(firstText(*session, "SELECT TO_CHAR(MORVA.PKG_MORVA.GET_EMPRESA) FROM DUAL"), "3");
    EXPECT_EQ(firstText(*session, "SELECT TO_CHAR(COUNT(*)) FROM MORVA_PCP.LOTE_ENTRADA"), "200");
    EXPECT_EQ(firstText(*session, "SELECT TO_CHAR(TO_DATE('2024-06-01', 'YYYY-MM-DD')) FROM DUAL"),
              "01/06/2024");
}

// After a failover, the role's password the session kept is refused by the new server (it was
// changed on the primary meanwhile): one run ends with the server's error and the password is
// forgotten, so the later runs count no failure against the login (which would lock it out) and
// fail with the same error, until the role is enabled again with its new password.
TEST_F(Failover, ARoleRestoreTheServerRefusesFailsOnceWithoutLockingTheLoginOut) {
    auto session = hostSession(pair->bothServers("plant", "primary", "read-write"));
    {
        auto primary = open(withDatabase(pair->primary(), "plant"));
        primary->exec("UPDATE morva.protecao_papel SET atraso_segundos = 0");
        setRolePassword(*primary, "MORVA_USER", "nova senha do papel");
    }
    pair->replay();
    ASSERT_TRUE(pair->run("halt", "primary"));
    ASSERT_TRUE(pair->run("promote"));

    for (int run = 0; run < 7; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        try {
            session->reconnectIfLost();
            ADD_FAILURE() << "the role was restored with a password the server refuses";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 1979) << e.what();
            EXPECT_NE(std::string(e.what()).find("enabled again"), std::string::npos) << e.what();
        }
    }
    auto promoted = open(withDatabase(pair->standby(), "plant"));
    const auto login =
        scalar(*promoted, "SELECT oid FROM pg_roles WHERE rolname = session_user").asText();
    EXPECT_EQ(
        scalar(*promoted, "SELECT last_value % 1000 FROM morva.falhas_papel_" + login).asInteger(),
        1)
        << "failures counted against the login";

    // The role enabled again, by its new password: the next run is on the promoted server with the
    // settings the session had, said once.
    session->execute(db::setRoleStatement("MORVA_USER", "nova senha do papel"));
    const auto place = session->reconnectIfLost();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->server, pair->folder() + ":" + StandbyPair::port(pair->standby()));
    EXPECT_FALSE(session->reconnectIfLost()) << "said once";
    EXPECT_EQ(scalar(*session->server(), "SELECT current_user").asText(), kServerRole);
    EXPECT_EQ(firstText(*session, "SELECT TO_CHAR(MORVA.PKG_MORVA.GET_EMPRESA) FROM DUAL"), "3");
}

// A session that reads on the standby ("standby first, prefer-standby") when the standby goes
// away or is promoted: the next run is on the server that takes writes, with its private rows
// back on the server.
struct StandbyLoss {
    const char* name;
    bool onPromotedStandby;  // promoted (the session stays on it), or stopped (to the primary)
};

// The test's name in CTest's list shows the case, not the bytes of its pointer.
void PrintTo(const StandbyLoss& loss, std::ostream* out) {
    *out << loss.name;
}

class StandbyFailover : public Failover, public ::testing::WithParamInterface<StandbyLoss> {};

TEST_P(StandbyFailover, TheNextRunIsOnTheServerThatTakesWritesWithTheSameRoleAndSettings) {
    auto session = hostSession(pair->bothServers("plant", "standby", "prefer-standby"));
    ASSERT_TRUE(session->readOnly());
    ASSERT_EQ(session->server()->reachedServer(),
              pair->folder() + ":" + StandbyPair::port(pair->standby()));

    if (GetParam().onPromotedStandby)
        ASSERT_TRUE(pair->run("promote"));
    else
        ASSERT_TRUE(pair->run("halt", "standby"));
    const auto place = session->reconnectIfLost();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->server, pair->folder() + ":" +
                                 StandbyPair::port(GetParam().onPromotedStandby ? pair->standby()
                                                                                : pair->primary()));
    EXPECT_FALSE(place->standby);
    EXPECT_FALSE(session->reconnectIfLost()) << "said once";

    EXPECT_FALSE(session->readOnly());
    EXPECT_EQ(scalar(*session->server(), "SELECT current_user").asText(), kServerRole);
    EXPECT_EQ(firstText(*session, "SELECT TO_CHAR(MORVA.PKG_MORVA.GET_EMPRESA) FROM DUAL"), "3");
    // The key table's rows are the server's again.
    session->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 7)");
    EXPECT_EQ(scalar(*session->server(), "SELECT count(*) FROM morva.clausula_in").asInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(Loss, StandbyFailover,
                         ::testing::Values(StandbyLoss{"StandbyStopped", false},
                                           StandbyLoss{"StandbyPromoted", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostdb::postgres::test
