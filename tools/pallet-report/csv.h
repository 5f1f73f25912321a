// Rows as CSV (RFC 4180): a header of column names, numbers in shortest decimal form with a full
// stop, dates as YYYY-MM-DD HH:MM:SS, NULL as an empty field.
#pragma once

#include <ostream>

#include "platform/db/session.h"

// Stops reading rows once `out` fails; the caller checks it.
void writeCsv(db::Cursor& cursor, std::ostream& out);
