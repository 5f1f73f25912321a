// The file layer under every SQLite connection of platform/db (DESIGN section 3): the system's
// own, with one thing added. SQLite says "database or disk is full" whether the database's own
// folder or the temporary folder (SQLITE_TMPDIR, TMPDIR, /var/tmp or /tmp: where large sorts,
// temporary tables and statement journals go) ran out of space; the two call for different
// remedies, so the layer notes which kind of file the last refused write was for.
#pragma once

#include <string>

struct sqlite3;

namespace db::sqlite {

// The name of the layer, for sqlite3_open_v2; registered on first use.
const char* fileLayer();

// Whether the last write on this thread that found no space was one to a temporary file rather
// than to a database or its journal; asking forgets it. (SQLite writes on the thread of the
// statement, as it is built here without worker threads.)
bool takeFullTemporaryWrite();

// The folder where the connection `db` makes its temporary files; empty when it cannot say.
std::string temporaryFolder(sqlite3* db);

}  // namespace db::sqlite
