// The binder, rewriter and emitter of the Oracle dialect. One walk over the tree resolves each
// name in its scope, computes each expression's Oracle type and writes the SQLite text; the
// (+) predicates of each query block are planned by planOuterJoins first.
//
// Typing rules (see ORACLE-SEMANTICS): columns take their declared type, parameters the type of
// the value bound, DECODE its first result, NVL its first argument, || VARCHAR2, DATE ± NUMBER
// DATE, DATE − DATE NUMBER. SQLite's own operators are kept where both sides have one known type,
// so indexed joins stay indexed; conversions are inserted where the types differ, and runtime-
// typed functions are used only where a type is unknown.
#include "platform/db/bind/translator.h"

#include <cstdlib>
#include <functional>
#include <set>

#include "platform/db/error.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/oracle_format.h"
#include "platform/db/rewrite/outer_join.h"

namespace db::sql {

namespace {

// Doubles each embedded double quote, so a"b becomes "a""b" and the name cannot end early in the
// SQLite text. Error messages use it too, which gives them Oracle's quoted form of the name.
std::string quoteIdent(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Makes a SQL string literal by doubling single quotes: O'Brien becomes 'O''Brien'. Text constants
// from the statement must pass through here, since they are pasted into the emitted SQL and not
// bound.
std::string quoteText(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// Folds ASCII letters alone and leaves other bytes as they are, so multi-byte characters survive.
// Catalog lookups, package function names and the SQLite names of MIN, MAX and TRIM depend on it.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Compares with upper-case names, so the caller must pass a name that is already folded. The same
// list decides which functions may carry an OVER clause.
bool isAggregateName(const std::string& n) {
    return n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX" || n == "AVG";
}

// An emitted expression and its Oracle type.
struct Out {
    // Text that can be placed inside a larger expression. Operators and predicates come with their
    // own parentheses, so callers can combine them without thinking about precedence.
    std::string sql;
    // Unknown means the type is settled at run time, as for a parameter without a recorded type. A
    // conversion from Unknown therefore emits a function call where one is needed, instead of
    // raising an error.
    OraType type = OraType::Unknown;
    // Marks the bare text NULL. The conversions leave such a value unwrapped whatever type is
    // asked for, because null fits every type.
    bool nullLiteral = false;
    const char* numberLiteral = nullptr;  // set for a number literal, pointing at its text
};

// One entry of a FROM clause. The key is matched against the names in the statement, while
// sqlAlias is what the output uses; the two differ once uniqueAlias has added a suffix.
struct Source {
    std::string key;       // the name it is referenced by: alias, else the table's last name part
    std::string sqlAlias;  // the alias emitted
    std::string fromSql;   // "table AS alias" or "(subquery) AS alias"
    std::vector<CatalogColumn> columns;
    // Stays false for DUAL and for inline views, which keeps ROWID from being resolved against
    // them.
    bool isTable = false;
};

// The names visible in one query block, with a link to the enclosing block for correlated
// references. Resolved keeps pointers into sources, so every source must be added before names are
// looked up.
struct Scope {
    std::vector<Source> sources;
    Scope* parent = nullptr;
};

struct Resolved {
    const Source* source = nullptr;
    // Position in the scope's sources, which is also the table's number in the outer join plan.
    int sourceIndex = -1;
    int column = -1;  // -1 for ROWID
    // Number of blocks walked outward: 0 is the block that holds the name, 1 the block around it.
    // Join planning looks at depth 0 alone, as an outer column is a constant there.
    int depth = 0;
};

class Translator {
public:
    // Keeps a view and references, not copies, so the SQL text, catalog, registry and parameter
    // types must outlive the translator.
    Translator(std::string_view sql, Catalog& catalog, const PackageRegistry& packages,
               const std::map<std::string, OraType>& paramTypes)
        : sql_(sql), catalog_(catalog), packages_(packages), paramTypes_(paramTypes) {}

    // A single statement fills t.main, while calls and blocks fill t.steps in source order. Each
    // query, DML statement or argument list is compiled as its own unit, so its parameters count
    // from ?1 again.
    Translation run(const Statement& st) {
        Translation t;
        t.kind = st.kind;
        switch (st.kind) {
            case StmtKind::Select: t.main = compileQuery(*st.query); break;
            case StmtKind::Insert:
            case StmtKind::Update:
            case StmtKind::Delete: t.main = compileDml(st); break;
            case StmtKind::Call: t.steps.push_back(callStep(st)); break;
            case StmtKind::Block:
                for (const auto& inner : st.body) {
                    if (inner->kind == StmtKind::Call) {
                        t.steps.push_back(callStep(*inner));
                    } else if (inner->kind == StmtKind::Null) {
                        // A NULL statement has no effect and yields no step, so a block holding
                        // nothing else returns an empty step list.
                        continue;
                    } else if (inner->kind == StmtKind::Select) {
                        // A plain SELECT has nowhere to put its rows inside a block, so it is
                        // refused with Oracle's own error text.
                        throw Error(6550, "PLS-00428: an INTO clause is expected in this SELECT statement");
                    } else {
                        t.steps.push_back({inner->kind, compileDml(*inner), {}, false});
                    }
                }
                break;
            case StmtKind::SetRole:
                t.role = st.role;
                t.password = st.password;
                t.hasPassword = st.hasPassword;
                break;
            default: break;
        }
        // The names come from a set, so each package function is listed once and in sorted order,
        // however often the statement calls it.
        t.routinesUsed.assign(routinesUsed_.begin(), routinesUsed_.end());
        return t;
    }

private:
    // --- compile units: each has its own parameter numbering ----------------------------------
    template <typename F>
    Compiled unit(F&& body) {
        // Sets the current parameter numbering aside and starts with an empty one. The body fills
        // paramOrder_ while it emits text; that list then moves into the result and the earlier
        // numbering is put back.
        std::map<std::string, int> savedIndex;
        std::vector<std::string> savedOrder;
        std::swap(savedIndex, paramIndex_);
        std::swap(savedOrder, paramOrder_);
        Compiled c;
        body(c);
        c.params = std::move(paramOrder_);
        paramIndex_ = std::move(savedIndex);
        paramOrder_ = std::move(savedOrder);
        return c;
    }

    // A top-level query has no enclosing scope, so a name that its own blocks cannot resolve is an
    // error and not a correlation.
    Compiled compileQuery(const Query& q) {
        return unit([&](Compiled& c) { c.sql = query(q, nullptr, &c.columns); });
    }

    // Arguments are compiled as a SELECT without FROM, whose single row supplies their values. A
    // call with the arguments (5, :x) gives SELECT 5, ?1 with the columns ARG1 of type NUMBER and
    // ARG2 of the type bound to x.
    Translation::Step callStep(const Statement& st) {
        const std::string name = st.routine.dotted();
        const Routine* r = packages_.find(name);
        if (!r) throw Error(6550, "PLS-00201: identifier '" + name + "' must be declared");
        if (!r->procedure) throw Error(6550, "PLS-00221: '" + name + "' is not a procedure or is undefined");
        checkArgumentCount(*r, static_cast<int>(st.values.size()));
        // The last field records whether there are arguments. Without any, compiled stays empty
        // and there is no SELECT to run before the call.
        Translation::Step step{StmtKind::Call, {}, r->name, !st.values.empty()};
        if (!st.values.empty()) {
            step.compiled = unit([&](Compiled& c) {
                // With no sources, a column name in an argument fails with error 904, while
                // SYSDATE, USER and package functions still resolve.
                Scope empty;
                std::string sql = "SELECT ";
                for (std::size_t i = 0; i < st.values.size(); ++i) {
                    Out o = expr(*st.values[i], empty);
                    if (i) sql += ", ";
                    sql += o.sql;
                    c.columns.push_back({"ARG" + std::to_string(i + 1), o.type});
                }
                c.sql = sql;
            });
        }
        return step;
    }

    // Both bounds are inclusive. A package function named without parentheses is checked here too,
    // with a count of 0.
    void checkArgumentCount(const Routine& r, int n) {
        if (n < r.minArgs || n > r.maxArgs)
            throw Error(6550, "PLS-00306: wrong number or types of arguments in call to '" +
                                  r.name + "'");
    }

    // --- DML ----------------------------------------------------------------------------------
    Compiled compileDml(const Statement& st) {
        return unit([&](Compiled& c) {
            Scope scope;
            Source src = tableSource(st.table, st.alias, st.offset);
            // The target table is the one source of the statement. The reference taken next points
            // into this vector, so nothing may be added to it later; subqueries open scopes of
            // their own and leave it alone.
            scope.sources.push_back(src);
            const Source& s = scope.sources.front();
            if (st.kind == StmtKind::Insert) {
                c.sql = insert(st, s, scope);
            } else if (st.kind == StmtKind::Update) {
                std::string sql = "UPDATE " + s.fromSql + " SET ";
                for (std::size_t i = 0; i < st.columns.size(); ++i) {
                    const CatalogColumn& col = columnOf(s, st.columns[i]);
                    if (i) sql += ", ";
                    // The column on the left stays unqualified because SQLite accepts no table
                    // alias there. The value is brought to the column's declared type: a text '12'
                    // for a NUMBER column is written as ora_num('12').
                    sql += quoteIdent(col.name) + " = " + convert(expr(*st.values[i], scope), col.type);
                }
                if (st.where) sql += " WHERE " + condition(*st.where, scope);
                c.sql = sql;
            } else {
                c.sql = "DELETE FROM " + s.fromSql;
                if (st.where) c.sql += " WHERE " + condition(*st.where, scope);
            }
        });
    }

    // Collects the target columns first, since their number and types govern what follows. Without
    // a column list, all catalog columns are taken in catalog order.
    std::string insert(const Statement& st, const Source& s, Scope& scope) {
        std::vector<const CatalogColumn*> targets;
        if (st.columns.empty()) {
            for (const auto& col : s.columns) targets.push_back(&col);
        } else {
            for (const auto& name : st.columns) targets.push_back(&columnOf(s, name));
        }
        // Uses the stored table name without the alias that tableSource prepared, and names every
        // target column, so the result does not depend on SQLite's own column order.
        std::string sql = "INSERT INTO " + quoteIdent(storedNameOf(st.table)) + " (";
        for (std::size_t i = 0; i < targets.size(); ++i) sql += (i ? ", " : "") + quoteIdent(targets[i]->name);
        sql += ") ";
        if (st.query) {
            std::vector<Column> cols;
            // Compiled without a parent scope: the SELECT cannot refer to the row being inserted.
            // Its parameters share the numbering of the whole INSERT.
            std::string sub = query(*st.query, nullptr, &cols);
            if (cols.size() != targets.size())
                throw Error(cols.size() < targets.size() ? 947 : 913,
                            cols.size() < targets.size() ? "not enough values" : "too many values");
            return sql + sub;
        }
        // Three target columns with two values give error 947, with four values 913. The check
        // must come before the loop, which indexes values by target.
        if (st.values.size() != targets.size())
            throw Error(st.values.size() < targets.size() ? 947 : 913,
                        st.values.size() < targets.size() ? "not enough values" : "too many values");
        sql += "VALUES (";
        for (std::size_t i = 0; i < targets.size(); ++i)
            sql += (i ? ", " : "") + convert(expr(*st.values[i], scope), targets[i]->type);
        return sql + ")";
    }

    std::string storedNameOf(const Name& table) {
        const CatalogTable* t = catalog_.find(joinParts(table));
        return t ? t->storedName : joinParts(table);
    }

    // Builds the lower-case dotted key used for catalog lookups: the parts SCOTT and EMP become
    // scott.emp.
    static std::string joinParts(const Name& n) {
        std::string out;
        for (const auto& p : n.parts) out += (out.empty() ? "" : ".") + lower(p);
        return out;
    }

    // Compares names exactly, so both sides must already be folded alike. The returned reference
    // points into the source and is valid as long as that source is.
    const CatalogColumn& columnOf(const Source& s, const std::string& name) {
        for (const auto& col : s.columns)
            if (col.name == name) return col;
        throw Error(904, quoteIdent(name) + ": invalid identifier");
    }

    // --- sources ------------------------------------------------------------------------------
    std::string uniqueAlias(const std::string& wanted) {
        // Aliases are unique across the whole translation, not just within a block. When a
        // subquery uses E again it gets E_2, so a correlated reference to the outer "E" cannot be
        // captured by the inner table.
        std::string alias = wanted;
        for (int n = 2; usedAliases_.count(alias); ++n) alias = wanted + "_" + std::to_string(n);
        usedAliases_.insert(alias);
        return alias;
    }

    Source tableSource(const Name& table, const std::string& alias, std::size_t offset) {
        Source s;
        // An alias replaces the table name: after FROM emp e, the prefix e matches and emp does
        // not. Without an alias, SCOTT.EMP is referenced as EMP.
        s.key = alias.empty() ? table.parts.back() : alias;
        s.sqlAlias = uniqueAlias(s.key);
        // DUAL needs no catalog entry. It becomes a one-row derived table, so a SELECT from it
        // returns one row, and its DUMMY column can still be read or expanded by a star.
        if (table.parts.size() == 1 && table.parts[0] == "DUAL") {
            s.fromSql = "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdent(s.sqlAlias);
            s.columns.push_back({"DUMMY", OraType::Varchar2});
            return s;
        }
        const CatalogTable* t = catalog_.find(joinParts(table));
        if (!t) throw Error(942, "table or view does not exist: " + table.dotted() + at(offset));
        s.isTable = true;
        s.columns = t->columns;
        s.fromSql = quoteIdent(t->storedName) + " AS " + quoteIdent(s.sqlAlias);
        return s;
    }

    // The parent passed in is the one around the enclosing block, so an inline view does not see
    // its neighbours in the same FROM clause.
    Source viewSource(const TableRef& ref, Scope* parent) {
        Source s;
        std::vector<Column> cols;
        std::string sub = query(*ref.subquery, parent, &cols);
        s.key = ref.alias;
        // A view without an alias has an empty key, so its columns are reached without a prefix.
        // SQLite still gets a generated alias, VIEW or VIEW_2, because outer columns are written
        // with one.
        s.sqlAlias = uniqueAlias(ref.alias.empty() ? "VIEW" : ref.alias);
        s.fromSql = "(" + sub + ") AS " + quoteIdent(s.sqlAlias);
        // The computed types travel outward with the names, so an expression over a view column is
        // typed like one over a table column.
        for (const auto& c : cols) s.columns.push_back({c.name, c.type});
        return s;
    }

    // --- queries ------------------------------------------------------------------------------
    std::string query(const Query& q, Scope* parent, std::vector<Column>* columnsOut) {
        // Compiles the branches from left to right, then the ORDER BY for the whole. Column names
        // come from the first branch, and types are completed by later ones.
        std::vector<Column> columns;
        // Each scope is allocated separately so that its address stays fixed while the vector
        // grows. The scopes are kept after their branch is emitted because ORDER BY may still
        // resolve names in the first one.
        std::vector<std::unique_ptr<Scope>> scopes;
        std::string sql;
        for (std::size_t b = 0; b < q.branches.size(); ++b) {
            std::vector<Column> branchColumns;
            scopes.push_back(std::make_unique<Scope>());
            scopes.back()->parent = parent;
            std::string core = selectCore(q.branches[b], *scopes.back(), branchColumns, false);
            if (b == 0) {
                columns = branchColumns;
            } else {
                unifyBranch(columns, branchColumns);
                // Indexed by the numeric value of the set operator, so the order of this array
                // must match the enum. The fourth text is SQLite's word for Oracle's MINUS.
                static const char* const opText[] = {" UNION ALL ", " UNION ", " INTERSECT ", " EXCEPT "};
                sql += opText[static_cast<int>(q.ops[b - 1])];
            }
            sql += core;
        }
        if (!q.orderBy.empty()) {
            sql += " ORDER BY ";
            for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
                if (i) sql += ", ";
                // With a set operation no scope is passed, as no single block's tables are visible
                // to the sort. Its terms must then be output names or positions.
                sql += orderItem(q.orderBy[i], columns, q.branches.size() == 1 ? scopes[0].get() : nullptr);
            }
        }
        if (columnsOut) *columnsOut = std::move(columns);
        return sql;
    }

    // Fills in unknown types from later branches. With NULL in the first branch and a DATE in the
    // second, the column becomes DATE; a NUMBER in a third branch then fails with error 1790.
    void unifyBranch(std::vector<Column>& columns, const std::vector<Column>& branch) {
        if (branch.size() != columns.size())
            throw Error(1789, "query block has incorrect number of result columns");
        for (std::size_t i = 0; i < columns.size(); ++i) {
            OraType& t = columns[i].type;
            const OraType u = branch[i].type;
            if (u == OraType::Unknown) continue;
            if (t == OraType::Unknown) t = u;
            else if (t != u) throw Error(1790, "expression must have same datatype as corresponding expression");
        }
    }

    // Tries a position first, then an output column name, then an expression over the block's
    // tables. An alias in the SELECT list therefore wins over a table column of the same name.
    std::string orderItem(const OrderItem& item, const std::vector<Column>& columns, Scope* scope) {
        std::string key;
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Number) {
            const int pos = std::atoi(e.text.c_str());
            // Positions count from 1. With three columns, 0 and 4 are refused here.
            if (pos < 1 || pos > static_cast<int>(columns.size()))
                throw Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
            key = e.text;
        } else if (e.kind == ExprKind::Identifier && e.name.parts.size() == 1 &&
                   outputColumn(columns, e.name.parts[0])) {
            key = quoteIdent(e.name.parts[0]);
        } else if (scope) {
            key = expr(e, *scope).sql;
        } else {
            throw Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
        }
        // Oracle sorts nulls as the largest value and SQLite as the smallest, so the placement is
        // always written out: last for ascending, first for descending, unless the statement chose
        // otherwise.
        const bool nullsFirst = item.nullsFirst.value_or(item.descending);
        return key + (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }

    static bool outputColumn(const std::vector<Column>& columns, const std::string& name) {
        for (const auto& c : columns)
            if (c.name == name) return true;
        return false;
    }

    // Loads all sources before resolving any name, plans the outer joins, then emits the clauses.
    // The aggregate count gathered on the way tells whether a scalar subquery needs its wrapper,
    // so that test comes after HAVING is compiled.
    std::string selectCore(const SelectCore& core, Scope& scope, std::vector<Column>& columns,
                           bool singleValue) {
        for (const auto& ref : core.from) {
            if (ref.subquery) scope.sources.push_back(viewSource(ref, scope.parent));
            else scope.sources.push_back(tableSource(ref.table, ref.alias, ref.offset));
        }
        // Each block counts its own aggregates. Without the save and restore, a COUNT inside a
        // nested subquery would make the block around it look like an aggregate query.
        const int savedAggregates = aggregates_;
        aggregates_ = 0;

        // The conjuncts point into the statement tree, and their positions are shared with
        // plan.ownerOf. The order must not change between planning and emission.
        std::vector<const Expr*> conjuncts;
        if (core.where) splitAnd(*core.where, conjuncts);
        JoinPlan plan = planJoins(core, scope, conjuncts);

        std::string items;
        for (const auto& item : core.items) selectItem(item, scope, columns, items);
        std::string from = fromClause(core, scope, plan, conjuncts);

        std::string where;
        for (std::size_t c = 0; c < conjuncts.size(); ++c) {
            // A conjunct with an owner belongs to that table's ON clause and is emitted by
            // fromClause. Repeating it here would drop the rows that the outer join filled with
            // nulls.
            if (plan.ownerOf[c] != -1) continue;
            where += (where.empty() ? "" : " AND ") + std::string("(") + condition(*conjuncts[c], scope) + ")";
        }
        std::string sql = std::string("SELECT ") + (core.distinct ? "DISTINCT " : "");
        std::string group;
        for (std::size_t i = 0; i < core.groupBy.size(); ++i)
            group += (i ? ", " : "") + expr(*core.groupBy[i], scope).sql;
        std::string having = core.having ? condition(*core.having, scope) : "";

        // An aggregate without GROUP BY already yields at most one row and is left as it is. A
        // column count other than one is also left, because scalarSubquery rejects it right after
        // this call.
        if (singleValue && aggregates_ == 0 && core.groupBy.empty() && !core.distinct && columns.size() == 1) {
            // A scalar subquery gives null without a row and fails with more than one.
            items = "ora_single(" + items.substr(0, items.rfind(" AS ")) + ") AS " + quoteIdent(columns[0].name);
        }
        aggregates_ = savedAggregates;
        sql += items + " FROM " + from;
        if (!where.empty()) sql += " WHERE " + where;
        if (!group.empty()) sql += " GROUP BY " + group;
        if (!having.empty()) sql += " HAVING " + having;
        return sql;
    }

    // Gives every output column an explicit alias, because enclosing queries refer to it by that
    // name, and records its type alongside. A star is expanded here, since the types of its
    // columns are needed.
    void selectItem(const SelectItem& item, Scope& scope, std::vector<Column>& columns, std::string& sql) {
        auto add = [&](const std::string& expression, const std::string& name, OraType type) {
            if (!sql.empty()) sql += ", ";
            sql += expression + " AS " + quoteIdent(name);
            columns.push_back({name, type});
        };
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Star) {
            bool found = false;
            for (const auto& s : scope.sources) {
                // E.* takes the source whose key is E, while a bare star takes every source in
                // FROM order.
                if (!e.name.parts.empty() && s.key != e.name.parts[0]) continue;
                found = true;
                for (const auto& col : s.columns)
                    add(quoteIdent(s.sqlAlias) + "." + quoteIdent(col.name), col.name, col.type);
            }
            if (!found) throw Error(904, quoteIdent(e.name.parts[0]) + ": invalid identifier" + at(e.offset));
            return;
        }
        Out o = expr(e, scope);
        std::string name;
        if (item.alias) name = *item.alias;
        else if (e.kind == ExprKind::Identifier) name = e.name.parts.back();
        else name = e.sourceText;
        add(o.sql, name, o.type);
    }

    // Flattens nested ANDs from left to right and keeps an OR whole: a AND (b OR c) AND d gives
    // three entries. Each can then move to an ON clause independently.
    static void splitAnd(const Expr& e, std::vector<const Expr*>& out) {
        if (e.kind == ExprKind::Binary && e.text == "AND") {
            splitAnd(*e.args[0], out);
            splitAnd(*e.args[1], out);
            return;
        }
        out.push_back(&e);
    }

    // Records for each conjunct which sources it mentions, then leaves the plan to planOuterJoins.
    // That call is made without any (+) as well, because fromClause takes its table order from the
    // result.
    JoinPlan planJoins(const SelectCore& core, Scope& scope, const std::vector<const Expr*>& conjuncts) {
        std::vector<ConjunctRefs> refs(conjuncts.size());
        bool anyMarker = false;
        for (std::size_t c = 0; c < conjuncts.size(); ++c) {
            collectRefs(*conjuncts[c], scope, refs[c], false);
            anyMarker |= !refs[c].marked.empty();
        }
        if (anyMarker) {
            // Once a marker is found, every FROM entry must be comma-joined. The two styles cannot
            // be mixed, since fromClause ignores the plan when ANSI joins are present.
            for (const auto& ref : core.from)
                if (ref.join != JoinKind::Comma)
                    throw Error(25156, "old style outer join (+) cannot be used with ANSI joins");
        }
        return planOuterJoins(static_cast<int>(scope.sources.size()), refs);
    }

    // The sources of this query block that a term references, with and without (+).
    void collectRefs(const Expr& e, Scope& scope, ConjunctRefs& refs, bool underOrOrIn) {
        // Ambiguity is not reported in this pass, which just classifies names; identifier reports
        // it when the expression is emitted.
        if (e.kind == ExprKind::Identifier) {
            auto r = resolveColumn(e.name, scope, false);
            if (r && r->depth == 0) {
                if (e.outerMarker) {
                    refs.marked.insert(r->sourceIndex);
                    refs.markerUnderOrOrIn |= underOrOrIn;
                } else {
                    refs.others.insert(r->sourceIndex);
                }
            } else if (e.outerMarker && !r) {
                // A marker is legal on columns alone. An unmarked name that does not resolve is
                // passed over, as it may still be SYSDATE or a package function.
                throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
            }
            return;
        }
        // The flag is passed down and never cleared, so a marker anywhere below an OR or an IN is
        // recorded as such.
        const bool orIn = underOrOrIn || (e.kind == ExprKind::Binary && e.text == "OR") ||
                          e.kind == ExprKind::InList || e.kind == ExprKind::InQuery;
        // Walks direct operands and does not enter the blocks of a subquery, which plan their own
        // joins.
        for (const auto& a : e.args) collectRefs(*a, scope, refs, orIn);
    }

    // ANSI joins keep the written order and the written ON conditions. Otherwise the order comes
    // from the plan, and (+) predicates turn into LEFT JOIN ... ON.
    std::string fromClause(const SelectCore& core, Scope& scope, const JoinPlan& plan,
                           const std::vector<const Expr*>& conjuncts) {
        std::string sql;
        bool ansi = false;
        for (const auto& ref : core.from) ansi |= ref.join != JoinKind::Comma;
        if (ansi) {
            for (std::size_t i = 0; i < core.from.size(); ++i) {
                const auto& ref = core.from[i];
                // Indexed by the join kind's numeric value, so it must stay in the enum's order.
                // The first table is written without a join word.
                static const char* const joinText[] = {", ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
                if (i) sql += joinText[static_cast<int>(ref.join)];
                // Sources and FROM entries share positions, because selectCore adds exactly one
                // source per entry.
                sql += scope.sources[i].fromSql;
                if (ref.on) sql += " ON " + condition(*ref.on, scope);
            }
            return sql;
        }
        bool first = true;
        for (int s : plan.order) {
            const Source& src = scope.sources[s];
            // A partner of -1 means an ordinary table, added with a comma. SQLite reads commas and
            // joins from left to right, so a later ON clause can refer to every table already
            // written.
            if (plan.partnerOf[s] == -1) {
                sql += (first ? "" : ", ") + src.fromSql;
                first = false;
                continue;
            }
            std::string on;
            // Gathers all conditions owned by this table. From d.deptno(+) = e.deptno AND d.loc(+)
            // = 'X', both end up in the ON clause of d, so an employee without a match is kept
            // with nulls.
            for (std::size_t c = 0; c < conjuncts.size(); ++c) {
                if (plan.ownerOf[c] != s) continue;
                on += (on.empty() ? "" : " AND ") + std::string("(") + condition(*conjuncts[c], scope) + ")";
            }
            // A LEFT JOIN needs something on its left. If d.deptno(+) = 10 is the sole condition,
            // the text starts with (SELECT 1) AS "ANCHOR" LEFT JOIN, and one row remains even when
            // no department 10 exists.
            if (first) {
                // Every table is outer-joined to constants only: Oracle keeps one row of each.
                sql += "(SELECT 1) AS " + quoteIdent(uniqueAlias("ANCHOR"));
                first = false;
            }
            sql += " LEFT JOIN " + src.fromSql + " ON " + on;
        }
        return sql;
    }

    // --- name resolution ----------------------------------------------------------------------
    std::optional<Resolved> resolveColumn(const Name& n, Scope& scope, bool reportAmbiguity) {
        int depth = 0;
        // Searches from the innermost block outward and stops at the first block with a match, so
        // an inner column hides an outer one of the same name.
        for (Scope* s = &scope; s; s = s->parent, ++depth) {
            std::optional<Resolved> found;
            for (std::size_t i = 0; i < s->sources.size(); ++i) {
                const Source& src = s->sources[i];
                if (n.parts.size() == 2 && src.key != n.parts[0]) continue;
                // A name of three or more parts is never a column here; it goes on to the package
                // lookup in identifier.
                if (n.parts.size() > 2) continue;
                const std::string& col = n.parts.back();
                // A qualified ROWID exists for tables without being among their columns. The bare
                // form is left to identifier, which tries real columns first.
                if (n.parts.size() == 2 && col == "ROWID" && src.isTable) {
                    return Resolved{&src, static_cast<int>(i), -1, depth};
                }
                for (std::size_t c = 0; c < src.columns.size(); ++c) {
                    if (src.columns[c].name != col) continue;
                    // An unqualified name found in two sources of one block is ambiguous. The
                    // break below stops after the first hit in a source, so two equal names inside
                    // one view do not count as ambiguity.
                    if (found && reportAmbiguity && n.parts.size() == 1)
                        throw Error(918, "column ambiguously defined: " + col);
                    if (!found) found = Resolved{&src, static_cast<int>(i), static_cast<int>(c), depth};
                    break;
                }
                if (found && n.parts.size() == 2) return found;
            }
            if (found) return found;
        }
        return std::nullopt;
    }

    // --- expressions --------------------------------------------------------------------------
    std::string condition(const Expr& e, Scope& scope) { return expr(e, scope).sql; }

    // Central dispatch: every expression is compiled here, recursively, and returns its text with
    // its type. Predicates are typed NUMBER, because SQLite yields 0 or 1 for them.
    Out expr(const Expr& e, Scope& scope) {
        switch (e.kind) {
            case ExprKind::Null: return {"NULL", OraType::Unknown, true};
            case ExprKind::Number: {
                Out o{e.text, OraType::Number};
                // Points into the tree's own string, which is alive throughout the translation.
                // With it toText can turn a constant into text at once instead of emitting a call.
                o.numberLiteral = e.text.c_str();
                return o;
            }
            case ExprKind::String:
                // Oracle treats the empty string as null, so it is emitted as NULL. It keeps the
                // type VARCHAR2, which the untyped NULL keyword lacks.
                if (e.text.empty()) return {"NULL", OraType::Varchar2, true};
                return {quoteText(e.text), OraType::Varchar2};
            case ExprKind::Param: return param(e.text);
            case ExprKind::Identifier: return identifier(e, scope);
            case ExprKind::Star: throw Error(936, "missing expression");
            case ExprKind::Unary: return unary(e, scope);
            case ExprKind::Binary: return binary(e, scope);
            case ExprKind::Call: return call(e, scope);
            case ExprKind::Case: return caseExpr(e, scope);
            case ExprKind::Between: return between(e, scope);
            case ExprKind::InList: return inList(e, scope);
            case ExprKind::InQuery: return inQuery(e, scope);
            case ExprKind::Like: return like(e, scope);
            case ExprKind::IsNull:
                return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"),
                        OraType::Number};
            case ExprKind::Exists: {
                // The current scope becomes the parent, which allows correlation. The column list
                // is not needed, since EXISTS looks at rows alone.
                std::string sub = query(*e.query, &scope, nullptr);
                return {"EXISTS (" + sub + ")", OraType::Number};
            }
            case ExprKind::Subquery: return scalarSubquery(e, scope);
        }
        throw Error(936, "missing expression");
    }

    // One name gets one number per unit: :a + :b + :a uses ?1, ?2 and ?1. As the numbers are
    // written out, values reach the right place whatever order the operands are compiled in.
    Out param(const std::string& name) {
        const std::string key = foldName(name);
        auto it = paramIndex_.find(key);
        int index;
        if (it == paramIndex_.end()) {
            paramOrder_.push_back(key);
            // The new size is the 1-based number, so entry 0 of paramOrder_ belongs to ?1. SQLite
            // counts parameters from 1.
            index = static_cast<int>(paramOrder_.size());
            paramIndex_[key] = index;
        } else {
            index = it->second;
        }
        auto t = paramTypes_.find(key);
        return {"?" + std::to_string(index), t == paramTypes_.end() ? OraType::Unknown : t->second};
    }

    // Columns come first, then USER, SYSDATE and ROWID, then package functions without
    // parentheses. A table column named USER therefore hides the function.
    Out identifier(const Expr& e, Scope& scope) {
        if (auto r = resolveColumn(e.name, scope, true)) {
            const std::string alias = quoteIdent(r->source->sqlAlias);
            if (r->column < 0) return {alias + ".rowid", OraType::Number};
            const CatalogColumn& col = r->source->columns[r->column];
            return {alias + "." + quoteIdent(col.name), col.type};
        }
        if (e.outerMarker) throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
        const auto& parts = e.name.parts;
        if (parts.size() == 1) {
            if (parts[0] == "USER") return {"ora_user()", OraType::Varchar2};
            if (parts[0] == "SYSDATE") return {"ora_sysdate()", OraType::Date};
            if (parts[0] == "ROWID") {
                // A bare ROWID refers to the first real table of the current block. If the block
                // has none, control falls through to the invalid identifier error.
                for (const auto& s : scope.sources)
                    if (s.isTable) return {quoteIdent(s.sqlAlias) + ".rowid", OraType::Number};
            }
        }
        if (parts.size() >= 2) {
            // Requires at least a package and a function name. Procedures are passed over because
            // they return no value, and end in the error below.
            if (const Routine* r = packages_.find(e.name.dotted()); r && !r->procedure)
                return packageCall(*r, {}, scope);
        }
        std::string shown;
        for (const auto& p : parts) shown += (shown.empty() ? "" : ".") + quoteIdent(p);
        throw Error(904, shown + ": invalid identifier" + at(e.offset));
    }

    Out packageCall(const Routine& r, const std::vector<ExprPtr>& args, Scope& scope) {
        checkArgumentCount(r, static_cast<int>(args.size()));
        // Recorded under the folded name so that different spellings in one statement count as one
        // routine.
        routinesUsed_.insert(foldName(r.name));
        std::string sql = packageFunctionName(r.name) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", " : "") + expr(*args[i], scope).sql;
        return {sql + ")", r.result};
    }

