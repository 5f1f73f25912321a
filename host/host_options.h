// The command line of pallet-host (DESIGN section 2).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace host {

struct HostOptions {
    QString database;  // the host database file; empty: the demo database
    int language = 1;  // LANGUAGE of the session rows: 1 Portuguese, 2 Spanish, 3 English
    double clockOffsetHours = 0;  // the server clock's distance from the local one
    int empresa = 1;              // the company the host makes current
    QString user = QStringLiteral("MORVA");
    QString library;      // libpalletreport.so; empty: the one next to the host, else the build's
    QString snapshotDir;  // when set: pictures of the windows are saved there, then the host quits
};

struct ParsedOptions {
    std::optional<HostOptions> options;  // nothing when the command line is wrong or asks for help
    QString message;                     // the error, the help text or the version
    bool help = false;                   // the message is the help or the version asked for
};

ParsedOptions parseHostOptions(const QStringList& arguments);

// The demo database in the user's data folder.
QString defaultDemoDatabase();

}  // namespace host
