// The report window on a host session of a primary and its standby (libpq's several hosts,
// standby first): while the standby serves it, a run says nothing of the connection; once the
// standby is promoted, the next run connects again and says once, in a message, where it is now
// connected, and its preview comes as before.
#include <gtest/gtest.h>

#include <QApplication>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "platform/db/server.h"
#include "session/database.h"
#include "tests/hostdb/postgres/standby_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

using hostdb::postgres::test::StandbyPair;

// The pair's primary holding a demo plant, with the role's password when one is given, replayed.
void makePlant(const StandbyPair& pair, const std::string& rolePassword = {}) {
    db::postgres::Connection admin({.conninfo = pair.primary()});
    admin.exec("CREATE DATABASE plant TEMPLATE template0 ENCODING 'UTF8'");
    db::postgres::Connection plant(
        {.conninfo = db::postgres::test::withDatabase(pair.primary(), "plant")});
    hostdb::DemoOptions demo;
    demo.caixas = 300;
    demo.user = "POSTGRES";  // the login of the sessions below
    hostdb::postgres::loadDemoDatabase(plant, demo);
    if (!rolePassword.empty()) hostdb::postgres::setRolePassword(plant, "MORVA_USER", rolePassword);
    pair.replay();
}

TEST(StandbyWindow, AfterTheStandbyIsPromotedTheNextRunSaysOnceWhereItIsConnected) {
    if (!StandbyPair::fromEnvironment())
        GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
    StandbyPair pair;
    ASSERT_FALSE(pair.primary().empty());
    makePlant(pair);
    auto host =
        db::openServerSession({.path = pair.bothServers("plant", "standby", "prefer-standby")});
    host->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    host->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
    ASSERT_TRUE(host->readOnly()) << "on the standby";
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(host.get());

    ui::ScriptedMessages messages;
    TF_RPalletProducao window;
    window.show();
    PreviewWatcher previews(window);
    const auto run = [&] {
        window.B_Visualiza->click();
        QApplication::processEvents();
    };
    run();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(previews.seen.size(), 1u);

    ASSERT_TRUE(pair.run("promote"));
    run();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Information);
    EXPECT_EQ(messages.shown()[0].text.toStdString(),
              "A conexão com o servidor foi refeita: agora conectado a " + pair.folder() + ":" +
                  StandbyPair::port(pair.standby()) + ", o servidor principal.");
    EXPECT_EQ(previews.seen.size(), 2u);
    EXPECT_FALSE(host->readOnly()) << "its private rows are the server's again";

    run();
    EXPECT_EQ(messages.shown().size(), 1u) << "said once";
    EXPECT_EQ(previews.seen.size(), 3u);
}

// The role enabled on the standby by its password, which is then changed on the primary: once
// the standby is promoted, each run shows the server's refusal of the password the session kept,
// in an error message, and makes no preview (nothing runs without the role).
TEST(StandbyWindow, AfterAFailoverARefusedRolePasswordIsShownOnEachRun) {
    if (!StandbyPair::fromEnvironment())
        GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
    StandbyPair pair;
    ASSERT_FALSE(pair.primary().empty());
    makePlant(pair, "senha antiga");
    auto host =
        db::openServerSession({.path = pair.bothServers("plant", "standby", "prefer-standby")});
    host->execute(db::setRoleStatement("MORVA_USER", "senha antiga"));
    host->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    host->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
    ASSERT_TRUE(host->readOnly()) << "on the standby";
    {
        db::postgres::Connection plant(
            {.conninfo = db::postgres::test::withDatabase(pair.primary(), "plant")});
        plant.exec("UPDATE morva.protecao_papel SET atraso_segundos = 0");
        hostdb::postgres::setRolePassword(plant, "MORVA_USER", "senha nova");
    }
    pair.replay();
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(host.get());

    ui::ScriptedMessages messages;
    TF_RPalletProducao window;
    window.show();
    PreviewWatcher previews(window);
    const auto run = [&] {
        window.B_Visualiza->click();
        QApplication::processEvents();
    };
    run();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(previews.seen.size(), 1u);

    ASSERT_TRUE(pair.run("promote"));
    for (int i = 0; i < 3; ++i) run();
    ASSERT_EQ(messages.shown().size(), 3u);
    for (const auto& shown : messages.shown()) {
        EXPECT_EQ(shown.kind, ui::ShownMessage::Kind::Error);
        const std::string text = shown.text.toStdString();
        EXPECT_NE(text.find("ORA-01979"), std::string::npos) << text;
        EXPECT_NE(text.find("until it is enabled again"), std::string::npos) << text;
    }
    EXPECT_EQ(previews.seen.size(), 1u);
}

}  // namespace
}  // namespace pallet_test