    // NOT takes its operand as it is, while a sign converts it to a number first. The result drops
    // the literal marker, so -5 used as text goes through ora_txt.
    Out unary(const Expr& e, Scope& scope) {
        Out a = expr(*e.args[0], scope);
        if (e.text == "NOT") return {"(NOT " + a.sql + ")", OraType::Number};
        if (a.type == OraType::Date) throw inconsistent("NUMBER", a.type);
        std::string operand = toNumber(a);
        if (e.text == "+") return {operand, OraType::Number};
        // The parentheses keep two minus signs apart: -(-5) becomes (-(-5)). Written as --5 it
        // would start a SQL comment.
        Out o{"(-" + operand + ")", OraType::Number};
        return o;
    }

    // Builds error 932 and returns it; the caller has to throw it.
    static Error inconsistent(const char* expected, OraType got) {
        return Error(932, std::string("inconsistent datatypes: expected ") + expected + " got " + oraTypeName(got));
    }

    Out binary(const Expr& e, Scope& scope) {
        const std::string& op = e.text;
        if (op == "AND" || op == "OR")
            return {"(" + expr(*e.args[0], scope).sql + " " + op + " " + expr(*e.args[1], scope).sql + ")",
                    OraType::Number};
        // Handled before the operands are compiled, because concat takes the whole chain apart
        // itself.
        if (op == "||") return concat(e, scope);
        Out a = expr(*e.args[0], scope);
        Out b = expr(*e.args[1], scope);
        if (op == "+" || op == "-" || op == "*" || op == "/") return arithmetic(op, a, b);
        return compare(op, a, b);
    }

