// The host's database session in pallet-host (DESIGN section 2): the demo database made on first
// use, the session opened with the server packages, the company made current, the clock shifted,
// and the session parameter rows the library reads at DBSync.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "host/host_options.h"
#include "platform/db/session.h"

namespace host {

// Opens the host's session on the database of the options, creating the demo database first when
// no database was named and it does not exist yet. Throws db::Error.
std::unique_ptr<db::Session> openHostSession(const HostOptions& options, QString* databasePath);

// The parameter lines the host hands the library: its server, user and language.
QStringList sessionParameters(const HostOptions& options, const QString& databasePath);

// Writes one row "*BDE*NAME", VALUE per NAME=VALUE line, numbered in order from 1.
void writeSessionRows(db::Session& session, const QStringList& lines);

}  // namespace host
