#include "platform/db/rewrite/sorted_groups.h"

#include <optional>

#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

bool analytic(const Node& n) {
    if (n.over) return true;
    for (const auto& a : n.args)
        if (analytic(*a)) return true;
    return false;
}

// The expression of the block that an ORDER BY key sorts by, or null.
const Node* sortedExpression(const BoundOrder& o, const BoundSelect& block) {
    if (o.expr) return o.expr.get();
    if (o.position) return block.items[static_cast<std::size_t>(o.position - 1)].expr.get();
    const Node* found = nullptr;
    for (const auto& item : block.items) {
        if (item.name != o.column) continue;
        if (found) return nullptr;  // two output columns of that name
        found = item.expr.get();
    }
    return found;
}

// The key as the view sorts by it: the view's one output column of that name.
std::optional<BoundOrder> viewKey(const BoundOrder& o, const BoundSelect& block,
                                  const BoundQuery& view) {
    const Node* sorted = sortedExpression(o, block);
    if (!sorted || sorted->op != Op::Column || sorted->depth != 0 || sorted->source != 0)
        return std::nullopt;
    int named = 0;
    for (const auto& c : view.columns) named += c.name == sorted->text;
    if (named != 1) return std::nullopt;
    BoundOrder key;
    key.column = sorted->text;
    key.descending = o.descending;
    key.nullsFirst = o.nullsFirst;
    return key;
}

void sortGroups(BoundQuery& q) {
    if (q.branches.size() != 1 || q.orderBy.empty()) return;
    const BoundSelect& block = q.branches.front();
    if (block.aggregate || block.distinct || block.sources.size() != 1 || !block.sources[0].view)
        return;
    for (const auto& item : block.items)
        if (analytic(*item.expr)) return;
    BoundQuery& view = *block.sources[0].view;
    if (view.branches.size() != 1 || !view.orderBy.empty()) return;
    const BoundSelect& grouped = view.branches.front();
    if (grouped.groupBy.empty() || grouped.rowLimit) return;
    std::vector<BoundOrder> keys;
    for (const auto& o : q.orderBy) {
        auto key = viewKey(o, block, view);
        if (!key) return;
        keys.push_back(std::move(*key));
    }
    view.orderBy = std::move(keys);
}

}  // namespace

void sortGroupsInView(BoundStatement& statement) {
    forEachQuery(statement, sortGroups);
}

}  // namespace db::sql