    // Turns a || b || c into one call, ora_concat(a, b, c), instead of nested ones. Dates are made
    // into text explicitly, because the function receives a bare value and cannot know its Oracle
    // type.
    Out concat(const Expr& e, Scope& scope) {
        std::vector<const Expr*> parts;
        std::function<void(const Expr&)> flatten = [&](const Expr& x) {
            if (x.kind == ExprKind::Binary && x.text == "||") {
                flatten(*x.args[0]);
                flatten(*x.args[1]);
            } else {
                parts.push_back(&x);
            }
        };
        flatten(e);
        std::string sql = "ora_concat(";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Out o = expr(*parts[i], scope);
            sql += (i ? ", " : "") + (o.type == OraType::Date ? "ora_date_txt(" + o.sql + ")" : o.sql);
        }
        return {sql + ")", OraType::Varchar2};
    }

    // Settles the date cases first, in which operand order matters: a date plus a number works
    // either way round, but a date can only stand on the left of a minus.
    Out arithmetic(const std::string& op, const Out& a, const Out& b) {
        const bool da = a.type == OraType::Date, db = b.type == OraType::Date;
        if (op == "+" && (da || db)) {
            if (da && db) throw inconsistent("NUMBER", OraType::Date);
            const Out& d = da ? a : b;
            const Out& n = da ? b : a;
            return {"ora_date_add(" + d.sql + ", " + toNumber(n) + ")", OraType::Date};
        }
        if (op == "-" && da) {
            if (db) return {"ora_date_diff(" + a.sql + ", " + b.sql + ")", OraType::Number};
            // Subtracting days is adding a negated number: SYSDATE - 7 becomes
            // ora_date_add(ora_sysdate(), -(7)). The inner parentheses again keep a negative
            // operand from forming a comment.
            return {"ora_date_add(" + a.sql + ", -(" + toNumber(b) + "))", OraType::Date};
        }
        // What still has a date at this point has no meaning in Oracle, such as 5 - d or d * 2.
        if (da || db) throw inconsistent("NUMBER", OraType::Date);
        static const std::map<std::string, const char*> fn = {
            {"+", "ora_add"}, {"-", "ora_sub"}, {"*", "ora_mul"}, {"/", "ora_div"}};
        // With an operand of unknown type, + and - decide at run time between a date and a number.
        const bool runtime = (op == "+" || op == "-") &&
                             (a.type == OraType::Unknown || b.type == OraType::Unknown);
        return {std::string(fn.at(op)) + "(" + toNumber(a) + ", " + toNumber(b) + ")",
                runtime ? OraType::Unknown : OraType::Number};
    }

