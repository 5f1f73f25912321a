// The one map from SQLite's failures to the Oracle errors a user of the host would have met for the
// same fault, shared by the sessions (platform/db) and the host database module (hostdb). Part of
// platform/db's SQLite backend (DESIGN section 3).
#pragma once

#include <string_view>

#include "platform/db/error.h"

namespace db::sqlite {

// The Oracle error for SQLite's extended result `code` with SQLite's message `text`; `context`,
// when given, says what was being done and leads the detail. A text "ORA-nnnnn: ..." that one of
// our functions raised is that error itself. A failure the map does not know is ORA-00600, the
// server's internal error: the statement failed and the session goes on.
Error oracleErrorOf(int code, std::string_view text, std::string_view context = {});

// SQLITE_FULL met writing one of SQLite's temporary files: ORA-01652, the temporary space, naming
// `folder` (when known) as the one that is full, not the database.
Error temporaryFolderFullError(std::string_view folder, std::string_view text,
                               std::string_view context = {});

}  // namespace db::sqlite
