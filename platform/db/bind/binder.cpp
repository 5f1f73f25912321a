// The binder of the Oracle dialect. One walk over the syntax tree resolves each name in its scope
// and builds the typed tree; the (+) predicates of each query block are planned by
// planOuterJoins first.
//
// Typing rules (see ORACLE-SEMANTICS): columns take their declared type, parameters the type of
// the value bound, DECODE its first result, NVL its first argument, || VARCHAR2, DATE ± NUMBER
// DATE, DATE − DATE NUMBER. Where both sides of an operator have one known type no conversion is
// added, so a backend can keep its own operator (and its indexes); conversions are added where
// the types differ. A value is never taken for a DATE by the shape of its text: an operand of
// unknown type is typed by the place it stands in.
//
// Function names of Op::Function nodes (each backend's emitter knows them all):
//   TO_CHAR_DATE(d, f) TO_CHAR_NUMBER(n, f) TO_DATE(t, f)
//   TRUNC_DATE(d, f) ROUND_DATE(d, f) TRUNC_NUMBER(n, p) ROUND_NUMBER(n, p)
//   UPPER LOWER SUBSTR(t, s[, n]) LENGTH REPLACE(t, a, b) LPAD RPAD(t, n, c)
//   TRIM LTRIM RTRIM(t[, set]) ABS SIGN FLOOR CEIL MOD(a, b) ADD_MONTHS(d, n) LAST_DAY(d)
//   GREATEST LEAST COALESCE(x...) EXTRACT_YEAR EXTRACT_MONTH EXTRACT_DAY EXTRACT_HOUR
//   EXTRACT_MINUTE EXTRACT_SECOND(d), and those of the table of Oracle functions (bind/functions.h:
//   INSTR, MONTHS_BETWEEN, CONCAT, INITCAP, TRANSLATE, POWER, SQRT), by their Oracle names.
#include "platform/db/bind/binder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/db/bind/functions.h"
#include "platform/db/bind/typing.h"
#include "platform/db/error.h"
#include "platform/db/oracle_format.h"
#include "platform/db/params.h"
#include "platform/db/rewrite/outer_join.h"
#include "platform/db/sql_quote.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/translation.h"
#include "platform/db/unicode.h"

namespace db::sql {

// Predicate nodes are typed Number like ordinary values, so the type cannot tell a truth value
// from a number; Binder::condition relies on this test of the operator instead. A new predicate
// operator has to be listed here, or WHERE, ON, HAVING and AND/OR terms built with it are refused
// with ORA-00920.
bool Node::condition() const {
    switch (op) {
        case Op::Not:
        case Op::And:
        case Op::Or:
        case Op::Compare:
        case Op::Matches:
        case Op::IsNull:
        case Op::Between:
        case Op::InList:
        case Op::InQuery:
        case Op::Like:
        case Op::Exists:
            return true;
        default:
            return false;
    }
}

namespace {

// These five names take two special paths in Binder::call: with an OVER clause they become
// windowed nodes, without one they count towards making the query block an aggregate.
bool isAggregateName(const std::string& n) {
    return n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX" || n == "AVG";
}

// Oracle's NUMBER holds magnitudes below 1E126; a literal beyond is an overflow.
constexpr double kNumberLimit = 1e126;

NodePtr make(Op op, OraType type, std::string text = {}) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->type = type;
    n->text = std::move(text);
    return n;
}

NodePtr make(Op op, OraType type, std::string text, std::vector<NodePtr> args) {
    auto n = make(op, type, std::move(text));
    n->args = std::move(args);
    return n;
}

// Nodes are held by unique_ptr, which an initializer list could only copy, so the vector is filled
// by moving one argument after another. The comma fold keeps them in the order written.
template <typename... A>
std::vector<NodePtr> list(A&&... a) {
    std::vector<NodePtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return v;
}

// Builds ORA-00932 without throwing it, so callers write throw themselves and the compiler sees
// that the path ends there.
Error inconsistent(const char* expected, OraType got) {
    return Error(932, std::string("inconsistent datatypes: expected ") + expected + " got " +
                          oraTypeName(got));
}

// How the typing rules see a node.
Typed typed(const Node& n) {
    // The second field marks a literal NULL, which the typing rules may need to tell apart from a
    // bind whose type is merely unknown.
    return {n.type, n.op == Op::Null};
}

// A literal NULL passes through unwrapped, since it has no value to convert. Text and values of
// unknown type get a Convert node, while a DATE or BLOB is refused here during binding rather than
// when the statement runs.
NodePtr toNumber(NodePtr n) {
    if (n->type == OraType::Number || n->op == Op::Null) return n;
    if (n->type == OraType::Date || n->type == OraType::Blob) throw inconsistent("NUMBER", n->type);
    return make(Op::Convert, OraType::Number, {}, list(std::move(n)));
}

// A number literal as TO_CHAR writes it: by its own digits when it has more significant digits
// than a double holds (and no exponent), up to NUMBER's 40; else by its value.
std::string literalText(const std::string& literal) {
    // Without a point, find gives npos and substr(0, npos) takes the whole literal as the integer
    // part, leaving the fraction empty.
    const auto point = literal.find('.');
    std::string whole = literal.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : literal.substr(point + 1);
    const bool plain = literal.find_first_of("eE") == std::string::npos;
    // For a part made of zeros alone find_first_not_of gives npos; the min with the size turns
    // that into erasing all of it. So 0.1234567890123456789 keeps an empty integer part and is
    // written as .1234567890123456789, without a leading zero.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const std::string digits = whole + fraction;
    // Zeros right after the point are not significant: 0.00012 gives the digits 00012, whose first
    // non-zero digit is at index 3, so 2 are counted. A literal of zeros gives no digits or zeros
    // alone, counts 0 and is written by its value.
    const auto significant = digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
    if (!plain || significant <= 15 || significant > 40)
        return oraNumberText(std::strtod(literal.c_str(), nullptr));
    // Reached by literals of 16 to 40 significant digits without an exponent. For example
    // 00123456789012345678.500 comes out as 123456789012345678.5, where a detour through a double
    // would have changed the last digits.
    return fraction.empty() ? whole : whole + "." + fraction;
}

// A number literal is turned into a text literal at once, so the tree carries the finished text
// and no Convert node. Other numbers, dates and values of unknown type are wrapped for conversion
// at run time; a BLOB is refused.
NodePtr toText(NodePtr n) {
    if (n->type == OraType::Varchar2 || n->op == Op::Null) return n;
    if (n->op == Op::Number) return make(Op::Text, OraType::Varchar2, literalText(n->text));
    if (n->type == OraType::Blob) throw inconsistent("CHAR", n->type);
    return make(Op::Convert, OraType::Varchar2, {}, list(std::move(n)));
}

// The one entry for bringing a node to a wanted type. It consumes its argument and gives back
// either the same node or a new one around it, so callers must use the result. A wanted type of
// Unknown means that no type could be settled, and the node is left as it is.
NodePtr convert(NodePtr n, OraType to) {
    if (n->op == Op::Null || n->type == to || to == OraType::Unknown) return n;
    switch (to) {
        case OraType::Number:
            return toNumber(std::move(n));
        case OraType::Varchar2:
            return toText(std::move(n));
        case OraType::Date:
            // Text and values of unknown type may become a DATE, but a number has no reading as
            // one, so it is refused.
            if (n->type == OraType::Number || n->type == OraType::Blob)
                throw inconsistent("DATE", n->type);
            return make(Op::Convert, OraType::Date, {}, list(std::move(n)));
        default:
            // There is no conversion to the remaining types. A bind of unknown type is let
            // through, as its value may well fit; a value whose type is known to differ gives
            // ORA-00932.
            if (n->type == OraType::Unknown) return n;
            throw inconsistent(oraTypeName(to), n->type);
    }
}

// One link in the chain of query blocks that a name is looked up in, from the innermost outwards.
// The scope does not own its block: the pointer has to stay valid while expressions of that block,
// or of subqueries inside it, are being bound.
struct Scope {
    BoundSelect* block = nullptr;  // null for a scope without sources (call arguments)
    Scope* parent = nullptr;
};

// Where a column name was found. The source pointer leads into the sources vector of a block, so
// it should be used at once and not kept across a change to that vector. The depth is the number
// of scopes climbed: 0 for the block itself, 1 for the query around it.
struct Resolved {
    const BoundSource* source = nullptr;
    int sourceIndex = -1;
    int column = -1;  // -1 for ROWID
    int depth = 0;
};

// Holds the state of one walk over one statement. Parameter numbers are kept per unit, while
// aliases and the routines used are gathered over the whole statement. An error leaves by
// exception without restoring that state, so a Binder that has thrown must not be used again.
class Binder {
  public:
    Binder(std::string_view sql, Catalog& catalog, const PackageRegistry& packages,
           const std::map<std::string, OraType>& paramTypes)
        : sql_(sql), catalog_(catalog), packages_(packages), paramTypes_(paramTypes) {}