    // The type both sides of a comparison are brought to.
    static OraType commonType(OraType a, OraType b) {
        // A known type wins over Unknown, a number over text, and a date over text. A date against
        // a number is an error. With empno = '7839' the text is converted and the column stays
        // bare, so an index on it remains usable.
        if (a == b) return a;
        if (a == OraType::Unknown) return b;
        if (b == OraType::Unknown) return a;
        if (a == OraType::Number || b == OraType::Number) {
            if (a == OraType::Date || b == OraType::Date) throw inconsistent("NUMBER", OraType::Date);
            return OraType::Number;
        }
        if (a == OraType::Date || b == OraType::Date) return OraType::Date;
        throw inconsistent(oraTypeName(a), b);
    }

    // Both sides are converted to the common type, and the operator text is passed to SQLite
    // unchanged. If both types are unknown, neither side is wrapped.
    Out compare(const std::string& op, const Out& a, const Out& b) {
        const OraType t = commonType(a.type, b.type);
        return {"(" + convert(a, t) + " " + op + " " + convert(b, t) + ")", OraType::Number};
    }

    // --- conversions --------------------------------------------------------------------------
    std::string convert(const Out& o, OraType to) {
        // Nothing is wrapped when the type already fits, the value is a null literal or no target
        // type is known. This is what leaves columns bare in comparisons of like types.
        if (o.nullLiteral || o.type == to || to == OraType::Unknown) return o.sql;
        switch (to) {
            case OraType::Number: return toNumber(o);
            case OraType::Varchar2: return toText(o);
            case OraType::Date:
                // Oracle has no implicit way from a number to a date, so this fails during
                // translation and not while rows are read.
                if (o.type == OraType::Number) throw inconsistent("DATE", o.type);
                return "ora_dat(" + o.sql + ")";
            default:
                if (o.type == OraType::Unknown) return o.sql;
                throw inconsistent(oraTypeName(to), o.type);
        }
    }

