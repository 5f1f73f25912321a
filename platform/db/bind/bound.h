// The typed tree: a statement after binding. Every name is resolved (a column to its source, a
// function to the operation it performs, a package function to its routine), every node has its
// Oracle type, and every implicit Oracle conversion is a node of its own. Nothing here belongs
// to a backend: the semantic checks read this tree and each backend's emitter writes its SQL
// from it. Part of platform/db (DESIGN section 3).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/bind/catalog.h"
#include "platform/db/column.h"
#include "platform/db/syntax/ast.h"

namespace db::sql {

struct BoundQuery;
struct Node;
using NodePtr = std::unique_ptr<Node>;

enum class Op {
    Null,       // NULL, or the empty string
    Number,     // text: the literal as written (finite, in NUMBER's range)
    Text,       // text: the value (never empty)
    Date,       // text: canonical YYYY-MM-DD HH:MM:SS
    Param,      // slot: the parameter's place in its unit (1-based); text: its folded name
    Sysdate,    // slot: the statement's clock, bound once per execution like a parameter
    User,       // the session's user
    Column,     // source, text: column name; depth: query blocks out (0: this block)
    RowId,      // source; depth
    RowNum,     // ROWNUM in a select list: the row's number before ORDER BY
    Convert,    // args[0] brought to `type` (text to NUMBER, NUMBER or DATE to text, text to DATE)
    Negate,     // -args[0]
    Not,        // NOT args[0]
    And,        // args[0] AND args[1] ...
    Or,         // args[0] OR args[1] ...
    Compare,    // text: = <> < <= > >=; both sides of one type
    Matches,    // DECODE's match: equal, or both null
    Arith,      // text: the operator before each arg after the first, all of + and -, or all
                // of * and / ("+-" for a + b - c), applied from left to right; NUMBER args;
                // unknown type when an operand's is (then null)
    DateAdd,    // args: date, days
    DateDiff,   // args: date, date; days between
    Concat,     // args: the parts, each VARCHAR2, NUMBER or unknown (NULL as empty)
    Case,       // args: when/then pairs, then the else when hasElse
    IsNull,     // negated
    Between,    // args: value, low, high; negated
    InList,     // args: value, items...; negated
    InQuery,    // args: the value, or a row's values (one per column); query; negated
    Like,       // args: value, pattern, [escape]; negated
    Exists,     // query
    Subquery,   // query: a scalar subquery (null without a row, ORA-01427 with more)
    Function,   // text: the operation (a row of bind/function_table.h); args
    Aggregate,  // text: COUNT SUM MIN MAX AVG; distinct; no args for COUNT(*); over when analytic
    PackageCall,  // text: the routine's dotted name
};

struct Window {
    std::vector<NodePtr> partitionBy;
    std::vector<std::pair<NodePtr, bool>> orderBy;  // expression, descending
};

struct Node {
    Op op = Op::Null;
    OraType type = OraType::Unknown;
    std::string text;
    std::vector<NodePtr> args;
    std::unique_ptr<BoundQuery> query;
    std::unique_ptr<Window> over;
    int slot = 0;
    std::string qualifier;       // Column, RowId: the alias of the source
    int source = -1;             // Column, RowId: the source's index in its block
    int depth = 0;               // Column, RowId: 0 for this block, 1 for the enclosing one, ...
    std::size_t charLength = 0;  // Column: n for CHAR(n) values (CatalogColumn::charLength)
    bool negated = false, distinct = false, hasElse = false;
    bool condition() const;  // true for the nodes that are conditions (comparisons, AND, ...)
};

// Two expressions compute the same thing: one shape, the same names, literals and operators.
// Subqueries and analytic functions are never the same as another expression.
bool sameShape(const Node& a, const Node& b);

// A table, DUAL or an inline view of a query block.
struct BoundSource {
    enum class Kind { Table, Dual, View, Common };  // Common: a WITH table, by its alias
    Kind kind = Kind::Table;
    std::string key;         // the name it is referenced by: alias, else the table's last name part
    std::string schemaKey;   // a table named schema.table without alias: schema.table.column too
    std::string alias;       // unique in the statement
    std::string storedName;  // Table: the stored table's name
    std::unique_ptr<BoundQuery> view;
    std::vector<CatalogColumn> columns;
    JoinKind join = JoinKind::Comma;  // as written; ANSI joins keep it
    NodePtr on;                       // ANSI ON, or the (+) conditions of an outer-joined source
    int partner = -1;  // (+): -1 not outer-joined, the preserved partner, or -2 for constants only
};

struct BoundItem {
    NodePtr expr;
    std::string name;
};

struct BoundSelect {
    bool distinct = false;
    std::vector<BoundItem> items;
    std::vector<BoundSource> sources;  // in FROM order
    std::vector<int> joinOrder;        // sources in the order they are joined
    bool ansi = false;                 // ANSI joins as written
    std::vector<NodePtr> where;        // the conjuncts left in WHERE
    std::vector<NodePtr> groupBy;
    NodePtr having;
    bool aggregate = false;             // GROUP BY or an aggregate function: one row per group
    std::optional<long long> rowLimit;  // WHERE ROWNUM <= n: the first n rows
};

struct BoundOrder {
    NodePtr expr;        // an expression of the block, or
    int position = 0;    // a select-list position (1-based), or
    std::string column;  // an output column's name
    bool descending = false;
    bool nullsFirst = false;
};

struct BoundCommonTable {
    std::string alias;  // unique in the statement
    std::unique_ptr<BoundQuery> query;
};

struct BoundQuery {
    std::vector<BoundCommonTable> with;
    std::vector<BoundSelect> branches;
    std::vector<SetOp> ops;  // ops[i] joins branches[i] and branches[i + 1]
    std::vector<BoundOrder> orderBy;
    std::vector<Column> columns;
};

// One statement the backend runs: a query, a DML statement, or the arguments of a call.
struct BoundUnit {
    StmtKind kind = StmtKind::Select;
    std::unique_ptr<BoundQuery> query;  // Select; Insert ... SELECT
    std::string table, alias;           // Insert, Update, Delete: the stored table and its alias
    std::vector<std::string> columns;   // Insert, Update: target columns
    std::vector<NodePtr> values;        // Insert VALUES, Update values, Call arguments
    std::vector<NodePtr> where;         // Update, Delete: conjuncts
    std::vector<std::string> params;    // slot i+1 binds params[i] (kSysdateSlot: the clock)
    std::string routine;                // Call: dotted name
};

struct BoundStatement {
    StmtKind kind = StmtKind::Select;
    BoundUnit main;                // Select, Insert, Update, Delete
    std::vector<BoundUnit> steps;  // Block and Call: DML steps and calls in order
    std::string role, password;    // SetRole
    bool hasPassword = false;
    std::vector<std::string> routinesUsed;  // package functions called, dotted upper case
};

}  // namespace db::sql
