// The library's start-up, entry points and shared objects through the static library, on a real
// host database (library/, DESIGN section 4).
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "errors/tf_erro.h"
#include "library/library.h"
#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/scripted_messages.h"
#include "reports/pallet_production/f_rpallet_producao.h"
#include "session/data_module.h"
#include "session/database.h"
#include "session/routines.h"
#include "tests/library/report_window_watcher.h"
#include "tests/session/host_database.h"

namespace {

using namespace std::chrono_literals;

// Runs the library's start-up, host connection, report call and shutdown inside the test process,
// which keeps its own application object. Start-up creates process-wide shared objects such as
// DataModule_Library, DBSync puts the host's session behind them, the report call opens windows on
// that session, and LibExit frees them all. Because these references are global, a test that
// starts the library must also end it before the next one runs. Windows are observed through
// ReportWindowWatcher's event filter and message boxes through the recorded messages, so no test
// waits for a person.
const QString kClockWarning =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before start-up: INI settings of user scope then resolve in an empty temporary
        // folder instead of the folder of whoever runs the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        library::InicializaBiblioteca();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the host database is still alive
        // while the library lets go of its session.
        library::LibExit();
        // The default locale belongs to the whole process and would otherwise carry over into the
        // next test.
        QLocale::setDefault(QLocale::system());
    }

    QTemporaryDir settingsDir;
    ui::ScriptedMessages messages;
    testing_support::HostDatabase host;
};

TEST_F(LibraryTest, DBSyncAdoptsTheHostSessionAndItsRows) {
    host.addSessionRow("*BDE*LANGUAGE", "3", 1);
    host.addSessionRow("*BDE*USER NAME", "operador", 2);
    // The last argument is not the address of any object, so this call works only as long as
    // DBSync does not dereference it.
    library::DBSync(nullptr, &host.session(), reinterpret_cast<void*>(0x1234));
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->objectName(), "DataModule_Library");
    EXPECT_TRUE(DataModule_Library->Database1.adopted());
    // Each session row loses its *BDE* prefix and becomes NAME=value, in the order of the row
    // numbers: "*BDE*LANGUAGE" with "3" gives "LANGUAGE=3".
    EXPECT_EQ(DataModule_Library->Database1.params(),
              QStringList({"LANGUAGE=3", "USER NAME=operador"}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);

    // The first call consumed the rows, so this one finds none. The parameters are replaced rather
    // than merged, and the language goes from 3 back to 1.
    library::DBSync(nullptr, &host.session(), nullptr);
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

// The language the host leaves for the library reaches Qt's own texts too: a standard button of
// a message box or a dialog reads in Spanish once DBSync has switched, and in English after.
TEST_F(LibraryTest, DBSyncSwitchesQtsOwnTextsToTheHostsLanguage) {
    // The text is looked up again at each call, so it follows the language of the moment; the
    // mnemonic mark is stripped to compare the bare word.
    const auto cancel = [] {
        return QCoreApplication::translate("QPlatformTheme", "Cancel").remove(u'&');
    };
    EXPECT_EQ(cancel(), "Cancelar") << "Portuguese from the start";
    host.addSessionRow("*BDE*LANGUAGE", "2", 1);
    library::DBSync(nullptr, &host.session(), nullptr);
    EXPECT_EQ(cancel(), "Cancelar");
    // "Cancelar" was already the text before the switch, so a second word is needed to show that
    // Spanish was loaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Guardar");
    host.addSessionRow("*BDE*LANGUAGE", "3", 1);
    library::DBSync(nullptr, &host.session(), nullptr);
    EXPECT_EQ(cancel(), "Cancel");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Save");
}

// The server clock a given offset from the local one, and whether a modal call shows the window.
TEST_F(LibraryTest, AModalWindowIsShownOnlyWhileTheServerClockIsWithinThreeHours) {
    struct Case {
        std::chrono::seconds offset;
        bool shown;
    };
    library::DBSync(nullptr, &host.session(), nullptr);
    // The refused cases lie a full minute past the limit, because real time passes between setting
    // the offset and the check. An offset of -24h has the same time of day, so the date has to
    // count too.
    for (const Case& c : {Case{0s, true}, Case{3h, true}, Case{3h + 1min, false},
                          Case{-(3h + 1min), false}, Case{-24h, false}}) {
        SCOPED_TRACE(c.offset.count());
        // The record belongs to the fixture and spans the loop; without clearing it, a warning
        // from one case would be compared in the next.
        messages.clear();
        host.session().setClockOffset(c.offset);
        testing_support::ReportWindowWatcher watcher;
        library::Ex_F_RPalletProducao(nullptr, true);
        EXPECT_EQ(watcher.modalShows, c.shown ? 1 : 0);
        const std::vector<ui::ShownMessage> warning{
            {ui::ShownMessage::Kind::Warning, kClockWarning}};
        EXPECT_EQ(messages.shown(), c.shown ? std::vector<ui::ShownMessage>{} : warning);
        // A refused call leaves this list empty, so the search through the top-level widgets below
        // is what catches a window that was created but never shown.
        for (const auto& window : watcher.shown)
            EXPECT_TRUE(window.isNull()) << "freed before returning";
        const auto windows = QApplication::topLevelWidgets();
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                                [](QWidget* w) { return w->objectName() == "F_RPalletProducao"; }),
                  0);
    }
}