    // Unknown and text values get a run-time conversion, while dates and blobs are rejected at
    // once.
    std::string toNumber(const Out& o) {
        if (o.type == OraType::Number || o.nullLiteral) return o.sql;
        if (o.type == OraType::Date || o.type == OraType::Blob) throw inconsistent("NUMBER", o.type);
        return "ora_num(" + o.sql + ")";
    }

    std::string toText(const Out& o) {
        if (o.type == OraType::Varchar2 || o.nullLiteral) return o.sql;
        // A number literal is formatted during translation and emitted as a quoted constant. The
        // test must come before the general ora_txt case, which would format it again for every
        // row.
        if (o.numberLiteral) return quoteText(oraNumberText(std::strtod(o.numberLiteral, nullptr)));
        if (o.type == OraType::Date) return "ora_date_txt(" + o.sql + ")";
        if (o.type == OraType::Blob) throw inconsistent("CHAR", o.type);
        return "ora_txt(" + o.sql + ")";
    }

    // --- predicates ---------------------------------------------------------------------------
    Out between(const Expr& e, Scope& scope) {
        Out v = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
        // All three operands share one type. With an untyped parameter between two dates the
        // result is DATE, and the parameter is wrapped in ora_dat.
        const OraType t = commonType(commonType(v.type, lo.type), hi.type);
        return {"(" + convert(v, t) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + convert(lo, t) +
                    " AND " + convert(hi, t) + ")",
                OraType::Number};
    }

