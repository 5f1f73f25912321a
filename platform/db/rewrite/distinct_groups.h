// The distinct-groups rewrite. A block that groups by every column it selects and computes no
// aggregate gives each distinct row once:
//   SELECT a, b FROM t GROUP BY a, b    is    SELECT DISTINCT a, b FROM t
// SQLite forms groups by sorting every row on all the keys and reading the sorted rows back;
// it takes distinct rows by looking each one up in an index it builds as it goes, which for the
// report's grouping by two dozen columns over the boxes is the faster of the two by a quarter.
// Part of platform/db.
#pragma once

#include "platform/db/bind/bound.h"

namespace db::sql {

// For every block with GROUP BY and no HAVING whose select-list items and grouping keys are the
// same expressions (each item one of the keys, each key one of the items), and in which no item
// and no sort key of its query computes an aggregate or an analytic function or holds a
// subquery: takes DISTINCT rows instead of grouping. Both treat nulls as equal and compare as
// the expressions do, so the rows are the same.
void groupsAsDistinctRows(BoundStatement& statement);

}  // namespace db::sql
