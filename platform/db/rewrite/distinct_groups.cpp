#include "platform/db/rewrite/distinct_groups.h"

#include <algorithm>

#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

// The expression needs its rows grouped: an aggregate or an analytic function, or a subquery
// that may name one of the block's aggregates.
bool needsGroups(const Node& n) {
    if (n.op == Op::Aggregate || n.over || n.query) return true;
    return std::any_of(n.args.begin(), n.args.end(),
                       [](const NodePtr& a) { return needsGroups(*a); });
}

bool among(const Node& n, const std::vector<const Node*>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const Node* o) { return sameShape(n, *o); });
}

bool groupsBySelectList(const BoundSelect& block) {
    if (block.groupBy.empty() || block.having) return false;
    std::vector<const Node*> items, keys;
    for (const auto& item : block.items) {
        if (needsGroups(*item.expr)) return false;
        items.push_back(item.expr.get());
    }
    for (const auto& key : block.groupBy) keys.push_back(key.get());
    return std::all_of(items.begin(), items.end(),
                       [&](const Node* i) { return among(*i, keys); }) &&
           std::all_of(keys.begin(), keys.end(), [&](const Node* k) { return among(*k, items); });
}

void distinctRows(BoundQuery& q) {
    // The sort keys of a one-block query are expressions of the block: ORDER BY COUNT(*) needs
    // the groups.
    for (const auto& o : q.orderBy)
        if (o.expr && needsGroups(*o.expr)) return;
    for (auto& block : q.branches) {
        if (!groupsBySelectList(block)) continue;
        block.groupBy.clear();
        block.aggregate = false;
        block.distinct = true;
    }
}

}  // namespace

void groupsAsDistinctRows(BoundStatement& statement) {
    forEachQuery(statement, distinctRows);
}

}  // namespace db::sql
