// The binder's relations: the sources of a query block (tables, DUAL, inline views, common
// tables) under aliases unique in the statement, the join plan of its (+) predicates, and the
// resolution of a column name through the scopes of the blocks around it.
#include "platform/db/bind/binder_internal.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::sql::binding {

// An alias unique in the statement: the wanted one, else the wanted one numbered from 2 on.
std::string Binder::uniqueAlias(const std::string& wanted) {
    std::string alias = wanted;
    // The counter is kept per wanted name, so three requests for EMP give EMP, EMP_2 and EMP_3
    // without starting over. A numbered name already in use is skipped.
    int& next = nextSuffix_[wanted];
    while (usedAliases_.count(alias)) alias = wanted + "_" + std::to_string(next++ + 2);
    usedAliases_.insert(alias);
    return alias;
}

// Builds the catalog lookup key: the parts HR and EMP become hr.emp.
std::string Binder::joinParts(const Name& n) {
    std::string out;
    for (const auto& p : n.parts) out += (out.empty() ? "" : ".") + lowerAscii(p);
    return out;
}

// A one-part name is looked up among the common tables, then as DUAL, then in the catalog; a name
// with a schema goes straight to the catalog.
BoundSource Binder::tableSource(const Name& table, const std::string& alias, std::size_t offset) {
    BoundSource s;
    // The key is what column qualifiers in the statement are matched against; s.alias is the
    // unique name put into the bound nodes, and the two can differ.
    s.key = alias.empty() ? table.parts.back() : alias;
    if (table.parts.size() == 1) {
        // Searched from the newest entry back, so a common table of an inner WITH hides an outer
        // one of the same name.
        for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it) {
            if (it->name != table.parts[0]) continue;
            s.kind = BoundSource::Kind::Common;
            s.alias = uniqueAlias(s.key);
            // Refers to the common table by its unique alias, not by the name written in the WITH.
            s.storedName = it->alias;
            s.columns = it->columns;
            return s;
        }
    }
    s.alias = uniqueAlias(s.key);
    if (table.parts.size() == 1 && table.parts[0] == "DUAL") {
        s.kind = BoundSource::Kind::Dual;
        s.columns.push_back({"DUMMY", OraType::Varchar2});
        return s;
    }
    const CatalogTable* t = catalog_.find(joinParts(table));
    if (!t) throw Error(942, "table or view does not exist: " + table.dotted() + at(offset));
    s.kind = BoundSource::Kind::Table;
    // Set only for a table written with its schema and no alias, the one case in which a
    // three-part column name can match it.
    if (alias.empty() && table.parts.size() == 2) s.schemaKey = table.parts[0];
    s.storedName = t->storedName;
    s.columns = t->columns;
    return s;
}

// The view's query is bound before its alias is chosen, so aliases inside it are taken first.
// Without an alias the key stays empty and VIEW serves only as the base of the unique name.
BoundSource Binder::viewSource(const TableRef& ref, Scope* parent) {
    BoundSource s;
    s.kind = BoundSource::Kind::View;
    s.view = query(*ref.subquery, parent);
    s.key = ref.alias;
    s.alias = uniqueAlias(ref.alias.empty() ? "VIEW" : ref.alias);
    s.columns = columnsOf(*s.view);
    return s;
}

// Flattens nested ANDs in written order and keeps an OR whole: a AND (b OR c) AND d gives three
// terms. The pointers lead into the parsed statement, which must outlive them.
void Binder::splitAnd(const Expr& e, std::vector<const Expr*>& out) {
    if (e.kind == ExprKind::Binary && e.text == "AND") {
        for (const auto& term : e.args) splitAnd(*term, out);
        return;
    }
    out.push_back(&e);
}

JoinPlan Binder::planJoins(const SelectCore& core, Scope& scope,
                           const std::vector<const Expr*>& conjuncts) {
    // refs[c] describes conjuncts[c]; the plan's owners are later read by the same index.
    std::vector<ConjunctRefs> refs(conjuncts.size());
    bool anyMarker = false;
    for (std::size_t c = 0; c < conjuncts.size(); ++c) {
        collectRefs(*conjuncts[c], scope, refs[c], false);
        anyMarker |= !refs[c].marked.empty();
    }
    // Only a (+) on a column of this block counts here; it is refused as soon as one source is not
    // joined by a comma.
    if (anyMarker) {
        for (const auto& ref : core.from)
            if (ref.join != JoinKind::Comma)
                throw Error(25156, "old style outer join (+) cannot be used with ANSI joins");
    }
    return planOuterJoins(static_cast<int>(scope.block->sources.size()), refs);
}

