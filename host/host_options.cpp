// The command line of pallet-host (DESIGN section 2).
#include "host/host_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include "version.h"

namespace host {
namespace {

// Turns the host's command line into a HostOptions, or into a text for the caller when there is an
// error or help was asked for. The same option constants serve to register and to read the values,
// and carry their defaults. Checking stops at the first bad value.
const QCommandLineOption kDatabase(
    {"d", "db"},
    "Host database: a SQLite file or a PostgreSQL URI or keyword string (default: the demo "
    "database).",
    "file|URI");
const QCommandLineOption kLanguage("language",
                                   "Language of the library: 1 Portuguese, 2 Spanish, 3 English.",
                                   "1|2|3", "1");
const QCommandLineOption kClockOffset("server-clock-offset-hours",
                                      "Shifts the server clock by H hours.", "H", "0");
const QCommandLineOption kCompany("company", "Company made current in the host's session.", "code",
                                  "1");
const QCommandLineOption kUser("user", "User of the host's session.", "name", "MORVA");
const QCommandLineOption kLibrary("library", "Path of libpalletreport.so.", "file");
const QCommandLineOption kSnapshots(
    "snapshot-dir",
    "Saves pictures of the main window, of the report window and of "
    "the lookups in this folder, then quits.",
    "folder");

}  // namespace

ParsedOptions parseHostOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Demo host of the pallet and production report library.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({kDatabase, kLanguage, kClockOffset, kCompany, kUser, kLibrary, kSnapshots});
    if (!parser.parse(arguments)) return {std::nullopt, parser.errorText()};
    if (parser.isSet("help")) return {std::nullopt, parser.helpText(), true};
    if (parser.isSet("version"))
        return {std::nullopt, QStringLiteral("pallet-host ") + pallet::kVersion, true};

    HostOptions options;
    bool ok = false;
    options.language = parser.value(kLanguage).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        return {std::nullopt,
                "--language must be 1, 2 or 3, not \"" + parser.value(kLanguage) + "\""};
    }
    options.clockOffsetHours = parser.value(kClockOffset).toDouble(&ok);
    if (!ok) return {std::nullopt, "--server-clock-offset-hours must be a number of hours"};
    options.empresa = parser.value(kCompany).toInt(&ok);
    if (!ok) return {std::nullopt, "--company must be a company code"};
    options.database = parser.value(kDatabase);
    options.user = parser.value(kUser);
    options.library = parser.value(kLibrary);
    options.snapshotDir = parser.value(kSnapshots);
    return {options, {}};
}

QString defaultDemoDatabase() {
    // This location is shared by all programs, hence the pallet-host subfolder. Only the path is
    // built; neither folder nor file is created.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(folder).filePath(QStringLiteral("pallet-host/demo.sqlite"));
}

}  // namespace host
