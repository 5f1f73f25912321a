// The report window on a host session of a primary and its standby (libpq's several hosts,
// standby first): while the standby serves it, nothing is said of the connection; once the
// standby is promoted or stops, the next thing the user does that reads the database (a run, a
// criterion's lookup, a code's description) connects again and says once, in a message, where
// it is now connected, with the role the session had. A statement running when its server stops
// ends with ORA-03113 instead of waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "session/database.h"
#include "session/routines.h"
#include "tests/hostdb/postgres/standby_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

using hostdb::postgres::test::StandbyPair;

constexpr const char* kRolePassword = "senha do papel";

// A private pair whose primary holds a demo plant with a role password, replayed; the library's
// connection adopts a host session with the role enabled and its company current.
class StandbyWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!StandbyPair::fromEnvironment())
            GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
        pair = std::make_unique<StandbyPair>();
        ASSERT_FALSE(pair->primary().empty());
        db::postgres::Connection admin({.conninfo = pair->primary()});
        admin.exec("CREATE DATABASE plant TEMPLATE template0 ENCODING 'UTF8'");
        db::postgres::Connection plant(
            {.conninfo = db::postgres::test::withDatabase(pair->primary(), "plant")});
        hostdb::DemoOptions demo;
        demo.caixas = 300;
        demo.user = "POSTGRES";  // the login of the session below
        hostdb::postgres::loadDemoDatabase(plant, demo);
        hostdb::postgres::setRolePassword(plant, "MORVA_USER", kRolePassword);
        pair->replay();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    }
    void TearDown() override {
        delete std::exchange(F_PesquisaGlobal5, nullptr);
        window.reset();
        dataBase.close();
        host.reset();
        pair.reset();
    }

    // The host session on both servers, `first` first, and the report window over it.
    void openWindow(const std::string& first, const std::string& targetSessionAttrs) {
        host =
            db::openServerSession({.path = pair->bothServers("plant", first, targetSessionAttrs)});
        host->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
        host->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
        host->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
        dataBase.adopt(host.get());
        role = currentUser();
        window = std::make_unique<TF_RPalletProducao>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::string currentUser() const {
        return host->server()->exec("SELECT current_user").text(0, 0);
    }
    // The sentence of a connection made again to `server` ("primary" or "standby"), a primary.
    std::string reconnectedTo(const std::string& uri) const {
        return "A conexão com o servidor foi refeita: agora conectado a " + pair->folder() + ":" +
               StandbyPair::port(uri) + ", o servidor principal.";
    }

    // The codes the chamber lookup lists, pressing its button with the criterion ticked.
    QStringList chamberLookup() {
        if (!window->cbCamara->isChecked()) window->cbCamara->click();
        QStringList listed;
        QTimer::singleShot(0, F_PesquisaGlobal5, [&] {
            TF_PesquisaGlobal5& dialog = *F_PesquisaGlobal5;
            if (!dialog.isVisible()) return;
            const QAbstractItemModel& rows = *dialog.DBGrid1->model();
            for (int row = 0; row < rows.rowCount(); ++row)
                listed << rows.index(row, 0).data().toString();
            dialog.reject();
        });
        window->psqCamara->click();
        QApplication::processEvents();
        return listed;
    }
    // The description the criteria panel shows for the chamber typed, leaving the field.
    QString chamberDescription(const QString& code) {
        // The lookup dialog took the activation; the field's exit rule answers in the window.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (!window->cbCamara->isChecked()) window->cbCamara->click();
        window->nedtCamara->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        window->nedtCamara->selectAll();
        window->nedtCamara->del();
        QTest::keyClicks(window->nedtCamara, code);
        QTest::keyClick(window->nedtCamara, Qt::Key_Tab);
        QApplication::processEvents();
        return window->lblCamara->text();
    }

    std::unique_ptr<StandbyPair> pair;
    std::unique_ptr<db::Session> host;
    session::Database dataBase{QStringLiteral("Data_Base")};
    std::string role;
    ui::ScriptedMessages messages;
    std::unique_ptr<TF_RPalletProducao> window;
};

