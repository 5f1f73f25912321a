// The binder's queries: common tables, the branches of set operators and their column types,
// each query block's select list, WHERE (ROWNUM limits taken out, (+) terms moved to their
// joins' ON), GROUP BY and HAVING, and ORDER BY.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/db/bind/binder_internal.h"
#include "platform/db/sql_quote.h"

namespace db::sql::binding {

// Binds the WITH tables first, then each branch in a scope of its own, and last ORDER BY, which
// needs the finished output columns. Nested queries come back through here, so the state shared
// with the enclosing block is saved on entry and put back before the return.
std::unique_ptr<BoundQuery> Binder::query(const Query& q, Scope* parent) {
    auto out = std::make_unique<BoundQuery>();
    // A subquery inside a select item is bound while selectItem has this flag set; its own clauses
    // must start with the flag off.
    const bool savedInSelectList = std::exchange(inSelectList_, false);
    const std::size_t visibleBefore = commonTables_.size();
    for (const auto& table : q.with) {
        BoundCommonTable bound;
        bound.alias = uniqueAlias(table.name);
        // The null parent keeps a common table from seeing columns of the blocks around it. Its
        // name becomes visible only after its query is bound, so it can read the common tables
        // before it but not itself.
        bound.query = query(*table.query, nullptr);
        VisibleCommonTable visible{table.name, bound.alias, columnsOf(*bound.query)};
        out->with.push_back(std::move(bound));
        commonTables_.push_back(std::move(visible));
    }
    // Sized once, before the loop, because each Scope keeps a pointer to its element of branches
    // and later growth would move them.
    out->branches.resize(q.branches.size());
    out->ops = q.ops;
    std::vector<std::unique_ptr<Scope>> scopes;
    for (std::size_t b = 0; b < q.branches.size(); ++b) {
        scopes.push_back(std::make_unique<Scope>(Scope{&out->branches[b], parent}));
        std::vector<Column> branchColumns;
        selectCore(q.branches[b], *scopes.back(), branchColumns);
        // The first branch gives the output its names and first types; later branches can only
        // fill in types still unknown.
        if (b == 0)
            out->columns = branchColumns;
        else
            unifyBranch(out->columns, branchColumns);
    }
    // After a set operator no single block owns the rows, so the scope is null and an item must be
    // a position or an output column name.
    for (const auto& item : q.orderBy)
        out->orderBy.push_back(
            orderItem(item, out->columns, q.branches.size() == 1 ? scopes[0].get() : nullptr));
    // Drops the common tables added by this query and keeps those of the queries around it.
    commonTables_.resize(visibleBefore);
    inSelectList_ = savedInSelectList;
    return out;
}

// Merges the types of a later branch into the output columns. A column Unknown in the first branch
// and Number in the second becomes Number; Varchar2 in a third branch then raises 1790.
void Binder::unifyBranch(std::vector<Column>& columns, const std::vector<Column>& branch) {
    if (branch.size() != columns.size())
        throw Error(1789, "query block has incorrect number of result columns");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        OraType& t = columns[i].type;
        const OraType u = branch[i].type;
        if (u == OraType::Unknown) continue;
        if (t == OraType::Unknown)
            t = u;
        else if (t != u)
            throw Error(1790, "expression must have same datatype as corresponding expression");
    }
}

// Tries three readings in order: a number is a position, a one-part name matching an output column
// is that column, and the rest is an expression over the block. An output name thus wins over a
// source column of the same name.
BoundOrder Binder::orderItem(const OrderItem& item, const std::vector<Column>& columns,
                             Scope* scope) {
    BoundOrder o;
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Number) {
        const double pos = std::strtod(e.text.c_str(), nullptr);
        // Positions count from 1, so with three columns 0 and 4 are refused. The negated test also
        // refuses NaN.
        if (!(pos >= 1 && pos <= static_cast<double>(columns.size())))
            throw Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
        o.position = static_cast<int>(pos);
    } else if (e.kind == ExprKind::Identifier && e.name.parts.size() == 1 &&
               outputColumn(columns, e.name.parts[0])) {
        o.column = e.name.parts[0];
    } else if (scope) {
        o.expr = expr(e, *scope);
    } else {
        throw Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
    }
    o.descending = item.descending;
    // Without NULLS FIRST or LAST, nulls come first in descending order and last in ascending
    // order.
    o.nullsFirst = item.nullsFirst.value_or(item.descending);
    return o;
}