// The sources of this query block that a term references, with and without (+).
void Binder::collectRefs(const Expr& e, Scope& scope, ConjunctRefs& refs, bool underOrOrIn) {
    if (e.kind == ExprKind::Identifier) {
        // Ambiguity is not reported in this pass; the first matching source stands for the name.
        auto r = resolveColumn(e.name, scope, false);
        // A column of an outer block has a fixed value while this block runs, so it is no
        // reference for the join plan.
        if (r && r->depth == 0) {
            if (e.outerMarker) {
                refs.marked.insert(r->sourceIndex);
                refs.markerUnderOrOrIn |= underOrOrIn;
            } else {
                refs.others.insert(r->sourceIndex);
            }
        } else if (e.outerMarker && !r) {
            throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
        }
        return;
    }
    // The flag is passed down and never cleared, so a (+) at any level below an OR or IN is
    // marked.
    const bool orIn = underOrOrIn || (e.kind == ExprKind::Binary && e.text == "OR") ||
                      e.kind == ExprKind::InList || e.kind == ExprKind::InQuery;
    for (const auto& a : e.args) collectRefs(*a, scope, refs, orIn);
}

// Walks from the innermost block outward and stops at the first one that has the name, so an inner
// column hides an outer one. The depth returned is the number of scopes walked past.
std::optional<Resolved> Binder::resolveColumn(const Name& n, Scope& scope, bool reportAmbiguity) {
    int depth = 0;
    for (Scope* s = &scope; s; s = s->parent, ++depth) {
        if (!s->block) continue;
        std::optional<Resolved> found;
        for (std::size_t i = 0; i < s->block->sources.size(); ++i) {
            const BoundSource& src = s->block->sources[i];
            // Two parts are matched as source and column, three as schema, source and column;
            // longer names match nothing.
            if (n.parts.size() == 2 && src.key != n.parts[0]) continue;
            if (n.parts.size() == 3 &&
                (src.schemaKey.empty() || src.schemaKey != n.parts[0] || src.key != n.parts[1]))
                continue;
            if (n.parts.size() > 3) continue;
            const std::string& col = n.parts.back();
            // ROWID is not in the column list, so it is returned with column index -1, and only
            // when qualified by a table's key.
            if (n.parts.size() == 2 && col == "ROWID" && src.kind == BoundSource::Kind::Table)
                return Resolved{&src, static_cast<int>(i), -1, depth};
            for (std::size_t c = 0; c < src.columns.size(); ++c) {
                if (src.columns[c].name != col) continue;
                // An unqualified name found in two sources of one block is an error if the caller
                // asks for it; otherwise the first source wins.
                if (found && reportAmbiguity && n.parts.size() == 1)
                    throw Error(918, "column ambiguously defined: " + col);
                if (!found) found = Resolved{&src, static_cast<int>(i), static_cast<int>(c), depth};
                break;
            }
            // A qualified name is settled by the first source that has it.
            if (found && n.parts.size() >= 2) return found;
        }
        if (found) return found;
    }
    return std::nullopt;
}

NodePtr Binder::columnNode(const BoundSource& s, int index, const CatalogColumn& col, int depth) {
    auto n = make(Op::Column, col.type, col.name);
    n->qualifier = s.alias;
    n->source = index;
    n->depth = depth;
    n->charLength = col.charLength;
    return n;
}

// Describes a bound query as a source for other blocks. A character length is kept only if all
// branches agree: 3 and 3 stay 3, while 3 and 5 give 0.
std::vector<CatalogColumn> Binder::columnsOf(const BoundQuery& q) {
    std::vector<CatalogColumn> columns;
    for (std::size_t i = 0; i < q.columns.size(); ++i) {
        CatalogColumn c{q.columns[i].name, q.columns[i].type};
        for (const auto& branch : q.branches) {
            // Indexing each branch by the output column is valid because unifyBranch has refused
            // branches with a different number of columns.
            const Node& item = *branch.items[i].expr;
            const std::size_t n = item.op == Op::Text ? characters(item.text) : item.charLength;
            c.charLength = &branch == &q.branches.front() || n == c.charLength ? n : 0;
            // Once zero, the length cannot become anything else, so the remaining branches are
            // skipped.
            if (!c.charLength) break;
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

}  // namespace db::sql::binding
