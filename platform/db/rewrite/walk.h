// The walks the rewrites share: every expression and every query of a statement, in the units of
// a block and in the queries of its views, subqueries and WITH tables. Part of platform/db.
#pragma once

#include <functional>

#include "platform/db/bind/bound.h"

namespace db::sql {

// Calls `visit` on every expression of the statement, the parts of an expression (and the
// queries inside it) before the expression itself, with its owning pointer so `visit` may
// replace it.
void forEachExpression(BoundStatement& statement, const std::function<void(NodePtr&)>& visit);

// Calls `visit` on every query of the statement, the queries inside a query before the query.
void forEachQuery(BoundStatement& statement, const std::function<void(BoundQuery&)>& visit);

}  // namespace db::sql
