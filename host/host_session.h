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

// The database as the session rows may hold it: a file path as it is, a server as a keyword
// string without its password.
QString storedDatabaseName(const QString& databasePath);

// A password the server name holds reaches the library's own connection through libpq's
// PGPASSWORD of this process (unless one is set already), never through the session rows.
void handOnServerPassword(const QString& databasePath);

// The parameter lines the host hands the library: its server (without a password), user and
// language.
QStringList sessionParameters(const HostOptions& options, const QString& databasePath);

// Writes one row "*BDE*NAME", VALUE per NAME=VALUE line, numbered in order from 1.
void writeSessionRows(db::Session& session, const QStringList& lines);

}  // namespace host
