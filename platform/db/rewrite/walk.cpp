/*
 * Walks a bound statement depth first for both public functions, passing from units to queries,
 * blocks and expressions, where an expression that holds a subquery leads back into query() and so
 * covers nested queries too.
 */
#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

class Walker {
  public:
    Walker(const std::function<void(NodePtr&)>* onExpression,
           const std::function<void(BoundQuery&)>* onQuery)
        : onExpression_(onExpression), onQuery_(onQuery) {}

    void statement(BoundStatement& st) {
        unit(st.main);
        for (auto& step : st.steps) unit(step);
    }

  private:
    void unit(BoundUnit& u) {
        if (u.query) query(*u.query);
        for (auto& v : u.values) expr(v);
        for (auto& w : u.where) expr(w);
    }

    void query(BoundQuery& q) {
        for (auto& t : q.with) query(*t.query);
        for (auto& block : q.branches) select(block);
        for (auto& o : q.orderBy)
            if (o.expr) expr(o.expr);
        // Runs after the loops above, so the callback may reorder or replace the query's own
        // vectors without invalidating an iterator in use.
        if (onQuery_) (*onQuery_)(q);
    }

    void select(BoundSelect& block) {
        for (auto& s : block.sources) {
            if (s.view) query(*s.view);
            if (s.on) expr(s.on);
        }
        for (auto& item : block.items) expr(item.expr);
        for (auto& w : block.where) expr(w);
        for (auto& g : block.groupBy) expr(g);
        if (block.having) expr(block.having);
    }

    void expr(NodePtr& n) {
        for (auto& a : n->args) expr(a);
        if (n->query) query(*n->query);
        if (n->over) {
            for (auto& p : n->over->partitionBy) expr(p);
            for (auto& o : n->over->orderBy) expr(o.first);
        }
        // Must stay last: the callback may replace the node that `n` owns, and the replacement is
        // not walked again.
        if (onExpression_) (*onExpression_)(n);
    }

    // Both callbacks are borrowed from the caller for the length of the walk; a null one turns
    // that kind of visit off.
    const std::function<void(NodePtr&)>* onExpression_;
    const std::function<void(BoundQuery&)>* onQuery_;
};

}  // namespace

void forEachExpression(BoundStatement& statement, const std::function<void(NodePtr&)>& visit) {
    Walker(&visit, nullptr).statement(statement);
}

void forEachQuery(BoundStatement& statement, const std::function<void(BoundQuery&)>& visit) {
    Walker(nullptr, &visit).statement(statement);
}

}  // namespace db::sql