TEST_F(StandbyWindowTest, AfterTheStandbyIsPromotedTheNextRunSaysOnceWhereItIsConnected) {
    openWindow("standby", "prefer-standby");
    ASSERT_TRUE(host->readOnly()) << "on the standby";
    PreviewWatcher previews(*window);
    const auto run = [&] {
        window->B_Visualiza->click();
        QApplication::processEvents();
    };
    run();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(previews.seen.size(), 1u);

    ASSERT_TRUE(pair->run("promote"));
    run();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Information);
    EXPECT_EQ(messages.shown()[0].text.toStdString(), reconnectedTo(pair->standby()));
    EXPECT_EQ(previews.seen.size(), 2u);
    EXPECT_FALSE(host->readOnly()) << "its private rows are the server's again";

    run();
    EXPECT_EQ(messages.shown().size(), 1u) << "said once";
    EXPECT_EQ(previews.seen.size(), 3u);
}

// The role enabled on the standby by its password, which is then changed on the primary: once
// the standby is promoted, each run shows the server's refusal of the password the session kept,
// in an error message, and makes no preview (nothing runs without the role).
TEST_F(StandbyWindowTest, AfterAFailoverARefusedRolePasswordIsShownOnEachRun) {
    openWindow("standby", "prefer-standby");
    ASSERT_TRUE(host->readOnly()) << "on the standby";
    {
        db::postgres::Connection plant(
            {.conninfo = db::postgres::test::withDatabase(pair->primary(), "plant")});
        plant.exec("UPDATE morva.protecao_papel SET atraso_segundos = 0");
        hostdb::postgres::setRolePassword(plant, "MORVA_USER", "senha nova");
    }
    pair->replay();
    PreviewWatcher previews(*window);
    const auto run = [&] {
        window->B_Visualiza->click();
        QApplication::processEvents();
    };
    run();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(previews.seen.size(), 1u);

    ASSERT_TRUE(pair->run("promote"));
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

// What the user does first after the standby goes: a lookup or a code's description, each of
// which is the first statement on the new connection.
struct Loss {
    const char* name;
    bool promoted;          // the standby promoted (the session stays on it), or stopped
    bool descriptionFirst;  // a code's description first, then a lookup; or the reverse
};

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

class StandbyLossWindowTest : public StandbyWindowTest,
                              public ::testing::WithParamInterface<Loss> {};

TEST_P(StandbyLossWindowTest, TheFirstLookupOrDescriptionReadsOnTheNewServerAndSaysItOnce) {
    openWindow("standby", "prefer-standby");
    ASSERT_TRUE(host->readOnly()) << "on the standby";
    const QStringList chambers = chamberLookup();
    ASSERT_FALSE(chambers.isEmpty());
    const QString description = chamberDescription(chambers.front());
    ASSERT_NE(description, QStringLiteral("<Todas>"));
    ASSERT_EQ(chamberDescription(QStringLiteral("0")), QStringLiteral("<Todas>"));
    ASSERT_TRUE(messages.shown().empty());

    if (GetParam().promoted)
        ASSERT_TRUE(pair->run("promote"));
    else
        ASSERT_TRUE(pair->run("halt", "standby"));
    const std::string now = reconnectedTo(GetParam().promoted ? pair->standby() : pair->primary());
    if (GetParam().descriptionFirst) {
        EXPECT_EQ(chamberDescription(chambers.front()), description);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(chamberLookup(), chambers);
    } else {
        EXPECT_EQ(chamberLookup(), chambers);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(chamberDescription(chambers.front()), description);
    }
    EXPECT_EQ(messages.shown().size(), 1u) << "said once";
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Information);
    EXPECT_EQ(messages.shown()[0].text.toStdString(), now);
    EXPECT_FALSE(host->readOnly()) << "on the server that takes writes";
    EXPECT_EQ(currentUser(), role) << "with the role it had";
}