TEST(ServerClockTest, ExactlyThreeHoursEitherWayStillAgrees) {
    // A fixed local time allows the limit to be tested to the second: 10800 seconds apart agrees,
    // 10801 does not.
    const QDateTime local(QDate(2025, 11, 9), QTime(10, 0));
    struct Case {
        QDateTime server;
        bool agrees;
    };
    for (const Case& c :
         {Case{local.addSecs(3 * 3600), true}, Case{local.addSecs(-3 * 3600), true},
          Case{local.addSecs(3 * 3600 + 1), false}, Case{local.addSecs(-3 * 3600 - 1), false},
          Case{local.addSecs(3 * 3600 + 60), false}, Case{local.addSecs(-3 * 3600 - 60), false},
          Case{local.addDays(1), false}, Case{local, true}}) {
        EXPECT_EQ(library::ServerClockAgrees(c.server, local), c.agrees)
            << c.server.toString().toStdString();
    }
}

TEST_F(LibraryTest, AModelessWindowIsShownWithoutAClockCheckAndStays) {
    library::DBSync(nullptr, &host.session(), nullptr);
    // Far beyond the three hours at which a modal call would be refused with a warning.
    host.session().setClockOffset(24h);
    testing_support::ReportWindowWatcher watcher;
    library::Ex_F_RPalletProducao(nullptr, false);
    library::Ex_F_RPalletProducao(nullptr, false);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(watcher.shown.size(), 2u);
    for (const auto& window : watcher.shown) {
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->windowTitle(), "Relatório de Pallets e Produção");
    }
    EXPECT_NE(watcher.shown[0].data(), watcher.shown[1].data());

    watcher.shown[0]->close();
    QApplication::processEvents();
    // Closing only schedules the deletion, and processEvents outside a running event loop does not
    // carry it out, so the deferred deletes are delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watcher.shown[0].isNull()) << "a closed window is freed";

    // The last window of the process closing must not end the host's event loop.
    int lastWindowClosed = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastWindowClosed; });
    // Switched on so that Qt would really end the loop on a last window; it is a process-wide
    // setting, hence switched off again at the end.
    QApplication::setQuitOnLastWindowClosed(true);
    ASSERT_FALSE(watcher.shown[1].isNull());
    // Qt decides about the last window only inside the application's own event loop.
    QTimer::singleShot(0, watcher.shown[1].data(), &QWidget::close);
    // The nested timer delays the quit by one more pass of the loop, so whatever the close has
    // queued is handled first.
    QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    QApplication::exec();
    EXPECT_EQ(lastWindowClosed, 0);
    QApplication::setQuitOnLastWindowClosed(false);
}

TEST_F(LibraryTest, LibExitFreesTheModelessWindowsStillOpen) {
    library::DBSync(nullptr, &host.session(), nullptr);
    testing_support::ReportWindowWatcher watcher;
    library::Ex_F_RPalletProducao(nullptr, false);
    ASSERT_EQ(watcher.shown.size(), 1u);
    library::LibExit();
    // No events are processed since LibExit, so the window must have been deleted directly, not
    // merely scheduled for deletion.
    EXPECT_TRUE(watcher.shown[0].isNull());
    // TearDown calls LibExit again and needs a started library to end.
    library::InicializaBiblioteca();
}

// What a person sees of a report window's criteria: every check box and every field, by name.
QStringList criteriosSeen(const QDialog& window) {
    QStringList seen;
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        seen << box->objectName() + (box->isChecked() ? "=on" : "=off");
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        seen << field->objectName() + "=" + field->text();
    // Sorting makes two windows comparable whatever order their child widgets are found in.
    seen.sort();
    return seen;
}

TEST_F(LibraryTest, TwoModalCallsEachCreateShowAndFreeTheirOwnWindow) {
    library::DBSync(nullptr, &host.session(), nullptr);
    std::vector<QStringList> opened;  // the criteria each window showed when it opened
    testing_support::ReportWindowWatcher watcher([&](QDialog* window) {
        // Once the window has shown itself (before the watcher closes it): a person picks a
        // pallet in the first window.
        QTimer::singleShot(0, window, [&opened, window] {
            // Recorded before the edits below, so each entry holds the window's opening state. Had
            // the first window's choices been kept, the second entry would contain cbPallet=on and
            // nedtPallet=9.
            opened.push_back(criteriosSeen(*window));
            window->findChild<QCheckBox*>(QStringLiteral("cbPallet"))->setChecked(true);
            window->findChild<QLineEdit*>(QStringLiteral("nedtPallet"))->setText("9");
        });
    });
    library::Ex_F_RPalletProducao(nullptr, true);
    library::Ex_F_RPalletProducao(nullptr, true);
    EXPECT_EQ(watcher.modalShows, 2);
    ASSERT_EQ(watcher.shown.size(), 2u);
    EXPECT_TRUE(watcher.shown[0].isNull());
    EXPECT_TRUE(watcher.shown[1].isNull());
    ASSERT_EQ(opened.size(), 2u);
    // Guards the comparison below: if the box were already ticked at first opening, equal lists
    // would prove nothing.
    EXPECT_TRUE(opened[0].contains("cbPallet=off")) << opened[0].join(' ').toStdString();
    EXPECT_EQ(opened[1].join(' ').toStdString(), opened[0].join(' ').toStdString())
        << "the criteria of the first window are not kept";
}

