// The IN-subquery rewrite: `e IN (q1 UNION ALL q2)` where a branch selects `e` itself is, as the
// server plans it, a subquery run again for every row. Two exact identities of three-valued
// logic turn it into parts a planner runs once. Part of platform/db (DESIGN section 3).
#pragma once

#include "platform/db/bind/bound.h"

namespace db::sql {

// Rewrites, everywhere in the statement, `e [NOT] IN (query)` whose left operand `e` is a plain
// column and whose query is one select or a chain of UNION / UNION ALL branches of e's type:
//   e IN (q1 UNION [ALL] q2)      becomes  e IN (q1) OR e IN (q2)
//   e IN (SELECT e FROM t WHERE c)  becomes  (e = e AND EXISTS (SELECT 1 FROM t WHERE c))
// the second for a branch that is not grouped and selects the very column `e` of the enclosing
// block. `e = e` is null for a null `e`, as the IN is; NOT IN becomes NOT of the whole.
void rewriteInSubqueries(BoundStatement& statement);

}  // namespace db::sql