INSTANTIATE_TEST_SUITE_P(Loss, StandbyLossWindowTest,
                         ::testing::Values(Loss{"PromotedThenLookup", true, false},
                                           Loss{"PromotedThenDescription", true, true},
                                           Loss{"StoppedThenLookup", false, false},
                                           Loss{"StoppedThenDescription", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check costs no round trip where a statement runs inside a user's action or beside a query
// still reading its rows (a lookup's grid fetching more): after a promotion, the key rows an
// action wrote on the standby are still there for its next statement, and the reading query
// goes on; the first statement of its own after them connects again and says so.
TEST_F(StandbyWindowTest, NoCheckInsideAnActionOrBesideAQueryStillReading) {
    openWindow("standby", "prefer-standby");
    session::Query reading;
    reading.setSql({QStringLiteral("select codigo_camara from morva_mat.camara order by 1")});
    reading.open();
    ASSERT_FALSE(reading.eof());
    const QString first = reading.field(0).asText();
    {
        const session::Database::Action action(&dataBase);
        session::GravaClausulaIn(4, 7.0);  // held by the session on the standby
        ASSERT_TRUE(pair->run("promote"));
        session::Query key;
        key.setSql({QStringLiteral("select numero from morva.clausula_in where chave = 4")});
        key.open();
        ASSERT_FALSE(key.eof());
        EXPECT_EQ(key.field(0).asInteger(), 7) << "the row the action wrote";
    }
    EXPECT_TRUE(messages.shown().empty());
    reading.next();
    EXPECT_FALSE(reading.eof()) << "the reading query goes on";
    EXPECT_TRUE(messages.shown().empty());
    reading.close();

    EXPECT_EQ(
        session::BuscaCampo(QStringLiteral("morva_mat.camara"), QStringLiteral("codigo_camara"),
                            QStringLiteral("codigo_camara"), {}, first)
            .toString(),
        first);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.toStdString(), reconnectedTo(pair->standby()));
}

// Long enough never to end by itself while the test waits: seven copies of the messages.
const QString kLongStatement = [] {
    QString sql = QStringLiteral("select count(*) from morva.mensagem_erro a");
    for (char alias = 'b'; alias <= 'g'; ++alias)
        sql += QStringLiteral(", morva.mensagem_erro ") + QChar::fromLatin1(alias);
    return sql;
}();

// The library's statement running when the primary stops ends with ORA-03113 naming the server,
// and is not run again elsewhere; while no server takes writes the next one fails as clearly;
// once the standby is promoted the next one reads there and says so once.
TEST_F(StandbyWindowTest, AStatementRunningWhenItsServerStopsEndsWithAnError) {
    openWindow("primary", "read-write");
    std::optional<db::Error> failure;
    std::thread running([&] {
        session::Query q;
        q.setSql({kLongStatement});
        try {
            q.open();
        } catch (const db::Error& e) {
            failure = e;
        }
    });
    hostdb::postgres::test::awaitActiveStatements(
        db::postgres::test::withDatabase(pair->primary(), "plant"), 1);
    ASSERT_TRUE(pair->run("halt", "primary"));
    running.join();
    ASSERT_TRUE(failure) << "the statement of a stopped server must fail";
    EXPECT_EQ(failure->code(), 3113) << failure->what();
    EXPECT_NE(std::string(failure->what()).find(StandbyPair::port(pair->primary())),
              std::string::npos)
        << failure->what();

    const QString chamber = QStringLiteral("select codigo_camara from morva_mat.camara");
    const auto firstCode = [&] {
        session::Query q;
        q.setSql({chamber});
        q.open();
        return q.field(0).asText();
    };
    EXPECT_THROW(firstCode(), db::Error) << "no server takes writes";
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_TRUE(pair->run("promote"));
    EXPECT_FALSE(firstCode().isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.toStdString(), reconnectedTo(pair->standby()));
    EXPECT_EQ(currentUser(), role);
}

}  // namespace
}  // namespace pallet_test
