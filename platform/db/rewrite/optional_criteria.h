// The optional-criterion rewrite. A report turns a criterion off with a key value:
//   NVL(col, 0) = DECODE(:p, 0, NVL(col, 0), :p)
// holds for every row when :p is 0, and is `NVL(col, 0) = :p` otherwise. The server plans each
// run with its parameter values in place, but it cannot see that the off form is always true:
// it estimates `x = x` as one row in two hundred, and a join of seven such criteria as a
// handful of rows, for which it picks nested loops over every box. SQLite plans once for every
// value; it computes the match, which names no column, once per run, and a true match then
// settles the OR without the two NVLs and the DECODE it would compute for every row. Part of
// platform/db.
#pragma once

#include "platform/db/bind/bound.h"

namespace db::sql {

// Rewrites, everywhere in the statement, `x = DECODE(s, k, x, d)` (either way round) whose `x`
// has a value on every row (NVL or COALESCE with a literal) and computes nothing else per
// call, into `DECODE's match of s and k OR x = d`. The match is true or false, never null, so
// the two agree on every row: the match gives `x = x`, true for an `x` that is never null, and
// no match gives `x = d`. On the server the off criterion then folds away with its value.
void rewriteOptionalCriteria(BoundStatement& statement);

}  // namespace db::sql
