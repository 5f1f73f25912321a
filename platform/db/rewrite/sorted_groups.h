// The sorted-groups rewrite. A report groups its rows in an inline view, then adds wide output
// columns to each group and sorts by columns of the view:
//   SELECT f(X.a), X.* FROM (SELECT a, b ... GROUP BY a, b ...) X ORDER BY b, a
// The server sorts the wide rows there, on disk when they outgrow its sort memory. Sorting the
// groups themselves by the same keys inside the view gives the enclosing query its rows in
// order: the server sorts the narrow groups, often in the sort that forms them, and the outer
// sort has nothing left to do. The outer ORDER BY stays, so the order is the statement's own.
// Part of platform/db.
#pragma once

#include "platform/db/bind/bound.h"

namespace db::sql {

// For every query of one block, neither grouped, distinct, analytic nor numbered by ROWNUM, over
// one grouped inline view with no ORDER BY or ROWNUM of its own, ordered by columns of that view
// only: gives the view the same ORDER BY, by those columns' names, and makes those columns the
// view's first.
void sortGroupsInView(BoundStatement& statement);

}  // namespace db::sql
