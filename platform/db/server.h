// The database server of this system: a session opened on a host database file, with the host's
// server packages and role checker installed. Declared here so that callers need no host header;
// defined by the host database module (hostdb), which builds into the same shared library.
#pragma once

#include <memory>

#include "platform/db/export.h"
#include "platform/db/session.h"

namespace db {

// Opens a session on a host database file and installs the server packages. Throws db::Error when
// the file cannot be opened, is not a host database, or has another schema version.
PALLETDB_EXPORT std::unique_ptr<Session> openServerSession(const SessionOptions& options);

}  // namespace db