bool Binder::outputColumn(const std::vector<Column>& columns, const std::string& name) {
    for (const auto& c : columns)
        if (c.name == name) return true;
    return false;
}

// Sources are bound before anything else, since every later clause resolves its names against
// them.
void Binder::selectCore(const SelectCore& core, Scope& scope, std::vector<Column>& columns) {
    BoundSelect& block = *scope.block;
    block.distinct = core.distinct;
    block.sources.reserve(core.from.size());
    for (const auto& ref : core.from) {
        // An inline view gets the parent scope, not this one, so it cannot see the other sources
        // of the same FROM.
        block.sources.push_back(ref.subquery ? viewSource(ref, scope.parent)
                                             : tableSource(ref.table, ref.alias, ref.offset));
        block.sources.back().join = ref.join;
    }
    // Aggregates are counted per block: the count starts at zero here and the enclosing block's
    // count returns at the end, so one inside a subquery does not turn the outer block into an
    // aggregate one.
    const int savedAggregates = aggregates_;
    aggregates_ = 0;

    std::vector<const Expr*> conjuncts;
    if (core.where) splitAnd(*core.where, conjuncts);
    // ROWNUM limits must go before the join plan is made, because plan.ownerOf is indexed by
    // position in conjuncts and the list must not change afterwards.
    std::erase_if(conjuncts, [&](const Expr* c) { return rowNumLimit(*c, block); });
    JoinPlan plan = planJoins(core, scope, conjuncts);

    for (const auto& item : core.items) selectItem(item, scope, columns);
    // Checked after the select list is bound, so the columns a star expands to count as well.
    if (columns.size() > 1000)
        throw Error(1792, "maximum number of columns in a table or view is 1000");
    block.ansi = false;
    for (const auto& ref : core.from) block.ansi |= ref.join != JoinKind::Comma;
    // One ANSI join makes the whole block ANSI: sources keep their FROM order and every conjunct
    // stays in WHERE. Otherwise order, partners and owners come from the plan.
    if (block.ansi) {
        for (std::size_t i = 0; i < core.from.size(); ++i) {
            block.joinOrder.push_back(static_cast<int>(i));
            if (core.from[i].on) block.sources[i].on = condition(*core.from[i].on, scope);
        }
    } else {
        block.joinOrder = plan.order;
        for (std::size_t s = 0; s < block.sources.size(); ++s)
            block.sources[s].partner = plan.partnerOf[s];
    }
    for (std::size_t c = 0; c < conjuncts.size(); ++c) {
        NodePtr term = condition(*conjuncts[c], scope);
        // A term with an owner belongs in that source's ON, because in WHERE it would discard the
        // rows the outer join fills with nulls. Several terms for one source are joined with AND
        // in written order.
        const int owner = block.ansi ? -1 : plan.ownerOf[c];
        if (owner == -1) {
            block.where.push_back(std::move(term));
            continue;
        }
        NodePtr& on = block.sources[owner].on;
        on = on ? make(Op::And, OraType::Number, {}, list(std::move(on), std::move(term)))
                : std::move(term);
    }
    for (const auto& g : core.groupBy) block.groupBy.push_back(expr(*g, scope));
    if (core.having) block.having = condition(*core.having, scope);
    // Computed after HAVING is bound so that its aggregates count too; GROUP BY alone is enough.
    block.aggregate = aggregates_ > 0 || !core.groupBy.empty();
    aggregates_ = savedAggregates;
}

