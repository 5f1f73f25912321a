// The Oracle functions the PostgreSQL emitter calls (schema "ora" on the server): conversions
// with Oracle's errors (ora.to_num, ora.to_date), TO_CHAR's default number form, Oracle's date
// and number models for the server's to_char, date arithmetic in days, ADD_MONTHS,
// MONTHS_BETWEEN, TRUNC and ROUND of dates, INSTR, SUBSTR and REPLACE with the empty text as
// NULL, and the range check of NUMBER. Part of platform/db/postgres (DESIGN section 3).
#pragma once

namespace db::postgres {

class Connection;

// Creates schema "ora" (unless the database has it) and its functions, usable by every user of
// the database; none of the functions may exist yet.
void installOracleFunctions(Connection& connection);

}  // namespace db::postgres
