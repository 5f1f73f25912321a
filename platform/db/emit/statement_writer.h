// The walk both emitters share: the clauses of a statement (units, WITH, set operators, SELECT
// lists, FROM with its joins, WHERE, GROUP BY/HAVING, ORDER BY, row limits, subqueries) and the
// expressions whose form every backend writes alike. What a backend writes its own way (names of
// tables and columns, DUAL, joins of the (+) plan, compounds, limited rows, parameters, literals,
// conversions, functions, aggregates) it supplies by overriding the hooks below. Part of
// platform/db (DESIGN section 3): sqlite/emitter.cpp and postgres/emitter.cpp derive from it.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/db/bind/bound.h"
#include "platform/db/bind/function_table.h"
#include "platform/db/translation.h"

namespace db::sql {

class StatementWriter {
  public:
    virtual ~StatementWriter() = default;

    Translation run(const BoundStatement& statement);

  protected:
    // --- what each backend writes its own way -------------------------------------------------

    // Called before a unit is written, with the Compiled it fills.
    virtual void beginUnit(const BoundUnit& unit, Compiled& compiled) = 0;
    // A stored table by its stored name ("morva_pcp.pallet").
    virtual std::string tableName(const std::string& stored) const = 0;
    // A stored table as a source of FROM, without its alias; by default its name.
    virtual void storedSource(const std::string& stored, std::string& out) {
        out += tableName(stored);
    }
    // A column: `stored` when it is a stored table's column (a DML target, or a column of a
    // FROM source that is a table), else a view's, WITH table's or DUAL's as the writer named it.
    // Written at the end of `out`.
    virtual void columnName(const std::string& name, bool stored, std::string& out) const = 0;
    // DUAL as a derived table (without its alias).
    virtual const char* dual() const = 0;
    // What joins two sources of a comma join planned for (+) joins.
    virtual const char* crossJoin() const = 0;
    // The branches of a query joined by their set operators (ops[i] joins terms[i] and [i + 1]).
    virtual std::string compound(std::vector<std::string> terms, const std::vector<SetOp>& ops) = 0;
    // A branch of a compound that has a row limit of its own.
    virtual std::string limitedBranch(const std::string& select) = 0;
    // Rows limited first and then sorted (Oracle numbers the rows, stops, then sorts): `inner`
    // selects the limited rows with their columns "#c1"... and sort keys "#key1"...; `outer` is
    // the select list over them ("SELECT "#c1" AS NAME, ..."), `orderBy` sorts them.
    virtual std::string limitedThenOrdered(const std::string& with, const std::string& inner,
                                           const std::string& outer,
                                           const std::string& orderBy) = 0;
    // Conditions joined by `separator` (" AND " or " OR ") as one parenthesised condition.
    virtual std::string logical(std::vector<std::string> parts, const char* separator) = 0;
    // An expression whose order matters (sort keys, select-list items, ordering comparisons,
    // MIN/MAX, GREATEST and LEAST), written as `sql`: by default `sql` itself.
    virtual std::string sorted(const Node& n, std::string sql) const {
        (void)n;
        return sql;
    }
    // The escape clause of a LIKE that names none (Oracle's LIKE then has no escape character).
    virtual const char* defaultLikeEscape() const { return ""; }
    // The nodes each backend writes its own way: Null, Date, Param, Sysdate, User, RowId,
    // Convert, Matches, Arith, DateAdd, DateDiff, Concat, Subquery, Function, Aggregate,
    // PackageCall.
    virtual void backendExpr(const Node& n, std::string& out) = 0;

    // --- the shared walk, for the hooks' use ---------------------------------------------------
    // One statement the backend runs; a backend may write some of its own way.
    virtual Compiled unit(const BoundUnit& u);
    std::string query(const BoundQuery& q);
    std::string select(const BoundSelect& block);
    // FROM, WHERE, GROUP BY, HAVING and LIMIT of a block, in its scope.
    void tail(const BoundSelect& block, std::string& out);
    // An expression of `block`, written in its scope.
    std::string inScope(const BoundSelect& block, const Node& n);