// WHERE ROWNUM < n, <= n, = n, > n, >= n with a number literal (either side): the first rows of
// the block, as many as the condition lets through; true when the conjunct was taken.
bool Binder::rowNumLimit(const Expr& c, BoundSelect& block) {
    if (c.kind != ExprKind::Binary || c.args.size() != 2) return false;
    auto isRowNum = [](const Expr& e) {
        return e.kind == ExprKind::Identifier && e.name.parts.size() == 1 &&
               e.name.parts[0] == "ROWNUM";
    };
    std::string op = c.text;
    const Expr* literal = nullptr;
    if (isRowNum(*c.args[0]) && c.args[1]->kind == ExprKind::Number) {
        literal = c.args[1].get();
    } else if (isRowNum(*c.args[1]) && c.args[0]->kind == ExprKind::Number) {
        literal = c.args[0].get();
        // Mirrors the operator when the literal stands on the left: 5 > ROWNUM is read as ROWNUM <
        // 5. Equality and inequality read the same both ways.
        op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
    } else {
        return false;
    }
    const double n = std::strtod(literal->text.c_str(), nullptr);
    // Keeps the casts below within the range of long long; the negated test also catches NaN.
    if (!(std::fabs(n) < 1e18)) throw Error(1426, "numeric overflow" + at(literal->offset));
    // Matters for <> alone: ROWNUM <> 4 passes three rows and then stays stuck at 4, so the limit
    // is 3, while <> 2.5 or <> 0 holds for every row and sets no limit.
    const bool whole = n >= 1 && n == std::floor(n);
    // Zero is the answer for conditions the first row fails, such as ROWNUM > 1 or ROWNUM = 2. For
    // fractions, < 4.5 gives 5 - 1 = 4 and <= 4.5 gives 4.
    long long limit = 0;  // rows let through; a row failing the test is numbered again
    if (op == "<")
        limit = static_cast<long long>(std::ceil(n)) - 1;
    else if (op == "<=")
        limit = static_cast<long long>(std::floor(n));
    else if (op == "=")
        limit = n == 1 ? 1 : 0;
    else if (op == ">") {
        // ROWNUM > 0 is true for every row, so the term is taken without setting a limit.
        if (n < 1) return true;
    } else if (op == ">=") {
        if (n <= 1) return true;
    } else if (whole)
        limit = static_cast<long long>(n) - 1;  // <>
    else
        return true;
    // A negative bound such as ROWNUM < -3 would give -4; it means no rows. Of several limits the
    // smallest holds, so <= 10 with < 5 leaves 4.
    limit = std::max(0LL, limit);
    block.rowLimit = block.rowLimit ? std::min(*block.rowLimit, limit) : limit;
    return true;
}

void Binder::selectItem(const SelectItem& item, Scope& scope, std::vector<Column>& columns) {
    BoundSelect& block = *scope.block;
    // Output columns and block items grow together, so index i means the same item in both;
    // columnsOf depends on this. The type is read before the node is moved away.
    auto add = [&](NodePtr e, const std::string& name) {
        columns.push_back({name, e->type});
        block.items.push_back({std::move(e), name});
    };
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Star) {
        bool found = false;
        for (std::size_t i = 0; i < block.sources.size(); ++i) {
            const BoundSource& s = block.sources[i];
            // A qualified star takes only sources whose key matches; if none does, the name is
            // reported as invalid.
            if (!e.name.parts.empty() && s.key != e.name.parts[0]) continue;
            found = true;
            for (const auto& col : s.columns)
                add(columnNode(s, static_cast<int>(i), col, 0), col.name);
        }
        if (!found)
            throw Error(904, quoteIdent(e.name.parts.empty() ? "*" : e.name.parts[0]) +
                                 ": invalid identifier" + at(e.offset));
        return;
    }
    inSelectList_ = true;
    NodePtr n = expr(e, scope);
    inSelectList_ = false;
    // The alias names the column if there is one, else the last part of a plain name, else the
    // expression's source text.
    std::string name;
    if (item.alias)
        name = *item.alias;
    else if (e.kind == ExprKind::Identifier)
        name = e.name.parts.back();
    else
        name = e.sourceText;
    add(std::move(n), name);
}

}  // namespace db::sql::binding
