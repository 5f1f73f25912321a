// pallet-host, the demo host program (DESIGN sections 1 and 2): opens the host database, writes
// the session parameter rows, loads libpalletreport.so, calls DBSync with its session, offers the
// report modal and modeless, and calls LibExit when it quits.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "host/demo_faults.h"
#include "host/host_options.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/lookup_demo.h"
#include "host/report_library.h"
#include "platform/ui/runtime_folder.h"

namespace {

QString describe(const host::HostOptions& options, const QString& database, const QString& user) {
    const QString languages[] = {
        {}, QStringLiteral("português"), QStringLiteral("español"), QStringLiteral("English")};
    return QStringLiteral(
               "Banco de dados: %1\nUsuário: %2   Empresa: %3   Idioma: %4\n"
               "Relógio do servidor: %5 h do local")
        .arg(database, user)
        .arg(options.empresa)
        .arg(languages[options.language])
        .arg(options.clockOffsetHours);
}

bool save(const QPixmap& picture, const QDir& folder, const QString& name) {
    return !picture.isNull() && picture.save(folder.filePath(name));
}

// Saves the main window, then opens the report modelessly and saves it, then each lookup
// dialog, then quits: exit code 0 when every picture was saved.
void takeSnapshots(QWidget& mainWindow, const host::ReportLibrary& library,
                   host::LookupDemo& lookups, const QString& folderName) {
    QDir folder(folderName);
    folder.mkpath(QStringLiteral("."));
    QTimer::singleShot(500, &mainWindow, [&mainWindow, &library, &lookups, folder] {
        bool saved = save(mainWindow.grab(), folder, QStringLiteral("host.png"));
        save(mainWindow.screen()->grabWindow(0), folder, QStringLiteral("screen-host.png"));
        library.showReport(false);
        QTimer::singleShot(500, &mainWindow, [&mainWindow, &lookups, folder, saved]() mutable {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QStringLiteral("F_RPalletProducao")) continue;
                saved = save(window->grab(), folder, QStringLiteral("report.png")) && saved;
                save(mainWindow.screen()->grabWindow(0), folder,
                     QStringLiteral("screen-report.png"));
                saved = lookups.saveSnapshots(folder) && saved;
                QApplication::exit(saved ? 0 : 1);
                return;
            }
            QApplication::exit(1);
        });
    });
}

// The command line is read before the window system is reached, so --help and a wrong option
// need no display.
host::ParsedOptions parseCommandLine(int argc, char** argv) {
    const QCoreApplication arguments(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pallet-host"));
    return host::parseHostOptions(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
    const host::ParsedOptions parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.help ? stdout : stderr, "%s\n", qPrintable(parsed.message));
        return parsed.help ? 0 : 2;
    }
    ui::provideRuntimeFolder();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("pallet-host"));
    const host::HostOptions& options = *parsed.options;
    try {
        QString database;
        auto session = host::openHostSession(options, &database);
        host::handOnServerPassword(database);
        host::writeSessionRows(*session, host::sessionParameters(options, database));
        host::ReportLibrary library(host::ReportLibrary::locate(options.library));
        library.dbSync(session.get());
        // The session names its database without a server password, and its user as the server
        // knows it.
        host::HostWindow window(library, describe(options, QString::fromStdString(session->path()),
                                                  QString::fromStdString(session->user())));
        host::LookupDemo lookups(window, *session);
        host::addDemoMenu(window, *session);
        window.show();
        if (!options.snapshotDir.isEmpty())
            takeSnapshots(window, library, lookups, options.snapshotDir);
        const int exitCode = app.exec();
        library.exit();
        return exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pallet-host: %s\n", e.what());
        return 1;
    }
}
