// The semantic checks. A grouped block (GROUP BY or an aggregate) yields one row per group, so
// its select list, HAVING and ORDER BY may read a column of its own sources only inside an
// aggregate or as part of an expression it groups by; expressions are compared by shape.
#include "platform/db/bind/checks.h"

#include <vector>

#include "platform/db/error.h"

namespace db::sql {

bool sameShape(const Node& a, const Node& b) {
    if (a.op != b.op || a.type != b.type || a.slot != b.slot || a.depth != b.depth ||
        a.negated != b.negated || a.distinct != b.distinct || a.hasElse != b.hasElse ||
        a.args.size() != b.args.size() || a.text != b.text || a.qualifier != b.qualifier)
        return false;
    if (a.query || a.over || b.query || b.over) return false;
    for (std::size_t i = 0; i < a.args.size(); ++i)
        if (!sameShape(*a.args[i], *b.args[i])) return false;
    return true;
}

namespace {

class Checker {
  public:
    void statement(const BoundStatement& st) {
        unit(st.main);
        for (const auto& step : st.steps) unit(step);
    }

  private:
    void unit(const BoundUnit& u) {
        if (u.query) query(*u.query);
        for (const auto& v : u.values) nested(*v);
        for (const auto& w : u.where) nested(*w);
    }

    void query(const BoundQuery& q) {
        for (const auto& t : q.with) query(*t.query);
        for (const auto& block : q.branches) select(block);
        if (q.branches.size() == 1 && q.branches.front().aggregate) {
            const auto keys = groupKeys(q.branches.front());
            for (const auto& o : q.orderBy)
                if (o.expr) grouped(*o.expr, keys);
        }
        for (const auto& o : q.orderBy)
            if (o.expr) nested(*o.expr);
    }

    void select(const BoundSelect& block) {
        for (const auto& s : block.sources) {
            if (s.view) query(*s.view);
            if (s.on) nested(*s.on);
        }
        for (const auto& item : block.items) nested(*item.expr);
        for (const auto& w : block.where) nested(*w);
        for (const auto& g : block.groupBy) nested(*g);
        if (block.having) nested(*block.having);
        if (!block.aggregate) return;
        const auto keys = groupKeys(block);
        for (const auto& item : block.items) grouped(*item.expr, keys);
        if (block.having) grouped(*block.having, keys);
    }

    static std::vector<const Node*> groupKeys(const BoundSelect& block) {
        std::vector<const Node*> keys;
        for (const auto& g : block.groupBy) keys.push_back(g.get());
        return keys;
    }

    // An expression of a grouped block: each of its own columns inside an aggregate or a
    // grouped expression.
    void grouped(const Node& n, const std::vector<const Node*>& keys) {
        if (n.op == Op::Aggregate && !n.over) return;
        for (const Node* key : keys)
            if (sameShape(n, *key)) return;
        if ((n.op == Op::Column || n.op == Op::RowId) && n.depth == 0)
            throw Error(979, "not a GROUP BY expression: " + n.qualifier + "." + n.text);
        for (const auto& a : n.args) grouped(*a, keys);
        if (n.over) {
            for (const auto& p : n.over->partitionBy) grouped(*p, keys);
            for (const auto& o : n.over->orderBy) grouped(*o.first, keys);
        }
    }

    // The subqueries inside an expression are query blocks of their own.
    void nested(const Node& n) {
        if (n.query) query(*n.query);
        for (const auto& a : n.args) nested(*a);
        if (n.over) {
            for (const auto& p : n.over->partitionBy) nested(*p);
            for (const auto& o : n.over->orderBy) nested(*o.first);
        }
    }
};

}  // namespace

void checkStatement(const BoundStatement& statement) {
    Checker().statement(statement);
}

}  // namespace db::sql
