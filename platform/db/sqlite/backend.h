// The SQLite backend: a database file opened with the storage conventions, the Oracle functions
// registered on it, translated statements prepared, bound and stepped on it. Part of
// platform/db/sqlite (DESIGN section 3).
#pragma once

#include <memory>

#include "platform/db/backend.h"
#include "platform/db/session_options.h"

namespace db::sqlite {

// Opens the file of `options` (see Session::open); the functions it registers read `session`,
// which must outlive the backend. Throws db::Error.
std::unique_ptr<Backend> openBackend(const SessionOptions& options, SessionState& session);

// The backend's emitter: the rewrites SQLite's planner gains from (optional criteria whose off
// form it then decides once per run instead of once per row, groupings of every column as
// distinct rows), then the typed tree as SQLite text (sqlite/emitter.h), which SQLite plans
// once for every value, as its statements are written for.
sql::Translation emit(sql::BoundStatement& statement);

}  // namespace db::sqlite