TEST_F(LibraryTest, WithoutAConnectionTheReportCallFailsAndShowsNothing) {
    testing_support::ReportWindowWatcher watcher;
    // DBSync was not called and the settings folder is empty, so there is no session to use. Here
    // the exception reaches the caller, whereas the exported entry point shows it in a message
    // box.
    EXPECT_THROW(library::Ex_F_RPalletProducao(nullptr, true), std::exception);
    EXPECT_TRUE(watcher.shown.empty());
}

TEST(LibraryStartTest, LibExitRightAfterStartFreesEverythingWithoutTouchingTheDatabase) {
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    library::InicializaBiblioteca();
    ASSERT_NE(DataModule_Library, nullptr);
    // Functions rather than pointer values, so the same table reads the current global references
    // both before and after LibExit.
    const std::vector<std::function<QDialog*()>> lookups{
        [] { return F_PesquisaGlobal; }, [] { return F_PesquisaGlobal2; },
        [] { return F_PesquisaGlobal5; }, [] { return F_PesquisaGlobal5Report; }};
    // These follow the objects themselves: a global reference set to null does not prove that its
    // dialog was deleted.
    std::vector<QPointer<QDialog>> dialogs;
    for (const auto& reference : lookups) {
        ASSERT_NE(reference(), nullptr);
        EXPECT_FALSE(reference()->isVisible());
        dialogs.emplace_back(reference());
    }
    QPointer<QObject> module = DataModule_Library;
    ASSERT_NE(session::Database::byAlias("Data_Base"), nullptr);
    library::LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(module.isNull());
    for (const auto& reference : lookups) EXPECT_EQ(reference(), nullptr);
    for (const QPointer<QDialog>& dialog : dialogs) EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(session::Database::byAlias("Data_Base"), nullptr);
    // LibExit releases only an application object that the library created itself; this one
    // existed before start-up.
    EXPECT_NE(QCoreApplication::instance(), nullptr) << "the host's application object stays";
}

// LibExit frees the shared objects in the order they were created, the data module last, and
// clears each library-wide reference before its object goes, so nothing freed later (a dialog
// closing, the data module closing its connection) reaches an object already gone.
TEST(LibraryStartTest, LibExitFreesTheSharedObjectsInCreationOrderEachReferenceClearedFirst) {
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    library::InicializaBiblioteca();
    struct Shared {
        std::string name;
        std::function<QObject*()> reference;
    };
    // The order of this table is the expected order of destruction, so a new shared object belongs
    // at its place of creation, before the data module.
    const std::vector<Shared> shared{
        {"F_PesquisaGlobal", [] { return F_PesquisaGlobal; }},
        {"F_PesquisaGlobal2", [] { return F_PesquisaGlobal2; }},
        {"F_PesquisaGlobal5", [] { return F_PesquisaGlobal5; }},
        {"F_PesquisaGlobal5Report", [] { return F_PesquisaGlobal5Report; }},
        {"F_Erro", [] { return F_Erro; }},
        {"DataModule_Library", [] { return DataModule_Library; }}};
    std::vector<std::string> freed;
    std::vector<std::string> expected;
    for (const Shared& object : shared) {
        ASSERT_NE(object.reference(), nullptr) << object.name;
        // Runs while the object is being destroyed and reads the global reference at that moment.
        // One still set alters the recorded name, so the single comparison at the end covers
        // order, completeness and cleared references.
        QObject::connect(object.reference(), &QObject::destroyed, [&freed, object] {
            freed.push_back(object.name + (object.reference() ? " (its reference still set)" : ""));
        });
        expected.push_back(object.name);
    }
    library::LibExit();
    EXPECT_EQ(freed, expected);
}

TEST(LibraryStartTest, StartUpMakesDatesReadDayMonthYearUnderAMonthFirstLocale) {
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under this format 9 November 2025 would read 11/9/25, so the expected 09/11/2025 can only
    // come from start-up replacing it.
    ui::setShortDateFormat(QStringLiteral("M/d/yy"));
    library::InicializaBiblioteca();
    EXPECT_EQ(ui::formatShortDate(QDate(2025, 11, 9)), "09/11/2025");
    EXPECT_EQ(session::variantText(QDate(2025, 11, 9)), "09/11/2025");
    library::LibExit();
    QLocale::setDefault(QLocale::system());
}

}  // namespace
