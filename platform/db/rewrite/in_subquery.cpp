// The IN-subquery rewrite. An IN over a union holds when it holds for some branch, and is null
// when it holds for none and is null for one, which is what OR of the branches gives; NOT IN is
// NOT of that. A branch that selects the outer column `e` itself yields `e` once per row it
// finds: the IN is then false without a row, and `e = e` (true, or null for a null `e`) with one.
#include "platform/db/rewrite/in_subquery.h"

#include <utility>

#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

NodePtr node(Op op, std::vector<NodePtr> args = {}, std::string text = {}) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->type = OraType::Number;
    n->text = std::move(text);
    n->args = std::move(args);
    return n;
}

NodePtr columnCopy(const Node& c) {
    auto n = std::make_unique<Node>();
    n->op = Op::Column;
    n->type = c.type;
    n->text = c.text;
    n->qualifier = c.qualifier;
    n->source = c.source;
    n->depth = c.depth;
    return n;
}

template <typename... T>
std::vector<NodePtr> list(T&&... items) {
    std::vector<NodePtr> v;
    (v.push_back(std::forward<T>(items)), ...);
    return v;
}

// The query is one select or UNION / UNION ALL branches, each selecting one value of the
// query's type (so the left operand compares with each branch as with the whole).
bool unionOfOneColumn(const BoundQuery& q) {
    if (!q.with.empty() || !q.orderBy.empty() || q.columns.size() != 1) return false;
    for (SetOp op : q.ops)
        if (op != SetOp::Union && op != SetOp::UnionAll) return false;
    for (const auto& branch : q.branches)
        if (branch.items.size() != 1 || branch.items[0].expr->type != q.columns[0].type)
            return false;
    return true;
}

// The branch, one row per row it finds, selects the outer column `e` itself.
bool selectsOperand(const BoundSelect& branch, const Node& e) {
    if (branch.aggregate || !branch.groupBy.empty() || branch.having) return false;
    const Node& item = *branch.items[0].expr;
    return item.op == Op::Column && item.depth == e.depth + 1 && item.source == e.source &&
           item.qualifier == e.qualifier && item.text == e.text && item.type == e.type;
}

// `e IN (branch)`, or `(e = e AND EXISTS (branch selecting 1))` for a branch selecting `e`.
NodePtr member(const Node& e, BoundSelect branch, const Column& column) {
    auto query = std::make_unique<BoundQuery>();
    if (selectsOperand(branch, e)) {
        branch.items[0].expr = node(Op::Number, {}, std::string(1, '1'));
        query->columns.push_back({column.name, OraType::Number});
        query->branches.push_back(std::move(branch));
        auto exists = node(Op::Exists);
        exists->query = std::move(query);
        return node(Op::And, list(node(Op::Compare, list(columnCopy(e), columnCopy(e)), "="),
                                  std::move(exists)));
    }
    query->columns.push_back(column);
    query->branches.push_back(std::move(branch));
    auto in = node(Op::InQuery, list(columnCopy(e)));
    in->query = std::move(query);
    return in;
}

NodePtr rewriteIn(NodePtr in) {
    const Node& e = *in->args[0];
    BoundQuery& q = *in->query;
    if (e.op != Op::Column || !unionOfOneColumn(q)) return in;
    if (q.branches.size() == 1 && !selectsOperand(q.branches[0], e)) return in;
    std::vector<NodePtr> parts;
    for (auto& branch : q.branches) parts.push_back(member(e, std::move(branch), q.columns[0]));
    NodePtr whole = parts.size() == 1 ? std::move(parts[0]) : node(Op::Or, std::move(parts));
    return in->negated ? node(Op::Not, list(std::move(whole))) : std::move(whole);
}

}  // namespace

void rewriteInSubqueries(BoundStatement& statement) {
    forEachExpression(statement, [](NodePtr& n) {
        if (n->op == Op::InQuery) n = rewriteIn(std::move(n));
    });
}

}  // namespace db::sql
