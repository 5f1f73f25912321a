// The semantic checks. A grouped block (GROUP BY or an aggregate) yields one row per group, so
// its select list, HAVING and ORDER BY may read a column of its own sources only inside an
// aggregate or as part of an expression it groups by; the expressions are compared by shape.
#include "platform/db/bind/checks.h"

#include <cstdint>
#include <set>
#include <string>

#include "platform/db/error.h"

namespace db::sql {

namespace {

// The shape of an expression: equal for two nodes that compute the same thing.
std::string signature(const Node& n) {
    std::string s = std::to_string(static_cast<int>(n.op)) + ':' +
                    std::to_string(static_cast<int>(n.type)) + ':' + n.text + ':' + n.qualifier +
                    ':' + std::to_string(n.slot) + ':' + std::to_string(n.depth) +
                    (n.negated ? "!" : "") + (n.distinct ? "d" : "") + (n.hasElse ? "e" : "");
    if (n.query || n.over) s += "#" + std::to_string(reinterpret_cast<std::uintptr_t>(&n));
    s += '(';
    for (const auto& a : n.args) s += signature(*a) + ',';
    return s + ')';
}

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

    static std::set<std::string> groupKeys(const BoundSelect& block) {
        std::set<std::string> keys;
        for (const auto& g : block.groupBy) keys.insert(signature(*g));
        return keys;
    }

    // An expression of a grouped block: each of its own columns inside an aggregate or a
    // grouped expression.
    void grouped(const Node& n, const std::set<std::string>& keys) {
        if (n.op == Op::Aggregate && !n.over) return;
        if (!keys.empty() && keys.count(signature(n))) return;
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
