// pallet-host, the demo host program (DESIGN sections 1 and 2): opens the host database, writes
// the session parameter rows, loads libpalletreport.so, calls DBSync with its session, offers the
// report modal and modeless, and calls LibExit when it quits.
#include <QApplication>
#include <cstdio>

#include "host/host_options.h"
#include "host/host_run.h"
#include "platform/ui/runtime_folder.h"

namespace {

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
    // The desktop finds the host's name and icon in its menu entry, pallet-host.desktop.
    app.setDesktopFileName(QStringLiteral("pallet-host"));
    return host::runHost(*parsed.options);
}
