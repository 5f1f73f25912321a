// A run of pallet-host once its command line is read (DESIGN section 2): the session opened and
// handed to the library, the main window shown until it is closed, LibExit called. What stops
// the start-up is shown in a window and written to standard error.
#pragma once

#include "host/host_options.h"

namespace host {

// The main window's description of the run: database, user, company, language, server clock.
QString describeSession(const HostOptions& options, const QString& database, const QString& user);

// Runs the host in the application object that exists; its exit code (1 when it could not start).
int runHost(const HostOptions& options);

// Tells the user what stopped the start-up: one line "pallet-host: <message>" on standard error
// and an error box through the message service. With `snapshotDir` (an unattended run) the box
// is saved there as startup-error.png and closed instead of waiting for a person.
void reportStartupFailure(const QString& message, const QString& snapshotDir);

}  // namespace host
