// The demonstration menu of pallet-host (host/demo_faults.h) with libpalletreport.so loaded as the
// host loads it: with a switch on, the report's Visualiza fails on the server and the library's
// error dialog shows the translated message, or its inconsistency listing shows what the host
// queued. When PALLET_SHOTS_DIR names a folder, pictures of both are saved there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <utility>

#include "host/demo_faults.h"
#include "host/host_window.h"
#include "host/report_library.h"
#include "tests/errors/modal_watch.h"
#include "tests/session/host_database.h"

namespace {

// The library is loaded once for the whole suite, as a host loads it once for its whole run.
class DemoFaultsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        settings = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings->path());
        library = new host::ReportLibrary(host::ReportLibrary::locate({}));
    }
    static void TearDownTestSuite() {
        delete std::exchange(library, nullptr);
        delete std::exchange(settings, nullptr);
    }

    DemoFaultsTest() {
        database.addEmpresa(1, QStringLiteral("Frigorífico Serra Azul"));
        database.setCurrentEmpresa(1);
        library->dbSync(&database.session());
        host::addDemoMenu(window, database.session());
    }

    QAction* action(const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // Opens the report modelessly and presses Visualiza in it.
    void visualiza() {
        library->showReport(false);
        QWidget* report = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("F_RPalletProducao") && w->isVisible())
                report = w;
        ASSERT_NE(report, nullptr);
        report->findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
        report->close();
    }

    // Saves a picture of a window when asked for pictures.
    static void picture(QWidget* window, const QString& file) {
        const QString folder = qEnvironmentVariable("PALLET_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(file))) << file.toStdString();
    }

    static inline QTemporaryDir* settings = nullptr;
    static inline host::ReportLibrary* library = nullptr;
    testing_support::HostDatabase database;
    QMainWindow window;
    errors_test::ModalWatch watch;
};

TEST_F(DemoFaultsTest, AServerErrorReachesTheLibrarysErrorDialog) {
    action("actErroServidor")->setChecked(true);
    QString memo;
    watch.then([&](QWidget* modal) {
        memo = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        picture(modal, QStringLiteral("error-dialog.png"));
        modal->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    });
    visualiza();
    EXPECT_EQ(watch.seen, QStringList{"F_Erro"});
    EXPECT_EQ(memo, QStringLiteral("Valor numérico maior que o permitido para o campo."));

    action("actErroServidor")->setChecked(false);
    watch.seen.clear();
    visualiza();
    EXPECT_FALSE(watch.seen.contains(QStringLiteral("F_Erro"))) << "switched off, the run works";
}

TEST_F(DemoFaultsTest, AnAccountingCheckFailureShowsTheInconsistencyListing) {
    action("actFalhaContabil")->setChecked(true);
    int rows = 0;
    watch.then([&](QWidget* modal) {
        auto* grid = modal->findChild<QTableView*>(QStringLiteral("cxGrid1"));
        rows = grid->model()->rowCount();
        modal->resize(885, 300);
        picture(modal, QStringLiteral("inconsistency-listing.png"));
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    visualiza();
    EXPECT_EQ(watch.seen, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(rows, 3);
    action("actFalhaContabil")->setChecked(false);
}

}  // namespace