    void expr(const Node& n, std::string& out);
    std::string expr(const Node& n);
    std::vector<std::string> emitted(const std::vector<NodePtr>& nodes);
    // The arguments from `from` on, separated by commas.
    void args(const Node& n, std::string& out, std::size_t from = 0);
    // name(args...)
    void call(const char* name, const Node& n, std::string& out);
    // The node's function call in a backend's form (bind/function_table.h).
    std::string functionCall(const BackendForm& form, const Node& n);
    // The form with these arguments written; `sorted`, the same as they sort, for a form with %s*;
    // `distinct` and `over` for %d and %o. ORA-00600 for a form that names an argument not given.
    static std::string formText(const BackendForm& form, std::span<const std::string> args,
                                std::span<const std::string> sorted = {},
                                std::string_view distinct = {}, std::string_view over = {});
    // An expression whose order matters, at the end of `out` (see sorted).
    void sortable(const Node& n, std::string& out);
    // " OVER (PARTITION BY ... ORDER BY ...)" of an analytic function.
    void window(const Window& over, std::string& out);

    // SQLite takes at most 127 arguments in a call, and its parser nests only a few dozen
    // parentheses or calls; its expression trees, at most 1000 levels; the server's analysis of
    // a statement recurses once per operator of a chain. A list of any length is written in
    // groups of kGroup parts, the groups in groups again, so that it nests only a few levels:
    // `group(parts, from, to)` writes parts [from, to) as one.
    static constexpr std::size_t kGroup = 100;
    template <typename Group>
    static std::vector<std::string> grouped(std::vector<std::string> parts, Group&& group) {
        while (parts.size() > kGroup) {
            std::vector<std::string> groups;
            for (std::size_t i = 0; i < parts.size(); i += kGroup)
                groups.push_back(group(parts, i, std::min(parts.size(), i + kGroup)));
            parts = std::move(groups);
        }
        return parts;
    }
    // Writes parts [from, to) of a chain as one, `ops` holding the operator before each part
    // after the first.
    using ChainGroup =
        std::function<std::string(const std::string& ops, const std::vector<std::string>& parts,
                                  std::size_t from, std::size_t to)>;
    // An arithmetic chain (n.text holds the operator before each term after the first), applied
    // from left to right, in groups: a group stands for its result, so after a '-' (or '/') its
    // operators are inverted, as a - (b + c) is a - b - c. Both backends group alike, so both
    // compute the same association.
    std::string groupedChain(const Node& n, const ChainGroup& write);

    static std::string direction(bool descending, bool nullsFirst);
    // `name` in double quotes at the end of `out`, an inner quote doubled.
    static void appendIdent(std::string& out, const std::string& name);
    static std::string joined(const std::vector<std::string>& parts, std::size_t from,
                              std::size_t to, const char* separator);
    static const char* setOperator(SetOp op);

  private:
    std::string insert(const BoundUnit& u);
    std::string where(const std::vector<NodePtr>& conjuncts);
    std::string limitedThenOrdered(const BoundSelect& block, const BoundQuery& q,
                                   const std::string& with);
    void source(const BoundSource& s, std::string& out);
    // WHERE ROWNUM limits a block that groups or takes DISTINCT rows: the rows are limited first.
    static bool limitsBeforeGrouping(const BoundSelect& block);
    void limitedRows(const BoundSelect& block, std::string& out);
    void from(const BoundSelect& block, std::string& out);
    void column(const Node& n, std::string& out);
    std::string chain(const Node& n);

    std::vector<const BoundSelect*> scopes_;  // the blocks being written, innermost last
    // Blocks whose columns are read from their limited rows (limitedRows) while they are written.
    std::set<const BoundSelect*> throughRows_;
};

}  // namespace db::sql