    // Compiles every item before emitting any, because a late item can still decide the type. For
    // :x IN (NULL, 5) the 5 makes it NUMBER, giving (ora_num(?1) IN (NULL, 5)).
    Out inList(const Expr& e, Scope& scope) {
        Out v = expr(*e.args[0], scope);
        std::vector<Out> items;
        OraType t = v.type;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            items.push_back(expr(*e.args[i], scope));
            t = commonType(t, items.back().type);
        }
        std::string sql = "(" + convert(v, t) + (e.negated ? " NOT IN (" : " IN (");
        for (std::size_t i = 0; i < items.size(); ++i) sql += (i ? ", " : "") + convert(items[i], t);
        return {sql + "))", OraType::Number};
    }

    // The subquery may be correlated and must return exactly one column. Its type takes part in
    // commonType, so a date tested against a column of numbers fails with error 932.
    Out inQuery(const Expr& e, Scope& scope) {
        Out v = expr(*e.args[0], scope);
        std::vector<Column> cols;
        std::string sub = query(*e.query, &scope, &cols);
        if (cols.size() != 1) throw Error(913, "too many values");
        const OraType t = commonType(v.type, cols[0].type);
        return {"(" + convert(v, t) + (e.negated ? " NOT IN (" : " IN (") + sub + "))", OraType::Number};
    }

    // LIKE works on text, so both sides and the escape character are converted. A date is matched
    // in the form that ora_date_txt gives it.
    Out like(const Expr& e, Scope& scope) {
        std::string sql = "(" + toText(expr(*e.args[0], scope)) + (e.negated ? " NOT LIKE " : " LIKE ") +
                          toText(expr(*e.args[1], scope));
        if (e.args.size() > 2) sql += " ESCAPE " + toText(expr(*e.args[2], scope));
        return {sql + ")", OraType::Number};
    }

    Out scalarSubquery(const Expr& e, Scope& scope) {
        const Query& q = *e.query;
        std::vector<Column> cols;
        std::string sub;
        // A plain single block goes straight to selectCore with singleValue set, the one place
        // where that flag is true. Set operations and ordered subqueries take the general path.
        if (q.branches.size() == 1 && q.orderBy.empty()) {
            auto inner = std::make_unique<Scope>();
            inner->parent = &scope;
            sub = selectCore(q.branches[0], *inner, cols, true);
        } else {
            sub = query(q, &scope, &cols);
        }
        if (cols.size() != 1) throw Error(913, "too many values");
        return {"(" + sub + ")", cols[0].type};
    }

    // The arguments lie flat: an optional operand, pairs of WHEN and THEN, an optional ELSE. CASE
    // x WHEN 1 THEN 'a' ELSE 'b' END has four, so i starts at 1, end is 3 and the loop runs once.
    Out caseExpr(const Expr& e, Scope& scope) {
        std::size_t i = 0;
        std::optional<Out> operand;
        if (e.hasOperand) operand = expr(*e.args[i++], scope);
        const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<std::pair<std::string, Out>> arms;
        OraType resultType = OraType::Unknown;
        for (; i + 1 < end; i += 2) {
            std::string when;
            // The operand's text is repeated in every arm and converted for each one separately,
            // as its WHEN values may differ in type. The test is an ordinary equality, so WHEN
            // NULL does not match a null.
            if (operand) when = compare("=", *operand, expr(*e.args[i], scope)).sql;
            else when = expr(*e.args[i], scope).sql;
            Out result = expr(*e.args[i + 1], scope);
            // The first known type wins. A leading THEN NULL leaves the type open for a later arm
            // or the ELSE, which is why the text is put together only after all arms are compiled.
            if (resultType == OraType::Unknown) resultType = result.type;
            arms.emplace_back(when, result);
        }
        std::optional<Out> otherwise;
        if (e.hasElse) {
            otherwise = expr(*e.args.back(), scope);
            if (resultType == OraType::Unknown) resultType = otherwise->type;
        }
        std::string sql = "CASE";
        for (auto& [when, result] : arms) sql += " WHEN " + when + " THEN " + convert(result, resultType);
        if (otherwise) sql += " ELSE " + convert(*otherwise, resultType);
        return {sql + " END", resultType};
    }

    // DECODE(expr, search, result, ..., default): two nulls match, searches compare in the type of
    // the first search, the result has the type of the first result (VARCHAR2 when it is null).
    Out decode(const Expr& e, Scope& scope) {
        if (e.args.size() < 3) throw Error(938, "not enough arguments for function");
        Out subject = expr(*e.args[0], scope);
        Out firstSearch = expr(*e.args[1], scope);
        // A null first search says nothing about the type, so the subject's own type is used.
        const OraType compareType = firstSearch.nullLiteral ? subject.type : commonType(subject.type, firstSearch.type);
        // An even argument count means a default is present. DECODE(x, 10, 'A', NULL, 'B', 'C')
        // has six: pairsEnd is 5, the pairs start at 1 and 3, and the last argument becomes the
        // ELSE.
        const bool hasDefault = e.args.size() % 2 == 0;
        const std::size_t pairsEnd = e.args.size() - (hasDefault ? 1 : 0);
        std::vector<std::pair<std::string, Out>> arms;
        OraType resultType = OraType::Unknown;
        for (std::size_t i = 1; i + 1 < pairsEnd; i += 2) {
            Out search = i == 1 ? firstSearch : expr(*e.args[i], scope);
            // SQLite's IS compares like = but treats two nulls as equal, which DECODE requires and
            // an ordinary CASE does not do.
            std::string when = search.nullLiteral
                                   ? "(" + subject.sql + ") IS NULL"
                                   : "(" + convert(subject, compareType) + ") IS (" + convert(search, compareType) + ")";
            Out result = expr(*e.args[i + 1], scope);
            // The first pair alone fixes the result type, unlike CASE, which goes on looking.
            // Later results and the default are converted to it.
            if (i == 1) resultType = result.nullLiteral || result.type == OraType::Unknown ? OraType::Varchar2 : result.type;
            arms.emplace_back(when, result);
        }
        std::string sql = "CASE";
        for (auto& [when, result] : arms) sql += " WHEN " + when + " THEN " + convert(result, resultType);
        if (hasDefault) sql += " ELSE " + convert(expr(*e.args.back(), scope), resultType);
        return {sql + " END", resultType};
    }

    // --- functions ----------------------------------------------------------------------------
    void arity(const Expr& e, std::size_t lo, std::size_t hi) {
        // Both limits are inclusive. Functions must call this before they index their arguments,
        // because nothing later checks the count.
        if (e.args.size() < lo) throw Error(938, "not enough arguments for function");
        if (e.args.size() > hi) throw Error(939, "too many arguments for function");
    }

    std::vector<Out> arguments(const Expr& e, Scope& scope) {
        std::vector<Out> out;
        for (const auto& a : e.args) out.push_back(expr(*a, scope));
        return out;
    }

    // The order of tests matters: dotted names are package functions, an OVER clause makes even an
    // aggregate analytic, and DISTINCT is refused once aggregates and DECODE are ruled out.
    Out call(const Expr& e, Scope& scope) {
        if (e.name.parts.size() > 1) {
            const Routine* r = packages_.find(e.name.dotted());
            if (!r || r->procedure) throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
            return packageCall(*r, e.args, scope);
        }
        const std::string& n = e.name.parts[0];
        if (e.over) return analytic(e, scope);
        if (isAggregateName(n)) return aggregate(e, scope);
        if (n == "DECODE") return decode(e, scope);
        if (e.distinct) throw Error(936, "missing expression");
        if (n == "NVL") {
            arity(e, 2, 2);
            auto a = arguments(e, scope);
            // The second argument gives the type when the first has none. For a NUMBER column,
            // NVL(comm, '0') converts the '0' with ora_num and leaves the column bare.
            const OraType t = a[0].type == OraType::Unknown ? a[1].type : a[0].type;
            return {"COALESCE(" + convert(a[0], t) + ", " + convert(a[1], t) + ")", t};
        }
        if (n == "NVL2") {
            arity(e, 3, 3);
            auto a = arguments(e, scope);
            const OraType t = a[1].type == OraType::Unknown ? a[2].type : a[1].type;
            return {"CASE WHEN " + a[0].sql + " IS NOT NULL THEN " + convert(a[1], t) + " ELSE " + convert(a[2], t) + " END", t};
        }
        if (n == "COALESCE" || n == "GREATEST" || n == "LEAST") {
            arity(e, n == "COALESCE" ? 1 : 1, 255);
            auto a = arguments(e, scope);
            OraType t = OraType::Unknown;
            for (const auto& x : a)
                if (t == OraType::Unknown) t = x.type;
            std::string sql = n == "COALESCE" ? "COALESCE(" : n == "GREATEST" ? "ora_greatest(" : "ora_least(";
            for (std::size_t i = 0; i < a.size(); ++i) sql += (i ? ", " : "") + convert(a[i], t);
            // SQLite's COALESCE wants at least two arguments, so a single one is padded with a
            // NULL that does not change the result.
            if (a.size() == 1 && n == "COALESCE") sql += ", NULL";
            return {sql + ")", t};
        }
        return scalarFunction(e, scope);
    }

    Out scalarFunction(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        auto a = arguments(e, scope);
        // These helpers convert an argument when they are called and do not check the index, hence
        // the size tests around optional arguments below.
        auto text = [&](std::size_t i) { return toText(a[i]); };
        auto num = [&](std::size_t i) { return toNumber(a[i]); };
        auto fn = [&](const char* name, std::initializer_list<std::string> args, OraType t) {
            std::string sql = std::string(name) + "(";
            bool first = true;
            for (const auto& s : args) {
                sql += (first ? "" : ", ") + s;
                first = false;
            }
            return Out{sql + ")", t};
        };
        if (n == "TO_CHAR") {
            arity(e, 1, 2);
            const Out& x = a[0];
            // Text is already the result and is returned as it stands, with any format argument
            // left out.
            if (x.type == OraType::Varchar2) return x;
            if (a.size() == 1) return {toText(x), OraType::Varchar2};
            if (x.type == OraType::Date) return fn("ora_to_char_date", {x.sql, text(1)}, OraType::Varchar2);
            if (x.type == OraType::Number) return fn("ora_to_char_num", {x.sql, text(1)}, OraType::Varchar2);
            // An argument of unknown type cannot be assigned to the date or the number version
            // now, so ora_to_char receives the raw value together with the format.
            return fn("ora_to_char", {x.sql, text(1)}, OraType::Varchar2);
        }
        if (n == "TO_DATE") {
            arity(e, 1, 2);
            if (a[0].type == OraType::Date && a.size() == 1) return a[0];
            // Refuses a number before toText could turn it into text and let it through as a date
            // string.
            if (a[0].type == OraType::Number) throw inconsistent("CHAR", OraType::Number);
            if (a.size() == 1) return fn("ora_dat", {text(0)}, OraType::Date);
            return fn("ora_to_date", {text(0), text(1)}, OraType::Date);
        }
        if (n == "TO_NUMBER") {
            arity(e, 1, 1);
            return {num(0), OraType::Number};
        }
        if (n == "TRUNC" || n == "ROUND") {
            arity(e, 1, 2);
            const bool isTrunc = n == "TRUNC";
            // The argument's type chooses between date and number rounding. A date without a unit
            // is cut or rounded to the day, a number without digits to a whole number.
            if (a[0].type == OraType::Date) {
                if (!isTrunc) return fn("ora_round_date", {a[0].sql, a.size() > 1 ? text(1) : "'DD'"}, OraType::Date);
                return fn("ora_trunc_date", {a[0].sql, a.size() > 1 ? text(1) : "'DD'"}, OraType::Date);
            }
            // TRUNC of an unknown value passes its arguments unconverted and keeps the result
            // Unknown, so the value can still turn out to be a date. ROUND treats an unknown value
            // as a number.
            if (a[0].type == OraType::Unknown && isTrunc)
                return fn("ora_trunc", {a[0].sql, a.size() > 1 ? a[1].sql : "NULL"}, OraType::Unknown);
            return fn(isTrunc ? "ora_trunc_num" : "ora_round_num", {num(0), a.size() > 1 ? num(1) : "0"}, OraType::Number);
        }
        if (n == "UPPER" || n == "LOWER") {
            arity(e, 1, 1);
            return fn(n == "UPPER" ? "ora_upper" : "ora_lower", {text(0)}, OraType::Varchar2);
        }
        if (n == "SUBSTR") {
            arity(e, 2, 3);
            if (a.size() == 2) return fn("ora_substr", {text(0), num(1)}, OraType::Varchar2);
            return fn("ora_substr", {text(0), num(1), num(2)}, OraType::Varchar2);
        }
        if (n == "INSTR") {
            arity(e, 2, 2);
            return {"NULLIF(instr(" + text(0) + ", " + text(1) + "), NULL)", OraType::Number};
        }
        if (n == "LENGTH") {
            arity(e, 1, 1);
            return fn("length", {text(0)}, OraType::Number);
        }
        if (n == "REPLACE") {
            arity(e, 2, 3);
            // A missing replacement is passed as NULL, which in Oracle's REPLACE means that the
            // matches are removed.
            return fn("ora_replace", {text(0), text(1), a.size() > 2 ? text(2) : "NULL"}, OraType::Varchar2);
        }
        if (n == "LPAD" || n == "RPAD") {
            arity(e, 2, 3);
            return fn(n == "LPAD" ? "ora_lpad" : "ora_rpad", {text(0), num(1), a.size() > 2 ? text(2) : "' '"}, OraType::Varchar2);
        }
        if (n == "TRIM" || n == "LTRIM" || n == "RTRIM") {
            arity(e, 1, n == "TRIM" ? 1 : 2);
            std::string inner = lower(n) + "(" + text(0) + (a.size() > 1 ? ", " + text(1) : "") + ")";
            // SQLite returns an empty string when everything is trimmed away, but Oracle returns
            // null. NULLIF maps one to the other, so TRIM('   ') IS NULL holds.
            return {"NULLIF(" + inner + ", '')", OraType::Varchar2};
        }
        if (n == "ABS") {
            arity(e, 1, 1);
            return fn("abs", {num(0)}, OraType::Number);
        }
        if (n == "SIGN" || n == "FLOOR" || n == "CEIL") {
            arity(e, 1, 1);
            return fn(n == "SIGN" ? "ora_sign" : n == "FLOOR" ? "ora_floor" : "ora_ceil", {num(0)}, OraType::Number);
        }
        if (n == "MOD") {
            arity(e, 2, 2);
            return fn("ora_mod", {num(0), num(1)}, OraType::Number);
        }
        if (n == "ADD_MONTHS") {
            arity(e, 2, 2);
            // The first argument may be text or an untyped parameter, which ora_dat converts,
            // while a number is refused by convert.
            return fn("ora_add_months", {convert(a[0], OraType::Date), num(1)}, OraType::Date);
        }
        if (n == "LAST_DAY") {
            arity(e, 1, 1);
            return fn("ora_last_day", {convert(a[0], OraType::Date)}, OraType::Date);
        }
        throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
    }

    Out aggregate(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        // Counted so that selectCore recognises an aggregate query. A subquery inside the argument
        // saves and restores the counter, so it does not disturb this count.
        ++aggregates_;
        const std::string distinct = e.distinct ? "DISTINCT " : "";
        if (n == "COUNT") {
            arity(e, 1, 1);
            if (e.args[0]->kind == ExprKind::Star) return {"count(*)", OraType::Number};
            return {"count(" + distinct + expr(*e.args[0], scope).sql + ")", OraType::Number};
        }
        arity(e, 1, 1);
        Out a = expr(*e.args[0], scope);
        // MIN and MAX keep the type of their argument, so MAX(hiredate) is still a DATE. SUM and
        // AVG convert to numbers first and reject dates.
        if (n == "MIN" || n == "MAX") return {lower(n) + "(" + distinct + a.sql + ")", a.type};
        if (n == "SUM") return {"ora_sum(" + distinct + toNumber(a) + ")", OraType::Number};
        return {"avg(" + distinct + toNumber(a) + ")", OraType::Number};
    }

    Out analytic(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        // Just the five aggregate names are accepted with OVER; any other function name is
        // reported as an invalid identifier.
        if (!isAggregateName(n)) throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
        const int saved = aggregates_;
        Out o = aggregate(e, scope);
        aggregates_ = saved;  // an analytic function does not make its query an aggregate
        std::string over = " OVER (";
        if (!e.over->partitionBy.empty()) {
            over += "PARTITION BY ";
            for (std::size_t i = 0; i < e.over->partitionBy.size(); ++i)
                over += (i ? ", " : "") + expr(*e.over->partitionBy[i], scope).sql;
        }
        if (!e.over->orderBy.empty()) {
            over += " ORDER BY ";
            for (std::size_t i = 0; i < e.over->orderBy.size(); ++i) {
                const bool desc = e.over->orderBy[i].second;
                // Writes out where nulls go, for the same reason as orderItem. The flag in second
                // means descending.
                over += (i ? ", " : "") + expr(*e.over->orderBy[i].first, scope).sql +
                        (desc ? " DESC NULLS FIRST" : " ASC NULLS LAST");
            }
        }
        return {o.sql + over + ")", o.type};
    }

    // " at line L, column C" of a place in the statement.
    std::string at(std::size_t offset) const { return " at " + describePosition(sql_, offset); }

    // The original statement text. Offsets in the tree refer to it, and it is read only to give a
    // line and column in error messages.
    std::string_view sql_;
    Catalog& catalog_;
    const PackageRegistry& packages_;
    const std::map<std::string, OraType>& paramTypes_;
    // Maps a folded parameter name to its number in the current unit, so that repeated uses share
    // it. It always changes together with paramOrder_.
    std::map<std::string, int> paramIndex_;
    std::vector<std::string> paramOrder_;
    // Never cleared, so in a block the second statement on the same table gets a suffixed alias
    // such as EMP_2.
    std::set<std::string> usedAliases_;
    std::set<std::string> routinesUsed_;
    int aggregates_ = 0;
};

}  // namespace

// Maps a dotted routine name to a valid SQLite function name: HR.GET_SAL becomes
// ora_pkg_hr__get_sal. The double underscore stands for the dot, which a function name cannot
// contain unquoted.
std::string packageFunctionName(const std::string& dotted) {
    std::string out = "ora_pkg_";
    for (char c : lower(dotted)) out += c == '.' ? std::string("__") : std::string(1, c);
    return out;
}

// Uses a new translator per statement, so aliases, parameters and aggregate counts start empty.
// The text must be the one the statement was parsed from, or error positions would point to the
// wrong place.
Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages, const std::map<std::string, OraType>& paramTypes) {
    return Translator(sql, catalog, packages, paramTypes).run(statement);
}

}  // namespace db::sql
