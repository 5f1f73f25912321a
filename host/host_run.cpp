// A run of pallet-host once its command line is read (DESIGN section 2).
#include "host/host_run.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "host/demo_faults.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/lookup_demo.h"
#include "host/report_library.h"
#include "platform/ui/languages.h"
#include "platform/ui/messages.h"

namespace host {
namespace {

// A null pixmap, which is what a failed grab gives, counts as not saved. The picture format
// follows from the suffix of the name.
bool save(const QPixmap& picture, const QDir& folder, const QString& name) {
    return !picture.isNull() && picture.save(folder.filePath(name));
}

// Saves the main window, then opens the report modelessly and saves it, then each lookup
// dialog, then quits: exit code 0 when every picture was saved.
void takeSnapshots(QWidget& mainWindow, const ReportLibrary& library, LookupDemo& lookups,
                   const QString& folderName) {
    // The timer below captures the folder by value, because this function returns long before the
    // timer fires.
    QDir folder(folderName);
    folder.mkpath(QStringLiteral("."));
    // The timer is set before runHost enters the event loop and fires inside it, so the window has
    // half a second to be laid out and painted. The captured references stay valid because window,
    // library and lookups live in runHost until exec returns.
    QTimer::singleShot(500, &mainWindow, [&mainWindow, &library, &lookups, folder] {
        bool saved = save(mainWindow.grab(), folder, QStringLiteral("host.png"));
        // The result is dropped on purpose: some platforms give no picture of the whole screen,
        // and that must not turn the exit code into 1. The same holds for the second screen
        // picture.
        save(mainWindow.screen()->grabWindow(0), folder, QStringLiteral("screen-host.png"));
        // This must be the modeless form: a modal report would hold this handler until it is
        // closed, and the timer below would not be set.
        library.showReport(false);
        QTimer::singleShot(500, &mainWindow, [&mainWindow, &lookups, folder, saved]() mutable {
            // The library creates the report window and hands back no pointer to it, so it is
            // looked up by object name among the application's top-level widgets.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QStringLiteral("F_RPalletProducao")) continue;
                // The save stands left of && so that it is tried even after an earlier failure. If
                // host.png failed, report.png is still written, and the exit code is 1.
                saved = save(window->grab(), folder, QStringLiteral("report.png")) && saved;
                save(mainWindow.screen()->grabWindow(0), folder,
                     QStringLiteral("screen-report.png"));
                saved = lookups.saveSnapshots(folder) && saved;
                QApplication::exit(saved ? 0 : 1);
                return;
            }
            // Reached when no top-level widget bears the report's name, so a report that did not
            // open ends the run with 1.
            QApplication::exit(1);
        });
    });
}

}  // namespace

QString describeSession(const HostOptions& options, const QString& database, const QString& user) {
    // The language code is the index, so it must lie between 0 and 3; the empty first entry makes
    // 1 fall on português and 3 on English.
    const QString languages[] = {
        {}, QStringLiteral("português"), QStringLiteral("español"), QStringLiteral("English")};
    return QCoreApplication::translate("host::HostWindow",
                                       "Banco de dados: %1\nUsuário: %2   Empresa: %3   Idioma: "
                                       "%4\nRelógio do servidor: %5 h do local")
        .arg(database, user)
        .arg(options.empresa)
        .arg(languages[options.language])
        .arg(options.clockOffsetHours);
}

void reportStartupFailure(const QString& message, const QString& snapshotDir) {
    std::fprintf(stderr, "pallet-host: %s\n", qPrintable(message));
    std::fflush(stderr);
    if (!snapshotDir.isEmpty()) {
        // Set before the box is opened, because error() below waits until the box is closed; the
        // timer fires in the box's own event loop. Closing the box lets error() return and the run
        // end by itself.
        QTimer::singleShot(500, [snapshotDir] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            QDir folder(snapshotDir);
            folder.mkpath(QStringLiteral("."));
            save(box->grab(), folder, QStringLiteral("startup-error.png"));
            box->close();
        });
    }
    ui::messages().error(nullptr, QCoreApplication::translate("host::HostWindow",
                                                              "O pallet-host não pôde iniciar.") +
                                      QStringLiteral("\n\n") + message);
}

int runHost(const HostOptions& options) {
    // The host's own texts follow its language from the start, its start-up messages too; the
    // library installs its translations again once DBSync hands it the session.
    ui::QtTranslation translation;
    // Declared outside the try block, the translation is still installed when the catch block
    // builds its error box.
    translation.setLanguage(options.language);
    try {
        // Order matters from here on: openHostSession fills in the database name that the next two
        // calls use, and both the password and the session rows must be in place before dbSync.
        // Locals are destroyed in reverse, so lookups and window go before the library, and the
        // library before the session it was given.
        QString database;
        auto session = openHostSession(options, &database);
        handOnServerPassword(database);
        writeSessionRows(*session, sessionParameters(options, database));
        ReportLibrary library(ReportLibrary::locate(options.library));
        library.dbSync(session.get());
        // The session names its database without a server password, and its user as the server
        // knows it.
        HostWindow window(library, describeSession(options, QString::fromStdString(session->path()),
                                                   QString::fromStdString(session->user())));
        LookupDemo lookups(window, *session);
        addDemoMenu(window, *session);
        window.show();
        if (!options.snapshotDir.isEmpty())
            takeSnapshots(window, library, lookups, options.snapshotDir);
        const int exitCode = QApplication::exec();
        // Called while window and session still exist. When an exception skips this line, the
        // library's destructor makes the call instead.
        library.exit();
        return exitCode;
    } catch (const std::exception& e) {
        reportStartupFailure(QString::fromUtf8(e.what()), options.snapshotDir);
        return 1;
    }
}

}  // namespace host
