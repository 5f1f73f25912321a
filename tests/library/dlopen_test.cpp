// libpalletreport.so loaded with dlopen into a process without an application object, its three
// exports resolved with dlsym and driven against a real host session, as a host does
// (library/, DESIGN section 4).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "library/exports.h"
#include "tests/library/report_window_watcher.h"
#include "tests/session/host_database.h"

namespace {

using namespace std::chrono_literals;

// The library as the host holds it: loaded, its exports resolved, unloaded at the end.
class LoadedLibrary {
  public:
    // RTLD_NOW resolves the library's function references while loading, so a missing one fails
    // here and not in the middle of a call. RTLD_LOCAL keeps its symbols out of the lookups of
    // other libraries, leaving dlsym on this handle as the way to reach them.
    LoadedLibrary() : handle_(dlopen(PALLETREPORT_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) return;
        dbSync = reinterpret_cast<library::DBSyncFunction>(dlsym(handle_, "DBSync"));
        report = reinterpret_cast<library::ExFRPalletProducaoFunction>(
            dlsym(handle_, "Ex_F_RPalletProducao"));
        libExit = reinterpret_cast<library::LibExitFunction>(dlsym(handle_, "LibExit"));
    }
    ~LoadedLibrary() {
        // The exported function pointers are invalid after this. LibExit is not called here, so a
        // test calls it itself while the library is still loaded.
        if (handle_) dlclose(handle_);
    }
    bool loaded() const { return handle_ != nullptr; }
    void* symbol(const char* name) const { return dlsym(handle_, name); }

    library::DBSyncFunction dbSync = nullptr;
    library::ExFRPalletProducaoFunction report = nullptr;
    library::LibExitFunction libExit = nullptr;

  private:
    void* handle_;
};

TEST(DlopenTest, ExportsOnlyTheThreeEntryPointsAndLibExitRightAfterLoading) {
    // Checks the starting condition: with an application object already present, the test could
    // not show that loading creates one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    ASSERT_TRUE(library.dbSync && library.report && library.libExit);
    // An internal C++ function, under its mangled name, and a global object must both stay hidden;
    // a host can look up only the exports.
    EXPECT_EQ(library.symbol("_ZN7library20InicializaBibliotecaEv"), nullptr);
    EXPECT_EQ(library.symbol("DataModule_Library"), nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr)
        << "loading created the library's application object";
    library.libExit();
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "LibExit released it";
}

TEST(DlopenTest, AnErrorInsideAnExportIsShownAndDoesNotReachTheHost) {
    // Points the configuration at an empty folder before the library is loaded, so the settings of
    // the user running the test cannot supply a connection.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    QString error;
    // The report call blocks in the message box's own event loop, so the code that reads and
    // closes the box is queued beforehand and runs inside that loop. If another window or none is
    // active, error stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            error = box->text();
            box->accept();
        }
    });
    // No DBSync came before this call, so the library has no host session and turns to its own
    // connection.
    library.report(nullptr, true);
    EXPECT_EQ(error, "A conexão própria da biblioteca não está configurada: falta SERVER NAME");
    library.libExit();
}

// A host that never calls DBSync: the library reads its own connection settings at load time from
// the user's configuration folder (an owner-only file under $HOME/.config) and the report window
// runs on that connection, with the settings' company made current. The configuration folder is
// fixed by the first settings read of the process: run it as ctest does, in a process of its own.
TEST(DlopenTest, WithoutDBSyncTheReportRunsOnTheOwnConnectionOfTheSettingsFile) {
    testing_support::HostDatabase database;
    database.addEmpresa(1, "Frigorífico Um");
    database.addEmpresa(2, "Frigorífico Dois");
    for (int empresa : {1, 2}) {
        database.session().execute(
            "insert into morva.usuario_empresa (usuario, codigo_empresa) values ('MORVA', :e)",
            {{"e", empresa}});
    }
    database.setRolePassword("papel da biblioteca");
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(".config/palletreport"));
    const QString file = home.filePath(".config/palletreport/palletreport.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("connection/server_name", QString::fromStdString(database.path()));
        settings.setValue("connection/user_name", "MORVA");
        settings.setValue("connection/password", "senha");
        settings.setValue("connection/role_password", "papel da biblioteca");
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
    unsetenv("XDG_CONFIG_HOME");

    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    QString error;
    QTimer::singleShot(0, [&] {  // an error box would stop the call; closed as a user would
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            error = box->text();
            box->accept();
        }
    });
    QString empresa;
    testing_support::ReportWindowWatcher watcher([&](QDialog* window) {
        QTimer::singleShot(0, window, [&empresa, window] {  // once the window has shown itself
            empresa = window->findChild<QComboBox*>(QStringLiteral("dblEmpresa"))->currentText();
        });
    });
    library.report(nullptr, true);
    EXPECT_EQ(error.toStdString(), "");
    EXPECT_EQ(watcher.modalShows, 1);
    EXPECT_EQ(empresa.toStdString(), "  01 - Frigorífico Um")
        << "the own connection made the settings' default company current";
    library.libExit();
}

TEST(DlopenTest, DrivesTheReportOnAHostSession) {
    testing_support::HostDatabase host;
    host.addSessionRow("*BDE*LANGUAGE", "2", 1);
    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    library.dbSync(nullptr, &host.session(), nullptr);
    EXPECT_TRUE(host.sessionRowNames().isEmpty()) << "the library consumed the session rows";

    {
        testing_support::ReportWindowWatcher watcher;
        library.report(nullptr, true);
        EXPECT_EQ(watcher.modalShows, 1);
        library.report(nullptr, false);
        ASSERT_EQ(watcher.shown.size(), 2u);
        EXPECT_TRUE(watcher.shown[0].isNull());
        ASSERT_FALSE(watcher.shown[1].isNull());
        // The session's language is Spanish: so is the window.
        EXPECT_EQ(watcher.shown[1]->windowTitle(), "Informe de Pallets y Producción");
    }

    // The clock warning is a real message box here: closed as a user would.
    host.session().setClockOffset(5h);
    QString warning;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    testing_support::ReportWindowWatcher watcher;
    library.report(nullptr, true);
    EXPECT_EQ(warning, "La fecha/hora del servidor es muy diferente de la del equipo local.")
        << "in the session's language, Spanish";
    EXPECT_EQ(watcher.modalShows, 0);

    library.libExit();
    auto cursor = host.session().query("select 1 from dual");
    EXPECT_TRUE(cursor->next()) << "the host's session outlives the library";
}

}  // namespace