    // A query or a single DML statement fills main; a call, and the statements of a block, fill
    // steps in the order they are written. NULL statements in a block leave no step. SET ROLE has
    // no expressions, so its fields are copied without any binding.
    BoundStatement run(const Statement& st) {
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
                for (const auto& inner : st.body) {
                    if (inner->kind == StmtKind::Call)
                        b.steps.push_back(callStep(*inner));
                    else if (inner->kind == StmtKind::Null)
                        continue;
                    else if (inner->kind == StmtKind::Select)
                        throw Error(
                            6550, "PLS-00428: an INTO clause is expected in this SELECT statement");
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
        // The set has already removed duplicates and put the folded names in order, so the list is
        // the same whatever order the calls were met in.
        b.routinesUsed.assign(routinesUsed_.begin(), routinesUsed_.end());
        return b;
    }

  private:
    // --- units: each has its own parameter numbering ------------------------------------------
    template <typename F>
    BoundUnit unit(F&& body) {
        // The two empty containers are swapped with the members, so the body starts numbering at 1
        // while the outer numbering waits in the locals. Swapping back afterwards lets one unit be
        // bound inside another without mixing their numbers.
        std::map<std::string, int> savedIndex;
        std::vector<std::string> savedOrder;
        std::swap(savedIndex, paramIndex_);
        std::swap(savedOrder, paramOrder_);
        BoundUnit u;
        body(u);
        // The position in this list is the contract with the slots in the nodes: slot k of this
        // unit reads params[k - 1].
        u.params = std::move(paramOrder_);
        paramIndex_ = std::move(savedIndex);
        paramOrder_ = std::move(savedOrder);
        return u;
    }

    // Slots count from 1, and a name met again gets the slot it already has. In :a + :b + :a the
    // nodes carry 1, 2 and 1 and the list holds a and b. Numbers follow the order of binding,
    // which need not be the order of the text.
    int slot(const std::string& key) {
        auto it = paramIndex_.find(key);
        if (it != paramIndex_.end()) return it->second;
        paramOrder_.push_back(key);
        const int index = static_cast<int>(paramOrder_.size());
        paramIndex_[key] = index;
        return index;
    }

    BoundUnit callStep(const Statement& st) {
        const std::string name = st.routine.dotted();
        // The lookup comes first so that an unknown name gives PLS-00201; a name that exists but
        // is a function gives PLS-00221, as a function returns a value that a call statement has
        // no place for.
        const Routine* r = packages_.find(name);
        if (!r) throw Error(6550, "PLS-00201: identifier '" + name + "' must be declared");
        if (!r->procedure)
            throw Error(6550, "PLS-00221: '" + name + "' is not a procedure or is undefined");
        checkArgumentCount(*r, static_cast<int>(st.values.size()));
        return unit([&](BoundUnit& u) {
            u.kind = StmtKind::Call;
            u.routine = r->name;
            // Arguments are bound in a scope without sources, so a column name cannot resolve
            // there. Literals, parameters, USER, SYSDATE and package functions still can.
            Scope empty;
            for (const auto& v : st.values) u.values.push_back(expr(*v, empty));
        });
    }

    void checkArgumentCount(const Routine& r, int n) {
        if (n < r.minArgs || n > r.maxArgs)
            throw Error(
                6550, "PLS-00306: wrong number or types of arguments in call to '" + r.name + "'");
    }

    // --- DML ----------------------------------------------------------------------------------
    BoundUnit dml(const Statement& st) {
        // INSERT, UPDATE and DELETE share one set-up: a block with the target table as its single
        // source, so that column names in SET and WHERE resolve as they do in a query. The block
        // is local; what outlives it is copied into the unit, and the nodes carry names and
        // indexes instead of pointers into it.
        return unit([&](BoundUnit& u) {
            u.kind = st.kind;
            BoundSelect block;
            block.sources.push_back(tableSource(st.table, st.alias, st.offset));
            Scope scope{&block, nullptr};
            const BoundSource& s = block.sources.front();
            u.table = s.storedName;
            u.alias = s.alias;
            if (st.kind == StmtKind::Insert) {
                insert(st, s, scope, u);
                return;
            }
            if (st.kind == StmtKind::Update) {
                for (std::size_t i = 0; i < st.columns.size(); ++i) {
                    const CatalogColumn& col = columnOf(s, st.columns[i]);
                    u.columns.push_back(col.name);
                    // The value takes the declared type of its column, which is where a bind of
                    // unknown type gets one: assigned to a DATE column it is converted to DATE.
                    // The names and the values are parallel lists, so both must grow together.
                    u.values.push_back(convert(expr(*st.values[i], scope), col.type));
                }
            }
            if (st.where) u.where.push_back(condition(*st.where, scope));
        });
    }

    // Without a column list the targets are the table's columns in the order the catalog gives
    // them. The pointers lead into the columns of s, which the caller keeps alive for the whole of
    // the call.
    void insert(const Statement& st, const BoundSource& s, Scope& scope, BoundUnit& u) {
        std::vector<const CatalogColumn*> targets;
        if (st.columns.empty()) {
            for (const auto& col : s.columns) targets.push_back(&col);
        } else {
            for (const auto& name : st.columns) targets.push_back(&columnOf(s, name));
        }
        for (const auto* t : targets) u.columns.push_back(t->name);
        const std::size_t given = st.query ? 0 : st.values.size();
        if (st.query) {
            // The query is bound without a parent scope, so it cannot see the columns of the
            // target table. The number of its result columns is known only after binding, hence
            // the check comes second here but first for VALUES.
            u.query = query(*st.query, nullptr);
            return countCheck(u.query->columns.size(), targets.size());
        }
        countCheck(given, targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i)
            u.values.push_back(convert(expr(*st.values[i], scope), targets[i]->type));
    }

    // Told apart as Oracle does: two values for three columns give ORA-00947, four give ORA-00913.
    static void countCheck(std::size_t given, std::size_t wanted) {
        if (given < wanted) throw Error(947, "not enough values");
        if (given > wanted) throw Error(913, "too many values");
    }

    // The catalog is searched by lower-case dotted names, so HR.EMP is looked up as hr.emp.
    static std::string joinParts(const Name& n) {
        std::string out;
        for (const auto& p : n.parts) out += (out.empty() ? "" : ".") + lowerAscii(p);
        return out;
    }

    // Names are compared exactly. The reference returned points into the source's own column list
    // and lives as long as that does.
    const CatalogColumn& columnOf(const BoundSource& s, const std::string& name) {
        for (const auto& col : s.columns)
            if (col.name == name) return col;
        throw Error(904, quoteIdent(name) + ": invalid identifier");
    }

    // --- sources ------------------------------------------------------------------------------
    // An alias unique in the statement: the wanted one, else the wanted one numbered from 2 on.
    std::string uniqueAlias(const std::string& wanted) {
        std::string alias = wanted;
        // The counter is held by reference, so it goes on where the last search for the same name
        // stopped: T is followed by T_2 and then T_3. The loop still tests each candidate, because
        // T_2 may have been taken by a table that was itself named so.
        int& next = nextSuffix_[wanted];
        while (usedAliases_.count(alias)) alias = wanted + "_" + std::to_string(next++ + 2);
        usedAliases_.insert(alias);
        return alias;
    }

    // A source has two names. The key is what the statement's own text calls it and is used to
    // look names up; the alias is unique in the statement and is what column nodes carry. Two
    // nested blocks that both read EMP share the key EMP but get the aliases EMP and EMP_2.
    BoundSource tableSource(const Name& table, const std::string& alias, std::size_t offset) {
        BoundSource s;
        s.key = alias.empty() ? table.parts.back() : alias;
        if (table.parts.size() == 1) {
            // The list is searched from its end, so a WITH table of an inner query hides an outer
            // one of the same name. This comes before DUAL and the catalog, so a WITH table also
            // hides a real table. A name with a schema cannot mean a WITH table and skips the
            // search.
            for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it) {
                if (it->name != table.parts[0]) continue;
                s.kind = BoundSource::Kind::Common;
                s.alias = uniqueAlias(s.key);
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
        // Set just for a schema-qualified table without an alias, as that is the one case where
        // schema.table.column may name its columns. Once HR.EMP has the alias E, HR.EMP.NAME no
        // longer resolves.
        if (alias.empty() && table.parts.size() == 2) s.schemaKey = table.parts[0];
        s.storedName = t->storedName;
        s.columns = t->columns;
        return s;
    }

    // The parent passed in is that of the query around the view, not the block whose FROM list
    // holds it, so a view cannot refer to its neighbours in that list.
    BoundSource viewSource(const TableRef& ref, Scope* parent) {
        BoundSource s;
        s.kind = BoundSource::Kind::View;
        s.view = query(*ref.subquery, parent);
        // A view without an alias keeps an empty key, so its columns can be reached by their bare
        // names but not by a qualifier. It still needs an alias in the output, for which VIEW is
        // the base.
        s.key = ref.alias;
        s.alias = uniqueAlias(ref.alias.empty() ? "VIEW" : ref.alias);
        for (const auto& c : s.view->columns) s.columns.push_back({c.name, c.type});
        return s;
    }

    // --- queries ------------------------------------------------------------------------------
    struct VisibleCommonTable {
        std::string name, alias;
        std::vector<CatalogColumn> columns;
    };

    // Binds the WITH tables, then the branches of the set operation, then ORDER BY, and finally
    // takes its WITH tables off the shared stack again. The order matters: a branch may read the
    // WITH tables, and ORDER BY may name the result columns of the first branch.
    std::unique_ptr<BoundQuery> query(const Query& q, Scope* parent) {
        auto out = std::make_unique<BoundQuery>();
        // A subquery starts outside any select list, even when it stands in one, so ROWNUM in its
        // WHERE is not taken for a select-list use. The saved flag is put back at the end, because
        // the rest of the outer item may still read ROWNUM.
        const bool savedInSelectList = std::exchange(inSelectList_, false);
        const std::size_t visibleBefore = commonTables_.size();
        for (const auto& table : q.with) {
            BoundCommonTable bound;
            bound.alias = uniqueAlias(table.name);
            bound.query = query(*table.query, nullptr);
            VisibleCommonTable visible{table.name, bound.alias, {}};
            for (const auto& c : bound.query->columns) visible.columns.push_back({c.name, c.type});
            out->with.push_back(std::move(bound));
            // Pushed only after its own query is bound: a WITH table can read those defined before
            // it, but not itself. It is bound with no parent, so it cannot refer to columns of a
            // surrounding query.
            commonTables_.push_back(std::move(visible));
        }
        // All branches are created before the first scope is made, because the scopes keep
        // pointers to them; growing the vector inside the loop would leave those pointers
        // dangling.
        out->branches.resize(q.branches.size());
        out->ops = q.ops;
        std::vector<std::unique_ptr<Scope>> scopes;
        for (std::size_t b = 0; b < q.branches.size(); ++b) {
            scopes.push_back(std::make_unique<Scope>(Scope{&out->branches[b], parent}));
            std::vector<Column> branchColumns;
            selectCore(q.branches[b], *scopes.back(), branchColumns);
            if (b == 0)
                out->columns = branchColumns;
            else
                unifyBranch(out->columns, branchColumns);
        }
        for (const auto& item : q.orderBy)
            out->orderBy.push_back(
                orderItem(item, out->columns, q.branches.size() == 1 ? scopes[0].get() : nullptr));
        // Done after ORDER BY, whose subqueries may still read the WITH tables of this query.
        commonTables_.resize(visibleBefore);
        inSelectList_ = savedInSelectList;
        return out;
    }

    // The first branch gives the names and, where it knows them, the types. A column it leaves
    // unknown takes the type of the first later branch that knows it: SELECT NULL UNION ALL SELECT
    // 1 yields a NUMBER. Two known but different types are refused and not converted, as Oracle
    // does.
    void unifyBranch(std::vector<Column>& columns, const std::vector<Column>& branch) {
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

    // An item is tried as a position, then as the name of a result column, then as an expression.
    // So an alias in the select list wins over a source column of the same name.
    BoundOrder orderItem(const OrderItem& item, const std::vector<Column>& columns, Scope* scope) {
        BoundOrder o;
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Number) {
            const double pos = std::strtod(e.text.c_str(), nullptr);
            // Written as a negated range test so that a value that is not a number would fail it
            // as well. With three result columns, 0 and 4 are both refused.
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
        // Oracle sorts nulls as the largest values: last when ascending, first when descending.
        // The default is settled here so that a backend with another rule does not have to know
        // about it.
        o.nullsFirst = item.nullsFirst.value_or(item.descending);
        return o;
    }

    static bool outputColumn(const std::vector<Column>& columns, const std::string& name) {
        for (const auto& c : columns)
            if (c.name == name) return true;
        return false;
    }

    // Binds one query block. The sources come first since every name is resolved against them;
    // ROWNUM limits are taken out next, and then the joins are planned on the syntax tree, before
    // the conditions are bound. Result columns are appended for the caller, which compares them
    // between branches.
    void selectCore(const SelectCore& core, Scope& scope, std::vector<Column>& columns) {
        BoundSelect& block = *scope.block;
        block.distinct = core.distinct;
        block.sources.reserve(core.from.size());
        for (const auto& ref : core.from) {
            block.sources.push_back(ref.subquery ? viewSource(ref, scope.parent)
                                                 : tableSource(ref.table, ref.alias, ref.offset));
            block.sources.back().join = ref.join;
        }
        // The counter belongs to one block: a COUNT inside a subquery must not turn the query
        // around it into an aggregate. It is therefore set to zero here and given back its old
        // value once this block has been judged.
        const int savedAggregates = aggregates_;
        aggregates_ = 0;

        std::vector<const Expr*> conjuncts;
        if (core.where) splitAnd(*core.where, conjuncts);
        // ROWNUM conditions leave the list before planning. If one stayed, binding it below would
        // raise the ROWNUM error, and as the plan's ownerOf is indexed like this list, dropping
        // entries later would shift every owner after them.
        std::erase_if(conjuncts, [&](const Expr* c) { return rowNumLimit(*c, block); });
        JoinPlan plan = planJoins(core, scope, conjuncts);

        for (const auto& item : core.items) selectItem(item, scope, columns);
        // Checked on the expanded list, so the columns that a star brings in count too.
        if (columns.size() > 1000)
            throw Error(1792, "maximum number of columns in a table or view is 1000");
        block.ansi = false;
        for (const auto& ref : core.from) block.ansi |= ref.join != JoinKind::Comma;
        // With ANSI joins the sources keep the order of FROM and carry their own ON conditions.
        // With commas the planner supplies the order, the partner of each source and, further
        // down, the owner of each WHERE term.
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
            // An owner of -1 leaves the term in WHERE, where it filters the joined rows. Any other
            // owner moves it into the ON condition of that source: in a.id = b.id(+) AND b.kind(+)
            // = 1 the second term must restrict b before the join, since in WHERE it would drop
            // the null-extended rows.
            const int owner = block.ansi ? -1 : plan.ownerOf[c];
            if (owner == -1) {
                block.where.push_back(std::move(term));
                continue;
            }
            NodePtr& on = block.sources[owner].on;
            // Several terms owned by one source are chained with AND in the order they were
            // written.
            on = on ? make(Op::And, OraType::Number, {}, list(std::move(on), std::move(term)))
                    : std::move(term);
        }
        for (const auto& g : core.groupBy) block.groupBy.push_back(expr(*g, scope));
        if (core.having) block.having = condition(*core.having, scope);
        // An aggregate in the select list or in HAVING makes the block an aggregate even without
        // GROUP BY, as in SELECT COUNT(*) FROM t, which gives one row. This has to be read before
        // the counter is restored.
        block.aggregate = aggregates_ > 0 || !core.groupBy.empty();
        aggregates_ = savedAggregates;
    }

    // WHERE ROWNUM < n, <= n, = n, > n, >= n with a number literal (either side): the first rows of
    // the block, as many as the condition lets through; true when the conjunct was taken.
    bool rowNumLimit(const Expr& c, BoundSelect& block) {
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
            // Turns the comparison round so that ROWNUM stands on the left: 5 > ROWNUM becomes
            // ROWNUM < 5. Operators without a direction stay as they are.
            op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
        } else {
            return false;
        }
        const double n = std::strtod(literal->text.c_str(), nullptr);
        // The bound keeps the casts to long long below within range, as that type holds values up
        // to about 9.2E18. The negated test also catches a value that is not a number.
        if (!(std::fabs(n) < 1e18)) throw Error(1426, "numeric overflow" + at(literal->offset));
        // Row numbers are whole and start at 1, so for the not-equal case a literal such as 0 or
        // 2.5 can match no row and sets no limit.
        const bool whole = n >= 1 && n == std::floor(n);
        long long limit = 0;  // rows let through; a row failing the test is numbered again
        if (op == "<")
            limit = static_cast<long long>(std::ceil(n)) - 1;
        else if (op == "<=")
            limit = static_cast<long long>(std::floor(n));
        else if (op == "=")
            limit = n == 1 ? 1 : 0;
        else if (op == ">") {
            // ROWNUM > 0 holds for every row and sets no limit. With ROWNUM > 1 the first row
            // fails, no later one can get past number 1, and the limit stays 0.
            if (n < 1) return true;
        } else if (op == ">=") {
            if (n <= 1) return true;
        } else if (whole)
            limit = static_cast<long long>(n) - 1;  // <>
        else
            return true;
        // ROWNUM < 0 works out as -1 and is raised to 0 rows. Where several conditions are joined
        // with AND the smallest limit holds: ROWNUM < 10 and ROWNUM <= 5 give 9 and 5, so 5.
        limit = std::max(0LL, limit);
        block.rowLimit = block.rowLimit ? std::min(*block.rowLimit, limit) : limit;
        return true;
    }

    void selectItem(const SelectItem& item, Scope& scope, std::vector<Column>& columns) {
        BoundSelect& block = *scope.block;
        // The result column and the item are added together so that both lists stay in step. The
        // type is read before the node is moved into the block.
        auto add = [&](NodePtr e, const std::string& name) {
            columns.push_back({name, e->type});
            block.items.push_back({std::move(e), name});
        };
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Star) {
            bool found = false;
            // A star is expanded here into one column node per column, sources in FROM order and
            // columns in their own order. Equal names from two sources are all kept. A qualifier
            // that matches no source, or a star with no sources to expand, gives ORA-00904.
            for (std::size_t i = 0; i < block.sources.size(); ++i) {
                const BoundSource& s = block.sources[i];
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
        // The name of a result column is its alias, else the last part of a column name, else the
        // text of the expression as written. ORDER BY and outer queries find the column by this
        // name.
        std::string name;
        if (item.alias)
            name = *item.alias;
        else if (e.kind == ExprKind::Identifier)
            name = e.name.parts.back();
        else
            name = e.sourceText;
        add(std::move(n), name);
    }

    // The node copies the alias and the indexes and keeps no pointer to the source, so it stays
    // valid after the source has been moved.
    static NodePtr columnNode(const BoundSource& s, int index, const CatalogColumn& col,
                              int depth) {
        auto n = make(Op::Column, col.type, col.name);
        n->qualifier = s.alias;
        n->source = index;
        n->depth = depth;
        return n;
    }

    // Flattens nested ANDs into single terms, since limits and outer joins are decided per term.
    // An OR is kept whole: its sides do not have to hold separately, so they cannot be moved
    // apart.
    static void splitAnd(const Expr& e, std::vector<const Expr*>& out) {
        if (e.kind == ExprKind::Binary && e.text == "AND") {
            for (const auto& term : e.args) splitAnd(*term, out);
            return;
        }
        out.push_back(&e);
    }

    // Gathers the sources that each term mentions and hands them to planOuterJoins. The planner
    // therefore works on source indexes alone and needs no bound tree.
    JoinPlan planJoins(const SelectCore& core, Scope& scope,
                       const std::vector<const Expr*>& conjuncts) {
        std::vector<ConjunctRefs> refs(conjuncts.size());
        bool anyMarker = false;
        for (std::size_t c = 0; c < conjuncts.size(); ++c) {
            collectRefs(*conjuncts[c], scope, refs[c], false);
            anyMarker |= !refs[c].marked.empty();
        }
        if (anyMarker) {
            for (const auto& ref : core.from)
                if (ref.join != JoinKind::Comma)
                    throw Error(25156, "old style outer join (+) cannot be used with ANSI joins");
        }
        return planOuterJoins(static_cast<int>(scope.block->sources.size()), refs);
    }

    // The sources of this query block that a term references, with and without (+).
    void collectRefs(const Expr& e, Scope& scope, ConjunctRefs& refs, bool underOrOrIn) {
        if (e.kind == ExprKind::Identifier) {
            // An ambiguous name is passed over here without an error, taking the first match; the
            // same term is bound again later through identifier, which reports it.
            auto r = resolveColumn(e.name, scope, false);
            // Columns of an outer query do not count: for the joins of this block they are as good
            // as constants.
            if (r && r->depth == 0) {
                if (e.outerMarker) {
                    refs.marked.insert(r->sourceIndex);
                    refs.markerUnderOrOrIn |= underOrOrIn;
                } else {
                    refs.others.insert(r->sourceIndex);
                }
            } else if (e.outerMarker && !r) {
                // A marker makes sense just on a column. A marked name that resolves to none, such
                // as a misspelt column or SYSDATE(+), is refused at this point.
                throw Error(904,
                            quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
            }
            return;
        }
        // The flag is passed down and never cleared, so a marker at any depth below an OR or an IN
        // is reported to the planner, which is told of the combination through markerUnderOrOrIn.
        const bool orIn = underOrOrIn || (e.kind == ExprKind::Binary && e.text == "OR") ||
                          e.kind == ExprKind::InList || e.kind == ExprKind::InQuery;
        for (const auto& a : e.args) collectRefs(*a, scope, refs, orIn);
    }

    // --- name resolution ----------------------------------------------------------------------
    std::optional<Resolved> resolveColumn(const Name& n, Scope& scope, bool reportAmbiguity) {
        int depth = 0;
        for (Scope* s = &scope; s; s = s->parent, ++depth) {
            // A scope without a block holds no names, but the loop step has still counted it in
            // the depth.
            if (!s->block) continue;
            std::optional<Resolved> found;
            for (std::size_t i = 0; i < s->block->sources.size(); ++i) {
                const BoundSource& src = s->block->sources[i];
                if (n.parts.size() == 2 && src.key != n.parts[0]) continue;
                if (n.parts.size() == 3 &&
                    (src.schemaKey.empty() || src.schemaKey != n.parts[0] || src.key != n.parts[1]))
                    continue;
                if (n.parts.size() > 3) continue;
                const std::string& col = n.parts.back();
                // ROWID is not among the columns of the catalog, so it is answered before they are
                // searched, with -1 in place of a column index. Just real tables have one; views,
                // WITH tables and DUAL do not.
                if (n.parts.size() == 2 && col == "ROWID" && src.kind == BoundSource::Kind::Table)
                    return Resolved{&src, static_cast<int>(i), -1, depth};
                for (std::size_t c = 0; c < src.columns.size(); ++c) {
                    if (src.columns[c].name != col) continue;
                    if (found && reportAmbiguity && n.parts.size() == 1)
                        throw Error(918, "column ambiguously defined: " + col);
                    if (!found)
                        found = Resolved{&src, static_cast<int>(i), static_cast<int>(c), depth};
                    // One match per source is enough. The search goes on with the next source,
                    // which is how a second match, and with it an ambiguity, comes to light.
                    break;
                }
                // A qualifier has already picked the source, so looking at further ones would
                // serve no purpose.
                if (found && n.parts.size() >= 2) return found;
            }
            if (found) return found;
        }
        return std::nullopt;
    }

    // --- expressions --------------------------------------------------------------------------
    // An expression in a place that needs a condition (WHERE, ON, HAVING, WHEN, AND/OR/NOT).
    NodePtr condition(const Expr& e, Scope& scope) {
        NodePtr n = expr(e, scope);
        if (!n->condition()) throw Error(920, "invalid relational operator" + at(e.offset));
        return n;
    }

    // The central dispatch: each kind of syntax node is bound into a typed node, and operands are
    // bound by calling this again. Nodes are created as the walk meets them, and this is what
    // gives parameters their slots.
    NodePtr expr(const Expr& e, Scope& scope) {
        switch (e.kind) {
            case ExprKind::Null:
                return make(Op::Null, OraType::Unknown);
            case ExprKind::Number:
                return numberLiteral(e);
            case ExprKind::String:
                // In Oracle the empty string is NULL. It becomes a Null node here, so that the
                // special cases for NULL in DECODE and in the conversions apply to it as well; its
                // type stays VARCHAR2.
                if (e.text.empty()) return make(Op::Null, OraType::Varchar2);
                return make(Op::Text, OraType::Varchar2, e.text);
            case ExprKind::Date:
                return dateLiteral(e);
            case ExprKind::Param:
                return param(e.text);
            case ExprKind::Identifier:
                return identifier(e, scope);
            case ExprKind::Star:
                throw Error(936, "missing expression" + at(e.offset));
            case ExprKind::Unary:
                return unary(e, scope);
            case ExprKind::Binary:
                return binary(e, scope);
            case ExprKind::Call:
                return call(e, scope);
            case ExprKind::Case:
                return caseExpr(e, scope);
            case ExprKind::Between:
                return between(e, scope);
            case ExprKind::InList:
                return inList(e, scope);
            case ExprKind::InQuery:
                return inQuery(e, scope);
            case ExprKind::Like:
                return like(e, scope);
            case ExprKind::IsNull: {
                auto n = make(Op::IsNull, OraType::Number, {}, list(expr(*e.args[0], scope)));
                n->negated = e.negated;
                return n;
            }
            case ExprKind::Exists: {
                auto n = make(Op::Exists, OraType::Number);
                // The current scope becomes the parent, which is what allows a correlated subquery
                // to read columns of this block. IN and scalar subqueries are bound the same way.
                n->query = query(*e.query, &scope);
                return n;
            }
            case ExprKind::Subquery:
                return scalarSubquery(e, scope);
        }
        throw Error(936, "missing expression");
    }

    // The double serves the range check alone. The node keeps the literal as written, because a
    // number with more digits than a double holds would otherwise lose some.
    NodePtr numberLiteral(const Expr& e) {
        const double v = std::strtod(e.text.c_str(), nullptr);
        if (!std::isfinite(v) || std::fabs(v) >= kNumberLimit)
            throw Error(1426, "numeric overflow" + at(e.offset));
        return make(Op::Number, OraType::Number, e.text);
    }

    NodePtr dateLiteral(const Expr& e) {
        const std::string& t = e.text;
        // Checks the index before reading the character, so a literal that is too short gives
        // false and no read past its end.
        auto digits = [&](std::size_t from, std::size_t n) {
            for (std::size_t i = from; i < from + n; ++i)
                if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
            return true;
        };
        // The layout is tested before parsing so that the two errors stay apart: 2024-2-30 has
        // nine characters and gives ORA-01861, while a text in the right layout that is still no
        // valid date gives ORA-01847.
        if (t.size() != 10 || !digits(0, 4) || t[4] != '-' || !digits(5, 2) || t[7] != '-' ||
            !digits(8, 2))
            throw Error(1861, "literal does not match format string" + at(e.offset));
        auto d = DateTime::parse(t);
        if (!d)
            throw Error(1847,
                        "day of month must be between 1 and last day of month" + at(e.offset));
        return make(Op::Date, OraType::Date, d->canonical());
    }

    // Parameter names are folded before use, so spellings that fold alike share one slot. The map
    // of types is searched by the same folded key and must be filled with such keys. A parameter
    // without an entry keeps an unknown type until its place in the statement gives it one.
    NodePtr param(const std::string& name) {
        const std::string key = foldName(name);
        auto n = make(Op::Param, OraType::Unknown, key);
        n->slot = slot(key);
        auto t = paramTypes_.find(key);
        if (t != paramTypes_.end()) n->type = t->second;
        return n;
    }

    NodePtr identifier(const Expr& e, Scope& scope) {
        // Columns are tried first, so a column named USER or SYSDATE hides the built-in of that
        // name.
        if (auto r = resolveColumn(e.name, scope, true)) {
            if (r->column < 0) {
                auto n = make(Op::RowId, OraType::Number);
                n->qualifier = r->source->alias;
                n->source = r->sourceIndex;
                n->depth = r->depth;
                return n;
            }
            return columnNode(*r->source, r->sourceIndex, r->source->columns[r->column], r->depth);
        }
        if (e.outerMarker)
            throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
        const auto& parts = e.name.parts;
        if (parts.size() == 1) {
            if (parts[0] == "USER") return make(Op::User, OraType::Varchar2);
            if (parts[0] == "SYSDATE") {
                auto n = make(Op::Sysdate, OraType::Date);
                // SYSDATE takes a slot like a parameter, under a key of its own. As one key has
                // one slot, all uses in a unit read the same value, and two of them in one
                // statement cannot differ.
                n->slot = slot(kSysdateSlot);
                return n;
            }
            if (parts[0] == "ROWNUM") {
                // A row number exists only as rows are delivered. The supported WHERE forms were
                // taken out by rowNumLimit before binding, so one that arrives here outside the
                // select list stands in a place that cannot be served.
                if (!inSelectList_) throw rowNumUnsupported(e);
                return make(Op::RowNum, OraType::Number);
            }
            if (parts[0] == "ROWID" && scope.block) {
                for (std::size_t i = 0; i < scope.block->sources.size(); ++i) {
                    const BoundSource& s = scope.block->sources[i];
                    if (s.kind != BoundSource::Kind::Table) continue;
                    auto n = make(Op::RowId, OraType::Number);
                    n->qualifier = s.alias;
                    n->source = static_cast<int>(i);
                    return n;
                }
            }
        }
        // Oracle lets a function without arguments be called without parentheses, so a dotted name
        // that is no column may be a package function. A procedure has no value and falls through
        // to the error.
        if (parts.size() >= 2) {
            if (const Routine* r = packages_.find(e.name.dotted()); r && !r->procedure)
                return packageCall(*r, {}, scope);
        }
        std::string shown;
        for (const auto& p : parts) shown += (shown.empty() ? "" : ".") + quoteIdent(p);
        throw Error(904, shown + ": invalid identifier" + at(e.offset));
    }

    NodePtr packageCall(const Routine& r, const std::vector<ExprPtr>& args, Scope& scope) {
        checkArgumentCount(r, static_cast<int>(args.size()));
        // Records the use so that the bound statement can list the routines it depends on. Folding
        // makes differently spelt calls count as one.
        routinesUsed_.insert(foldName(r.name));
        auto n = make(Op::PackageCall, r.result, r.name);
        for (const auto& a : args) n->args.push_back(expr(*a, scope));
        return n;
    }

    NodePtr unary(const Expr& e, Scope& scope) {
        if (e.text == "NOT")
            return make(Op::Not, OraType::Number, {}, list(condition(*e.args[0], scope)));
        NodePtr a = expr(*e.args[0], scope);
        if (a->type == OraType::Date) throw inconsistent("NUMBER", a->type);
        if (e.text == "+") return toNumber(std::move(a));
        return make(Op::Negate, OraType::Number, {}, list(toNumber(std::move(a))));
    }

    // The parser gives a chain as one node. For AND and OR each operand must itself be a
    // condition. For arithmetic the text holds one operator per gap: a - b + c has three operands
    // and the text -+, and op[i - 1] stands before operand i.
    NodePtr binary(const Expr& e, Scope& scope) {
        const std::string& op = e.text;
        if (op == "AND" || op == "OR") {
            auto n = make(op == "AND" ? Op::And : Op::Or, OraType::Number);
            for (const auto& term : e.args) n->args.push_back(condition(*term, scope));
            return n;
        }
        if (op == "||") return concat(e, scope);
        NodePtr a = expr(*e.args[0], scope);
        if (op[0] == '+' || op[0] == '-' || op[0] == '*' || op[0] == '/') {
            // Folded from the left, so the type found so far decides how the next operand is
            // treated: in d + 1 - 2 the left side is already a DATE when 2 arrives.
            for (std::size_t i = 1; i < e.args.size(); ++i)
                a = arithmetic(op[i - 1], std::move(a), expr(*e.args[i], scope));
            return a;
        }
        return compare(op, std::move(a), expr(*e.args[1], scope));
    }

    Error rowNumUnsupported(const Expr& e) {
        return Error(3001,
                     "unimplemented feature: ROWNUM is read in the select list and as ROWNUM < n, "
                     "<= n or = 1 in WHERE" +
                         at(e.offset));
    }

    NodePtr concat(const Expr& e, Scope& scope) {
        std::vector<const Expr*> parts;
        // A stack takes the place of recursion, so a long chain of || does not deepen the call
        // stack. Operands are pushed in reverse so that they are popped from left to right: a ||
        // (b || c) gives one node with a, b, c.
        std::vector<const Expr*> pending{&e};
        while (!pending.empty()) {
            const Expr* x = pending.back();
            pending.pop_back();
            if (x->kind == ExprKind::Binary && x->text == "||") {
                for (auto a = x->args.rbegin(); a != x->args.rend(); ++a)
                    pending.push_back(a->get());
            } else {
                parts.push_back(x);
            }
        }
        auto n = make(Op::Concat, OraType::Varchar2);
        for (const Expr* p : parts) {
            NodePtr o = expr(*p, scope);
            // The type is read into a local before the operand is moved; in one call the order of
            // the two would not be fixed.
            const OraType to = concatOperandType(o->type);
            n->args.push_back(convert(std::move(o), to));
        }
        return n;
    }

    // a op b, Oracle's typing: DATE ± NUMBER is a DATE, DATE − DATE a NUMBER, anything else a
    // NUMBER computed as such. An operand of unknown type (NULL, a bind of NULL) is converted to
    // a number as a VARCHAR2 would be, never taken for a date by the shape of its value; the
    // result's type stays unknown, so that NULL + 1 may stand where a DATE is wanted, as it
    // does in Oracle. A number operation on the left absorbs the next one of its kind, so a
    // chain is one node.
    NodePtr arithmetic(char op, NodePtr a, NodePtr b) {
        const bool da = a->type == OraType::Date, db = b->type == OraType::Date;
        // d + 1 - 2 + ...: one node that adds its numbers to the date one after the other (each
        // step kept to whole seconds), so a chain of any length nests no deeper.
        if (da && !db && a->op == Op::DateAdd && (op == '+' || op == '-')) {
            NodePtr days = toNumber(std::move(b));
            // Subtraction is stored as adding a negated number, so the node needs no list of
            // operators: d + 1 - 2 becomes DateAdd with d, 1 and the negation of 2.
            if (op == '-') days = make(Op::Negate, OraType::Number, {}, list(std::move(days)));
            a->args.push_back(std::move(days));
            return a;
        }
        if (op == '+' && (da || db)) {
            // Two dates cannot be added. With one date the operands may stand in either order, so
            // 1 + d is turned into the same form as d + 1, with the date first.
            if (da && db) throw inconsistent("NUMBER", OraType::Date);
            NodePtr& d = da ? a : b;
            NodePtr& n = da ? b : a;
            return make(Op::DateAdd, OraType::Date, {}, list(std::move(d), toNumber(std::move(n))));
        }
        if (op == '-' && da) {
            if (db)
                return make(Op::DateDiff, OraType::Number, {}, list(std::move(a), std::move(b)));
            return make(Op::DateAdd, OraType::Date, {},
                        list(std::move(a),
                             make(Op::Negate, OraType::Number, {}, list(toNumber(std::move(b))))));
        }
        // What is left with a DATE in it has no meaning: a number minus a date, or a date
        // multiplied or divided.
        if (da || db) throw inconsistent("NUMBER", OraType::Date);
        const bool additive = op == '+' || op == '-';
        // Worked out before the operands go through toNumber, as the Convert nodes it adds have
        // the type Number and would hide that an operand was unknown. Once a chain has become
        // unknown it stays so, because its own type is an operand of the next step.
        const OraType type = a->type == OraType::Unknown || b->type == OraType::Unknown
                                 ? OraType::Unknown
                                 : OraType::Number;
        // Only the left operand may be absorbed: (a - b) + c is one chain, but in a - (b - c) the
        // right side has to stay a node of its own, or the sign of c would change. Mixing additive
        // with multiplicative operators would break precedence, so that starts a new node.
        if (a->op == Op::Arith && (a->text[0] == '+' || a->text[0] == '-') == additive) {
            a->text += op;
            a->args.push_back(toNumber(std::move(b)));
            a->type = type;
            return a;
        }
        return make(Op::Arith, type, std::string(1, op),
                    list(toNumber(std::move(a)), toNumber(std::move(b))));
    }

    // Blanks are settled before any conversion, while literals and USER can still be told by their
    // operators. Both sides then go to one common type, which adds no conversion where the types
    // already agree.
    NodePtr compare(const std::string& op, NodePtr a, NodePtr b) {
        padBlanks(*a, *b);
        const OraType t = comparisonType(a->type, b->type);
        return make(Op::Compare, OraType::Number, op,
                    list(convert(std::move(a), t), convert(std::move(b), t)));
    }

    // Two text literals (CHAR values to Oracle), or a literal and USER, compare with blank
    // padding: the shorter value as if padded with blanks to the other's length, so 'a' = 'a ' is
    // true. Anything else that is text is VARCHAR2 and compares as it is (a column holding 'a' is
    // not equal to 'a '). A user name ends in no blank, so against USER the literal's trailing
    // blanks are dropped.
    static void padBlanks(Node& a, Node& b) {
        const auto literal = [](const Node& n) { return n.op == Op::Text; };
        if (literal(a) && literal(b)) {
            // With 'a' and 'abc' the first text grows to three characters. On equal lengths the
            // resize changes nothing. The nodes are changed in place, so an operand that is
            // compared more than once needs a copy for each comparison.
            std::string& shorter = a.text.size() < b.text.size() ? a.text : b.text;
            shorter.resize(std::max(a.text.size(), b.text.size()), ' ');
        } else if ((literal(a) && b.op == Op::User) || (a.op == Op::User && literal(b))) {
            dropTrailingBlanks(literal(a) ? a.text : b.text);
        }
    }
    // A literal of blanks keeps one: it is not the empty string, which is NULL.
    static void dropTrailingBlanks(std::string& text) {
        while (text.size() > 1 && text.back() == ' ') text.pop_back();
    }

    // --- predicates ---------------------------------------------------------------------------
    NodePtr between(const Expr& e, Scope& scope) {
        NodePtr v = expr(*e.args[0], scope), lo = expr(*e.args[1], scope),
                hi = expr(*e.args[2], scope);
        // All three operands share one type, found pairwise, so both bounds are compared by the
        // same rule.
        const OraType t = comparisonType(comparisonType(v->type, lo->type), hi->type);
        auto n = make(
            Op::Between, OraType::Number, {},
            list(convert(std::move(v), t), convert(std::move(lo), t), convert(std::move(hi), t)));
        n->negated = e.negated;
        return n;
    }

    NodePtr inList(const Expr& e, Scope& scope) {
        // The first operand is the value on the left of IN, so 1001 operands mean a list of 1000,
        // the most that Oracle takes.
        if (e.args.size() > 1001)
            throw Error(1795, "maximum number of expressions in a list is 1000" + at(e.offset));
        std::vector<NodePtr> items;
        OraType t = OraType::Unknown;
        // The common type is gathered over the value and the whole list before anything is
        // converted. A later item can still settle it, so converting inside this loop could use a
        // type that changes afterwards.
        for (const auto& a : e.args) {
            items.push_back(expr(*a, scope));
            t = comparisonType(t, items.back()->type);
        }
        // Literals only: blank-padded equality is equality without trailing blanks.
        if (std::all_of(items.begin(), items.end(),
                        [](const NodePtr& i) { return i->op == Op::Text || i->op == Op::User; }))
            for (auto& i : items)
                if (i->op == Op::Text) dropTrailingBlanks(i->text);
        // The left value stays the first argument, with the list items after it. Negation is kept
        // as a flag and not as a Not node around it.
        auto n = make(Op::InList, OraType::Number);
        for (auto& i : items) n->args.push_back(convert(std::move(i), t));
        n->negated = e.negated;
        return n;
    }

    NodePtr inQuery(const Expr& e, Scope& scope) {
        NodePtr v = expr(*e.args[0], scope);
        auto n = make(Op::InQuery, OraType::Number);
        n->query = query(*e.query, &scope);
        // The left side is a single value, so the subquery must deliver a single column. The
        // number is known after binding, as a star may stand in its select list.
        if (n->query->columns.size() != 1) throw Error(913, "too many values");
        const OraType t = comparisonType(v->type, n->query->columns[0].type);
        n->args.push_back(convert(std::move(v), t));
        n->negated = e.negated;
        return n;
    }

    NodePtr like(const Expr& e, Scope& scope) {
        auto n = make(Op::Like, OraType::Number);
        // LIKE works on text, so a number or a date among its operands is converted whatever the
        // others are.
        for (const auto& a : e.args) n->args.push_back(toText(expr(*a, scope)));
        n->negated = e.negated;
        return n;
    }

    NodePtr scalarSubquery(const Expr& e, Scope& scope) {
        auto n = make(Op::Subquery, OraType::Unknown);
        n->query = query(*e.query, &scope);
        if (n->query->columns.size() != 1) throw Error(913, "too many values");
        // The type comes from the one column of the subquery, so it can be set only after that has
        // been bound.
        n->type = n->query->columns[0].type;
        return n;
    }

    NodePtr caseExpr(const Expr& e, Scope& scope) {
        std::size_t i = 0;
        NodePtr operand;
        if (e.hasOperand) operand = expr(*e.args[i++], scope);
        // The operands lie in one list: the operand if there is one, then pairs of WHEN and THEN,
        // then ELSE. For CASE x WHEN 1 THEN 'a' ELSE 'b' END that is four entries, so the pairs
        // end at 3; the loop runs for i = 1 and stops at 3.
        const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<std::pair<NodePtr, NodePtr>> arms;
        OraType resultType = OraType::Unknown;
        for (; i + 1 < end; i += 2) {
            NodePtr when;
            if (operand)
                when =
                    compare("=", operandCopy(*e.args[0], *operand, scope), expr(*e.args[i], scope));
            else
                when = condition(*e.args[i], scope);
            NodePtr result = expr(*e.args[i + 1], scope);
            checkBranch(resultType, *result);
            arms.emplace_back(std::move(when), std::move(result));
        }
        NodePtr otherwise;
        if (e.hasElse) {
            otherwise = expr(*e.args.back(), scope);
            checkBranch(resultType, *otherwise);
        }
        // The arms were kept aside because the result type is known only after the last branch has
        // been seen: in CASE WHEN c THEN NULL ELSE 1 END it comes from ELSE. The results are
        // converted now that it is settled.
        auto n = make(Op::Case, resultType);
        for (auto& [when, result] : arms) {
            n->args.push_back(std::move(when));
            n->args.push_back(convert(std::move(result), resultType));
        }
        if (otherwise) {
            n->hasElse = true;
            n->args.push_back(convert(std::move(otherwise), resultType));
        }
        return n;
    }

    // CASE and COALESCE: every branch of one type (ORA-00932 otherwise); the first known type wins.
    static void checkBranch(OraType& common, const Node& branch) {
        common = branchType(common, typed(branch));
    }

    // A simple CASE or a DECODE compares its operand in every arm: each arm gets its own copy,
    // bound again from the source where the operand holds a subquery or an analytic function.
    NodePtr operandCopy(const Expr& source, const Node& bound, Scope& scope) {
        return clonable(bound) ? cloneOperand(bound) : expr(source, scope);
    }

    // Looks at the whole tree below the node, since a subquery or window deep inside an argument
    // prevents a plain copy just as one at the top does.
    static bool clonable(const Node& n) {
        if (n.query || n.over) return false;
        for (const auto& a : n.args)
            if (!clonable(*a)) return false;
        return true;
    }

    // Copies field by field, as a node owns its children and cannot be copied whole. Query and
    // window are left out, so clonable must have agreed first. A field added to Node has to be
    // added here too, or copied operands silently lose it. Parameters keep their slot.
    NodePtr cloneOperand(const Node& n) {
        auto c = std::make_unique<Node>();
        c->op = n.op;
        c->type = n.type;
        c->text = n.text;
        c->slot = n.slot;
        c->qualifier = n.qualifier;
        c->source = n.source;
        c->depth = n.depth;
        c->negated = n.negated;
        c->distinct = n.distinct;
        c->hasElse = n.hasElse;
        for (const auto& a : n.args) c->args.push_back(cloneOperand(*a));
        return c;
    }

    // DECODE(expr, search, result, ..., default): two nulls match, the subject and the searches
    // compare in the type of the first search, the result has the type of the first result
    // (VARCHAR2 when it is null).
    NodePtr decode(const Expr& e, Scope& scope) {
        if (e.args.size() < 3) throw Error(938, "not enough arguments for function");
        NodePtr subject = expr(*e.args[0], scope);
        // The subject plus pairs make an odd count, so an even one means a default. DECODE(x, 1,
        // 'a', 'b') has four arguments: the pair ends at index 3, and 'b' is the default.
        const bool hasDefault = e.args.size() % 2 == 0;
        const std::size_t pairsEnd = e.args.size() - (hasDefault ? 1 : 0);
        OraType compareType = OraType::Unknown, resultType = OraType::Unknown;
        auto n = make(Op::Case, OraType::Unknown);
        for (std::size_t i = 1; i + 1 < pairsEnd; i += 2) {
            NodePtr search = expr(*e.args[i], scope);
            // The first pair fixes both types and the later ones are converted to them. Hence a
            // later search or result that cannot be converted is an error, even where it would
            // have fitted its neighbours.
            if (i == 1) compareType = decodeComparisonType(typed(*subject), typed(*search));
            NodePtr when;
            // A literal NULL needs no comparison: testing the subject for null gives the same
            // answer. Other searches may still turn out null at run time, so they use Matches,
            // under which two nulls are equal, and not Compare.
            if (search->op == Op::Null) {
                when = make(Op::IsNull, OraType::Number, {},
                            list(operandCopy(*e.args[0], *subject, scope)));
            } else {
                when = make(Op::Matches, OraType::Number, {},
                            list(convert(operandCopy(*e.args[0], *subject, scope), compareType),
                                 convert(std::move(search), compareType)));
            }
            NodePtr result = expr(*e.args[i + 1], scope);
            if (i == 1) resultType = decodeResultType(typed(*result));
            n->args.push_back(std::move(when));
            n->args.push_back(convert(std::move(result), resultType));
        }
        if (hasDefault) {
            n->hasElse = true;
            n->args.push_back(convert(expr(*e.args.back(), scope), resultType));
        }
        n->type = resultType;
        return n;
    }

    // --- functions ----------------------------------------------------------------------------
    void arity(const Expr& e, std::size_t lo, std::size_t hi) {
        if (e.args.size() < lo)
            throw Error(938, "not enough arguments for function" + at(e.offset));
        if (e.args.size() > hi) throw Error(939, "too many arguments for function" + at(e.offset));
    }

    std::vector<NodePtr> arguments(const Expr& e, Scope& scope) {
        std::vector<NodePtr> out;
        for (const auto& a : e.args) out.push_back(expr(*a, scope));
        return out;
    }

    NodePtr call(const Expr& e, Scope& scope) {
        // A dotted name can only be a package function; built-in functions have a single part. A
        // procedure is refused because it gives no value to the expression.
        if (e.name.parts.size() > 1) {
            const Routine* r = packages_.find(e.name.dotted());
            if (!r || r->procedure)
                throw Error(904,
                            quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
            return packageCall(*r, e.args, scope);
        }
        const std::string& n = e.name.parts[0];
        // OVER is looked at before the plain aggregates, as the names are the same and only this
        // clause tells SUM(x) OVER (...) from SUM(x).
        if (e.over) return analytic(e, scope);
        if (isAggregateName(n)) return aggregate(e, scope);
        if (n == "DECODE") return decode(e, scope);
        // The aggregates, for which DISTINCT has a meaning, have returned by now.
        if (e.distinct) throw Error(936, "missing expression" + at(e.offset));
        if (n == "NVL") {
            arity(e, 2, 2);
            auto a = arguments(e, scope);
            const OraType t = nvlType(typed(*a[0]), typed(*a[1]));
            // NVL becomes COALESCE with both arguments brought to one type beforehand, so backends
            // need no function of their own for it.
            return make(Op::Function, t, "COALESCE",
                        list(convert(std::move(a[0]), t), convert(std::move(a[1]), t)));
        }
        if (n == "NVL2") {
            arity(e, 3, 3);
            auto a = arguments(e, scope);
            const OraType t = nvlType(typed(*a[1]), typed(*a[2]));
            auto c = make(Op::Case, t);
            // NVL2(a, b, c) becomes CASE WHEN a IS NOT NULL THEN b ELSE c END. The type comes from
            // b and c; a is only tested for null and needs no conversion.
            auto test = make(Op::IsNull, OraType::Number, {}, list(std::move(a[0])));
            test->negated = true;
            c->args =
                list(std::move(test), convert(std::move(a[1]), t), convert(std::move(a[2]), t));
            c->hasElse = true;
            return c;
        }
        if (n == "COALESCE" || n == "GREATEST" || n == "LEAST") {
            arity(e, 1, 255);
            auto a = arguments(e, scope);
            OraType t = OraType::Unknown;
            // COALESCE refuses branches of different types. GREATEST and LEAST take the type of
            // the first argument that has one and convert the others to it, so GREATEST(1, '2')
            // compares numbers.
            if (n == "COALESCE") {
                for (const auto& x : a) checkBranch(t, *x);
            } else {
                for (const auto& x : a)
                    if (t == OraType::Unknown) t = x->type;
            }
            auto f = make(Op::Function, t, n);
            for (auto& x : a) f->args.push_back(convert(std::move(x), t));
            return f;
        }
        return scalarFunction(e, scope);
    }

    NodePtr scalarFunction(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        if (n == "EXTRACT") return extract(e, scope);
        // The arguments are bound before their number is checked. The helpers below move an
        // argument out of this vector, so each index may be used once; the size of the vector does
        // not change and can still be tested afterwards.
        auto a = arguments(e, scope);
        auto fn = [&](const char* name, OraType t, std::vector<NodePtr> args) {
            return make(Op::Function, t, name, std::move(args));
        };
        auto text = [&](std::size_t i) { return toText(std::move(a[i])); };
        auto num = [&](std::size_t i) { return toNumber(std::move(a[i])); };
        // Supplies the default for an optional text argument: the day for TRUNC and ROUND of a
        // date, a blank for LPAD and RPAD. Backends thus receive the full argument list.
        auto textOr = [&](std::size_t i, const char* fallback) {
            return i < a.size() ? toText(std::move(a[i]))
                                : make(Op::Text, OraType::Varchar2, fallback);
        };
        if (n == "TO_CHAR") {
            arity(e, 1, 2);
            NodePtr& x = a[0];
            if (x->type == OraType::Varchar2) return std::move(x);
            if (a.size() == 1) return toText(std::move(x));
            // Anything but a DATE is formatted as a number (text converted to one, as Oracle
            // converts a VARCHAR2 given a format), never as a date by the shape of its text.
            if (x->type == OraType::Date)
                return fn("TO_CHAR_DATE", OraType::Varchar2, list(std::move(x), text(1)));
            return fn("TO_CHAR_NUMBER", OraType::Varchar2, list(num(0), text(1)));
        }
        if (n == "TO_DATE") {
            arity(e, 1, 2);
            // A DATE without a format is already the result. A number is refused. Other values are
            // read as text, with the format when one is given and by the plain conversion to DATE
            // when not.
            if (a[0]->type == OraType::Date && a.size() == 1) return std::move(a[0]);
            if (a[0]->type == OraType::Number) throw inconsistent("CHAR", OraType::Number);
            if (a.size() == 1) return convert(text(0), OraType::Date);
            return fn("TO_DATE", OraType::Date, list(text(0), text(1)));
        }
        if (n == "TO_NUMBER") {
            arity(e, 1, 2);
            if (a.size() == 1) return num(0);
            return fn("TO_NUMBER_MODEL", OraType::Number, list(text(0), text(1)));
        }
        if (n == "TRUNC" || n == "ROUND") {
            arity(e, 1, 2);
            const bool isTrunc = n == "TRUNC";
            // The DATE form for a DATE, or for a value of unknown type given a text format; the
            // NUMBER form otherwise, whose result keeps an unknown type for an unknown value (a
            // NULL), so that TRUNC(NULL) may stand where a DATE is wanted.
            const bool unknown = a[0]->type == OraType::Unknown;
            // A bind of unknown type in TRUNC(:d, 'MM') is thus truncated as a date, since a text
            // format has no meaning for a number. With TRUNC(:n, 2) the second argument is a
            // number and the numeric form is chosen.
            if (a[0]->type == OraType::Date ||
                (unknown && a.size() > 1 && a[1]->type == OraType::Varchar2))
                return fn(isTrunc ? "TRUNC_DATE" : "ROUND_DATE", OraType::Date,
                          list(convert(std::move(a[0]), OraType::Date), textOr(1, "DD")));
            return fn(isTrunc ? "TRUNC_NUMBER" : "ROUND_NUMBER",
                      unknown ? OraType::Unknown : OraType::Number,
                      list(num(0), a.size() > 1 ? num(1) : make(Op::Number, OraType::Number, "0")));
        }
        if (n == "UPPER" || n == "LOWER") {
            arity(e, 1, 1);
            return fn(n == "UPPER" ? "UPPER" : "LOWER", OraType::Varchar2, list(text(0)));
        }
        if (n == "SUBSTR") {
            arity(e, 2, 3);
            if (a.size() == 2) return fn("SUBSTR", OraType::Varchar2, list(text(0), num(1)));
            return fn("SUBSTR", OraType::Varchar2, list(text(0), num(1), num(2)));
        }
        if (n == "LENGTH") {
            arity(e, 1, 1);
            return fn("LENGTH", OraType::Number, list(text(0)));
        }
        if (n == "REPLACE") {
            arity(e, 2, 3);
            return fn(
                "REPLACE", OraType::Varchar2,
                list(text(0), text(1), a.size() > 2 ? text(2) : make(Op::Null, OraType::Varchar2)));
        }
        if (n == "LPAD" || n == "RPAD") {
            arity(e, 2, 3);
            return fn(n == "LPAD" ? "LPAD" : "RPAD", OraType::Varchar2,
                      list(text(0), num(1), textOr(2, " ")));
        }
        // The parser sets the text for the form with FROM, whose trim set follows rules of its
        // own, so it is handled apart from the plain calls.
        if (n == "TRIM" && !e.text.empty()) return trimFrom(e, a);
        if (n == "TRIM" || n == "LTRIM" || n == "RTRIM") {
            arity(e, 1, n == "TRIM" ? 1 : 2);
            auto f = fn(n == "TRIM"    ? "TRIM"
                        : n == "LTRIM" ? "LTRIM"
                                       : "RTRIM",
                        OraType::Varchar2, list(text(0)));
            if (a.size() > 1) f->args.push_back(text(1));
            return f;
        }
        if (n == "ABS" || n == "SIGN" || n == "FLOOR" || n == "CEIL") {
            arity(e, 1, 1);
            return fn(n == "ABS"     ? "ABS"
                      : n == "SIGN"  ? "SIGN"
                      : n == "FLOOR" ? "FLOOR"
                                     : "CEIL",
                      OraType::Number, list(num(0)));
        }
        if (n == "MOD") {
            arity(e, 2, 2);
            return fn("MOD", OraType::Number, list(num(0), num(1)));
        }
        if (n == "ADD_MONTHS") {
            arity(e, 2, 2);
            return fn("ADD_MONTHS", OraType::Date,
                      list(convert(std::move(a[0]), OraType::Date), num(1)));
        }
        if (n == "LAST_DAY") {
            arity(e, 1, 1);
            return fn("LAST_DAY", OraType::Date, list(convert(std::move(a[0]), OraType::Date)));
        }
        // Tried last, after the functions that need code of their own. Here the table gives the
        // limits and the type of each parameter; the upper limit on the count also keeps the index
        // into params within the table's entry.
        if (const OracleFunction* f = findOracleFunction(n)) {
            arity(e, f->minArgs, f->maxArgs);
            std::vector<NodePtr> converted;
            for (std::size_t i = 0; i < a.size(); ++i)
                converted.push_back(convert(std::move(a[i]), f->params[i]));
            return fn(f->name, f->result, std::move(converted));
        }
        throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
    }

    // TRIM(LEADING|TRAILING|BOTH [c] FROM s): the one character c (a blank when omitted) off one
    // side or both.
    NodePtr trimFrom(const Expr& e, std::vector<NodePtr>& a) {
        const char* name = e.text == "LEADING" ? "LTRIM" : e.text == "TRAILING" ? "RTRIM" : "TRIM";
        NodePtr set =
            a.size() > 1 ? toText(std::move(a[1])) : make(Op::Text, OraType::Varchar2, " ");
        // Just a literal can be measured during binding; the length of a column or a parameter is
        // not known yet. An empty literal has already become a Null node and is not tested here.
        if (set->op == Op::Text && utf8Length(set->text) != 1)
            throw Error(30001, "trim set should have only one character" + at(e.offset));
        return make(Op::Function, OraType::Varchar2, name,
                    list(toText(std::move(a[0])), std::move(set)));
    }

    static std::size_t utf8Length(const std::string& s) {
        std::size_t n = 0;
        // Counts the bytes that start a character and skips the continuation bytes, whose top bits
        // are 10. The letter é is stored as C3 A9: C3 counts, A9 does not, so the length is 1.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    }

    // EXTRACT(YEAR|MONTH|DAY|HOUR|MINUTE|SECOND FROM d): a NUMBER. Oracle refuses the time fields
    // of a DATE (they belong to TIMESTAMP).
    NodePtr extract(const Expr& e, Scope& scope) {
        if (e.text == "HOUR" || e.text == "MINUTE" || e.text == "SECOND")
            throw Error(30076, "invalid extract field for extract source" + at(e.offset));
        NodePtr d = expr(*e.args[0], scope);
        // A number is refused as in Oracle. Text and values of unknown type are taken as dates and
        // converted.
        if (d->type == OraType::Number) throw inconsistent("DATE", d->type);
        return make(Op::Function, OraType::Number, "EXTRACT_" + e.text,
                    list(convert(std::move(d), OraType::Date)));
    }

    NodePtr aggregate(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        // Tells selectCore that the block it is binding is an aggregate. Subqueries keep their own
        // count, because selectCore saves and restores it around each block.
        ++aggregates_;
        arity(e, 1, 1);
        auto node = make(Op::Aggregate, OraType::Number, n);
        node->distinct = e.distinct;
        if (n == "COUNT") {
            // COUNT(*) is left without arguments, and this is how it is told from COUNT(x), which
            // skips nulls. The star must not reach expr, which refuses it.
            if (e.args[0]->kind != ExprKind::Star) node->args.push_back(expr(*e.args[0], scope));
            return node;
        }
        NodePtr a = expr(*e.args[0], scope);
        if (n == "MIN" || n == "MAX") {
            // The smallest or largest value is one of the values themselves, so MIN and MAX keep
            // the type of their argument: MAX of a DATE is a DATE. SUM and AVG convert theirs to a
            // number.
            node->type = a->type;
            node->args.push_back(std::move(a));
        } else {
            node->args.push_back(toNumber(std::move(a)));
        }
        return node;
    }

    NodePtr analytic(const Expr& e, Scope& scope) {
        const std::string& n = e.name.parts[0];
        // Of the analytic functions only the five aggregates are supported; ROW_NUMBER and RANK,
        // for example, end here with ORA-00904.
        if (!isAggregateName(n))
            throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
        const int saved = aggregates_;
        NodePtr o = aggregate(e, scope);
        aggregates_ = saved;  // an analytic function does not make its query an aggregate
        // The presence of a window marks the node as analytic. It also keeps clonable from copying
        // the node. The keys are bound in the scope of the same block as the argument.
        o->over = std::make_unique<Window>();
        for (const auto& p : e.over->partitionBy) o->over->partitionBy.push_back(expr(*p, scope));
        for (const auto& [key, desc] : e.over->orderBy)
            o->over->orderBy.emplace_back(expr(*key, scope), desc);
        return o;
    }

    // " at line L, column C" of a place in the statement.
    std::string at(std::size_t offset) const { return " at " + describePosition(sql_, offset); }

    // A view of the caller's text, used to turn offsets into positions for error messages. The
    // text has to outlive the Binder.
    std::string_view sql_;
    Catalog& catalog_;
    const PackageRegistry& packages_;
    const std::map<std::string, OraType>& paramTypes_;
    // Together with paramOrder_ this is the numbering of the unit being bound: one finds the slot
    // of a name, the other the name of a slot. Both are exchanged by unit and must change together
    // in slot.
    std::map<std::string, int> paramIndex_;
    std::vector<std::string> paramOrder_;
    // Not reset between the units of a block, so aliases stay unique over the whole statement and
    // not just within one step.
    std::set<std::string> usedAliases_;
    std::map<std::string, int> nextSuffix_;  // per wanted alias: the numbers already tried
    std::set<std::string> routinesUsed_;
    // A stack of the WITH tables visible at the moment. Each query pushes its own and cuts the
    // stack back to its earlier size at the end.
    std::vector<VisibleCommonTable> commonTables_;
    // Aggregates met so far in the block being bound. Only whether it is above zero matters in the
    // end.
    int aggregates_ = 0;
    bool inSelectList_ = false;  // ROWNUM is read there; in WHERE only as a limit on the rows
};

}  // namespace

// Creates a Binder for this one call, so no state passes from one statement to the next. Errors in
// names, types and argument counts leave as exceptions with the Oracle error number, and no partly
// bound statement is returned.
BoundStatement bindStatement(std::string_view sql, const Statement& statement, Catalog& catalog,
                             const PackageRegistry& packages,
                             const std::map<std::string, OraType>& paramTypes) {
    return Binder(sql, catalog, packages, paramTypes).run(statement);
}

}  // namespace db::sql
