// The PostgreSQL backend: a connection to the server with the session's settings, translated
// statements run on it (postgres/statements.h), the server's own catalog and clock. Part of
// platform/db/postgres (DESIGN section 3).
#pragma once

#include <memory>

#include "platform/db/backend.h"
#include "platform/db/session_options.h"

namespace db::postgres {

// Connects to the server `options.path` names (isServerName). Throws db::Error.
std::unique_ptr<Backend> openBackend(const SessionOptions& options);

// The backend's emitter. The server plans each run with its values in place: criteria that a
// run's parameter values turn off fold away, and grouped rows are sorted before the wide columns
// are added to them; then the tree is written as PostgreSQL text (postgres/emitter.h).
sql::Translation emit(sql::BoundStatement& statement);

}  // namespace db::postgres
