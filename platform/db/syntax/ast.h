// The syntax tree of the Oracle dialect that the parser builds and the translator reads.
// Part of platform/db (DESIGN section 3).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db::sql {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

// A name as written: unquoted parts upper-cased, quoted parts as written.
struct Name {
    std::vector<std::string> parts;
    std::string dotted() const;
};

enum class ExprKind {
    Null,        // NULL
    Number,      // text: the literal
    String,      // text: the value ('' is NULL)
    Date,        // text: the value of a DATE 'YYYY-MM-DD' literal
    Param,       // text: the parameter's name
    Identifier,  // name: a column, a pseudo-column (USER, SYSDATE, ROWID) or a package function
    Star,        // name: qualifier of t.* (empty for *); only in select lists and COUNT(*)
    Unary,       // op: "-", "+", "NOT"; args[0]
    Binary,      // op: comparison (args[0], args[1]); "||", "AND", "OR" (args: the terms);
                 // arithmetic: one operator before each term after the first, all of + and
                 // -, or all of * and / ("+-" for a + b - c), read from left to right
    Call,        // name, args, distinct, over; text: TRIM's LEADING/TRAILING/BOTH, EXTRACT's field
    Case,        // args: [operand?] when/then pairs [else]; hasOperand, hasElse
    Between,     // args: value, low, high; negated
    InList,      // args: value, items...; negated
    InQuery,     // args: the value, or a row's values; query; negated
    Like,        // args: value, pattern, [escape]; negated
    IsNull,      // args[0]; negated
    Exists,      // query
    Subquery,    // query (a scalar subquery)
};

struct WindowSpec {
    std::vector<ExprPtr> partitionBy;
    std::vector<std::pair<ExprPtr, bool>> orderBy;  // expression, descending
};

struct Expr {
    ExprKind kind;
    std::size_t offset = 0;  // where it starts in the statement
    std::string text;        // literal text, parameter name, operator
    Name name;
    bool outerMarker = false;  // column(+)
    bool negated = false;
    bool distinct = false;
    bool hasOperand = false, hasElse = false;
    std::vector<ExprPtr> args;
    QueryPtr query;
    std::unique_ptr<WindowSpec> over;
    std::string sourceText;  // the expression as written, for default column names
    int height = 1;          // levels of the tree below and including this node, subqueries too
};

struct SelectItem {
    ExprPtr expr;
    std::optional<std::string> alias;  // folded unless quoted
};

enum class JoinKind { Comma, Inner, Left, Right, Full, Cross };

struct TableRef {
    Name table;         // for a table
    QueryPtr subquery;  // for an inline view
    std::string alias;  // folded; empty when none
    JoinKind join = JoinKind::Comma;
    ExprPtr on;
    std::size_t offset = 0;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

enum class SetOp { UnionAll, Union, Intersect, Minus };

struct CommonTable {
    std::string name;  // folded unless quoted
    QueryPtr query;
};

struct Query {
    std::vector<CommonTable> with;     // WITH name AS (query), ...: visible to the whole query
    std::vector<SelectCore> branches;  // one, or several joined by ops
    std::vector<SetOp> ops;            // ops[i] joins branches[i] and branches[i + 1]
    std::vector<OrderItem> orderBy;
    int height = 1;  // as Expr::height, over every expression and inline view of the query
};

enum class StmtKind {
    Select,
    Insert,
    Update,
    Delete,
    Block,
    Call,
    SetRole,
    Commit,
    Rollback,
    Null
};

struct Statement {
    StmtKind kind;
    std::size_t offset = 0;
    QueryPtr query;                    // Select; Insert ... SELECT
    Name table;                        // Insert, Update, Delete
    std::string alias;                 // Update, Delete
    std::vector<std::string> columns;  // Insert column list; Update targets
    std::vector<ExprPtr> values;       // Insert VALUES; Update values; Call arguments
    ExprPtr where;                     // Update, Delete
    Name routine;                      // Call
    std::string role, password;        // SetRole
    bool hasPassword = false;
    std::vector<std::unique_ptr<Statement>> body;  // Block
};

}  // namespace db::sql
