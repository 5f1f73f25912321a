#include "platform/db/rewrite/sorted_groups.h"

#include <algorithm>
#include <optional>

#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

// An analytic function or ROWNUM: values that follow the order the rows come in.
bool rowOrderMatters(const Node& n) {
    if (n.over || n.op == Op::RowNum) return true;
    for (const auto& a : n.args)
        if (rowOrderMatters(*a)) return true;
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

// Moves the view's columns that the keys name to the front, in the keys' order: the server
// reaches a column of its rows by stepping over every column of varying width before it, once
// for each comparison of its sort. The enclosing query names the view's columns, so their order
// is free.
void keyColumnsFirst(BoundQuery& view, const std::vector<BoundOrder>& keys) {
    BoundSelect& grouped = view.branches.front();
    std::vector<std::size_t> order;
    for (const auto& key : keys)
        for (std::size_t i = 0; i < view.columns.size(); ++i)
            if (view.columns[i].name == key.column &&
                std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
    for (std::size_t i = 0; i < view.columns.size(); ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    std::vector<Column> columns;
    std::vector<BoundItem> items;
    for (std::size_t i : order) {
        columns.push_back(std::move(view.columns[i]));
        items.push_back(std::move(grouped.items[i]));
    }
    view.columns = std::move(columns);
    grouped.items = std::move(items);
}

void sortGroups(BoundQuery& q) {
    if (q.branches.size() != 1 || q.orderBy.empty()) return;
    const BoundSelect& block = q.branches.front();
    if (block.aggregate || block.distinct || block.rowLimit || block.sources.size() != 1 ||
        !block.sources[0].view)
        return;
    for (const auto& item : block.items)
        if (rowOrderMatters(*item.expr)) return;
    for (const auto& w : block.where)
        if (rowOrderMatters(*w)) return;
    BoundQuery& view = *block.sources[0].view;
    if (view.branches.size() != 1 || !view.orderBy.empty()) return;
    BoundSelect& grouped = view.branches.front();
    if (grouped.groupBy.empty() || grouped.rowLimit) return;
    std::vector<BoundOrder> keys;
    for (const auto& o : q.orderBy) {
        auto key = viewKey(o, block, view);
        if (!key) return;
        keys.push_back(std::move(*key));
    }
    keyColumnsFirst(view, keys);
    view.orderBy = std::move(keys);
}

}  // namespace

void sortGroupsInView(BoundStatement& statement) {
    forEachQuery(statement, sortGroups);
}

}  // namespace db::sql
