// The report window on a host session of a primary and its standby (libpq's several hosts,
// standby first): while the standby serves it, a run says nothing of the connection; once the
// standby is promoted, the next run connects again and says once, in a message, where it is now
// connected, and its preview comes as before.
#include <gtest/gtest.h>

#include <QApplication>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "platform/db/server.h"
#include "session/database.h"
#include "tests/hostdb/postgres/standby_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

using hostdb::postgres::test::StandbyPair;

TEST(StandbyWindow, AfterTheStandbyIsPromotedTheNextRunSaysOnceWhereItIsConnected) {
    if (!StandbyPair::fromEnvironment())
        GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
    StandbyPair pair;
    ASSERT_FALSE(pair.primary().empty());
    {
        db::postgres::Connection admin({.conninfo = pair.primary()});
        admin.exec("CREATE DATABASE plant TEMPLATE template0 ENCODING 'UTF8'");
        db::postgres::Connection plant(
            {.conninfo = db::postgres::test::withDatabase(pair.primary(), "plant")});
        hostdb::DemoOptions demo;
        demo.caixas = 300;
        demo.user = "POSTGRES";  // the login of the session below
        hostdb::postgres::loadDemoDatabase(plant, demo);
    }
    pair.replay();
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

}  // namespace
}  // namespace pallet_test
