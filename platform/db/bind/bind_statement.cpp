// The binder's statements: a SELECT, INSERT, UPDATE and DELETE, a procedure call and an anonymous
// block of calls and DML, each unit with its own parameter numbering; and the binder's entry.
#include "platform/db/bind/binder.h"
#include "platform/db/bind/binder_internal.h"
#include "platform/db/sql_quote.h"

namespace db::sql {

namespace binding {

// A query or a single DML statement fills b.main, while calls and blocks fill b.steps in the order
// they are written.
BoundStatement Binder::run(const Statement& st) {
    BoundStatement b;
    b.kind = st.kind;
    switch (st.kind) {
        case StmtKind::Select:
            b.main = unit([&](BoundUnit& u) { u.query = query(*st.query, nullptr); });
            break;
        case StmtKind::Insert:
        case StmtKind::Update:
        case StmtKind::Delete:
            b.main = dml(st);
            break;
        case StmtKind::Call:
            b.steps.push_back(callStep(st));
            break;
        case StmtKind::Block:
            // Each inner statement becomes a step with its own parameter list. NULL statements
            // leave no step, and a SELECT is refused for lack of an INTO.
            for (const auto& inner : st.body) {
                if (inner->kind == StmtKind::Call)
                    b.steps.push_back(callStep(*inner));
                else if (inner->kind == StmtKind::Null)
                    continue;
                else if (inner->kind == StmtKind::Select)
                    throw Error(6550,
                                "PLS-00428: an INTO clause is expected in this SELECT statement");
                else
                    b.steps.push_back(dml(*inner));
            }
            break;
        case StmtKind::SetRole:
            b.role = st.role;
            b.password = st.password;
            b.hasPassword = st.hasPassword;
            break;
        default:
            break;
    }
    // Read after all units are bound, since the set gathers over the whole statement.
    b.routinesUsed.assign(routinesUsed_.begin(), routinesUsed_.end());
    return b;
}

// A unit of the statement (a query, a DML statement, a call) with its own parameter numbering.
template <typename F>
BoundUnit Binder::unit(F&& body) {
    // Swapping with empty containers starts the numbering afresh for this body while the caller's
    // numbering waits in the locals.
    std::map<std::string, int> savedIndex;
    std::vector<std::string> savedOrder;
    std::swap(savedIndex, paramIndex_);
    std::swap(savedOrder, paramOrder_);
    BoundUnit u;
    body(u);
    // The keys leave in slot order, so slot n is found at params[n - 1]. The caller's numbering is
    // put back right after.
    u.params = std::move(paramOrder_);
    paramIndex_ = std::move(savedIndex);
    paramOrder_ = std::move(savedOrder);
    return u;
}

// Returns the same number for a repeated key: the keys A, B, A give 1, 2, 1. Numbers start at 1
// because the size is read after the key is added.
int Binder::slot(const std::string& key) {
    auto it = paramIndex_.find(key);
    if (it != paramIndex_.end()) return it->second;
    paramOrder_.push_back(key);
    const int index = static_cast<int>(paramOrder_.size());
    paramIndex_[key] = index;
    return index;
}

// The routine must exist, be a procedure and accept this number of arguments before any argument
// is bound, so these errors come ahead of those inside the arguments.
BoundUnit Binder::callStep(const Statement& st) {
    const std::string name = st.routine.dotted();
    const Routine* r = packages_.find(name);
    if (!r) throw Error(6550, "PLS-00201: identifier '" + name + "' must be declared");
    if (!r->procedure)
        throw Error(6550, "PLS-00221: '" + name + "' is not a procedure or is undefined");
    checkArgumentCount(*r, static_cast<int>(st.values.size()));
    return unit([&](BoundUnit& u) {
        u.kind = StmtKind::Call;
        u.routine = r->name;
        // A scope without a block offers no sources, so resolveColumn finds no column for a name
        // used in an argument.
        Scope empty;
        for (const auto& v : st.values) u.values.push_back(expr(*v, empty));
    });
}

// Both bounds are inclusive: with a minimum of 1 and a maximum of 3, counts of 0 and 4 raise the
// error.
void Binder::checkArgumentCount(const Routine& r, int n) {
    if (n < r.minArgs || n > r.maxArgs)
        throw Error(6550,
                    "PLS-00306: wrong number or types of arguments in call to '" + r.name + "'");
}

// Wraps the target table in a block with one source, so that expressions and conditions resolve
// its columns just as they do in a query.
BoundUnit Binder::dml(const Statement& st) {
    return unit([&](BoundUnit& u) {
        u.kind = st.kind;
        BoundSelect block;
        block.sources.push_back(tableSource(st.table, st.alias, st.offset));
        Scope scope{&block, nullptr};
        // The reference stays valid because nothing is added to block.sources after this.
        const BoundSource& s = block.sources.front();
        u.table = s.storedName;
        u.alias = s.alias;
        if (st.kind == StmtKind::Insert) {
            insert(st, s, scope, u);
            return;
        }
        if (st.kind == StmtKind::Update) {
            // Column i is set from value i, converted to the column's type. The value is bound in
            // the table's scope, so SET SAL = SAL + 1 can read the old value.
            for (std::size_t i = 0; i < st.columns.size(); ++i) {
                const CatalogColumn& col = columnOf(s, st.columns[i]);
                u.columns.push_back(col.name);
                u.values.push_back(convert(expr(*st.values[i], scope), col.type));
            }
        }
        // The condition is bound whole; unlike in selectCore, it is not split into terms or
        // searched for ROWNUM limits. Without a WHERE the list stays empty.
        if (st.where) u.where.push_back(condition(*st.where, scope));
    });
}

// The targets point into the columns of s, which must outlive this call.
void Binder::insert(const Statement& st, const BoundSource& s, Scope& scope, BoundUnit& u) {
    std::vector<const CatalogColumn*> targets;
    // Without a column list the targets are all columns of the table, in catalog order.
    if (st.columns.empty()) {
        for (const auto& col : s.columns) targets.push_back(&col);
    } else {
        for (const auto& name : st.columns) targets.push_back(&columnOf(s, name));
    }
    for (const auto* t : targets) u.columns.push_back(t->name);
    const std::size_t given = st.query ? 0 : st.values.size();
    if (st.query) {
        // The null parent keeps the source query from seeing the target table's columns. Its
        // column count is known only after binding, when stars are expanded.
        u.query = query(*st.query, nullptr);
        return countCheck(u.query->columns.size(), targets.size());
    }
    // Must come before the loop, which reads one value for each target.
    countCheck(given, targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
        u.values.push_back(convert(expr(*st.values[i], scope), targets[i]->type));
}

void Binder::countCheck(std::size_t given, std::size_t wanted) {
    if (given < wanted) throw Error(947, "not enough values");
    if (given > wanted) throw Error(913, "too many values");
}

// Returns a reference into s, so it lives no longer than the source. Names are compared exactly,
// including case.
const CatalogColumn& Binder::columnOf(const BoundSource& s, const std::string& name) {
    for (const auto& col : s.columns)
        if (col.name == name) return col;
    throw Error(904, quoteIdent(name) + ": invalid identifier");
}

}  // namespace binding

// Each call makes a new Binder, so aliases and parameter numbers of one statement never affect the
// next.
BoundStatement bindStatement(std::string_view sql, const Statement& statement, Catalog& catalog,
                             const PackageRegistry& packages,
                             const std::map<std::string, OraType>& paramTypes) {
    return binding::Binder(sql, catalog, packages, paramTypes).run(statement);
}

}  // namespace db::sql
