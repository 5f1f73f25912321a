// The binder's one class, whose members are defined by concern across the files of bind/:
//   bind_statement.cpp   statements: SELECT, DML, calls and blocks, each unit's parameters
//   bind_relation.cpp    FROM: tables, inline views, common tables, (+) joins, name resolution
//   bind_query.cpp       query blocks: select lists, WHERE, GROUP BY, ORDER BY, set operators
//   bind_expression.cpp  expressions, predicates and Oracle's implicit conversions
//   bind_function.cpp    calls: Oracle functions, aggregates, analytic and package functions
// Private to those files; the binder's interface is bind/binder.h. Part of platform/db (DESIGN
// section 3).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/bind/bound.h"
#include "platform/db/bind/catalog.h"
#include "platform/db/bind/function_table.h"
#include "platform/db/bind/typing.h"
#include "platform/db/error.h"
#include "platform/db/packages.h"
#include "platform/db/rewrite/outer_join.h"
#include "platform/db/syntax/ast.h"

namespace db::sql::binding {

inline NodePtr make(Op op, OraType type, std::string text = {}) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->type = type;
    n->text = std::move(text);
    return n;
}

inline NodePtr make(Op op, OraType type, std::string text, std::vector<NodePtr> args) {
    auto n = make(op, type, std::move(text));
    n->args = std::move(args);
    return n;
}

template <typename... A>
std::vector<NodePtr> list(A&&... a) {
    std::vector<NodePtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return v;
}

// ORA-00932 for a value of type `got` where `expected` is wanted.
Error inconsistent(const char* expected, OraType got);

// How the typing rules see a node.
Typed typed(const Node& n);

// Oracle's implicit conversions as nodes (none where the type already agrees); ORA-00932 where
// Oracle has none.
NodePtr toNumber(NodePtr n);
NodePtr toText(NodePtr n);
NodePtr convert(NodePtr n, OraType to);
// The characters of UTF-8 text.
std::size_t characters(std::string_view text);

struct Scope {
    BoundSelect* block = nullptr;  // null for a scope without sources (call arguments)
    Scope* parent = nullptr;
};

struct Resolved {
    const BoundSource* source = nullptr;
    int sourceIndex = -1;
    int column = -1;  // -1 for ROWID
    int depth = 0;
};

class Binder {
  public:
    Binder(std::string_view sql, Catalog& catalog, const PackageRegistry& packages,
           const std::map<std::string, OraType>& paramTypes)
        : sql_(sql), catalog_(catalog), packages_(packages), paramTypes_(paramTypes) {}

    BoundStatement run(const Statement& st);

  private:
    struct VisibleCommonTable {
        std::string name, alias;
        std::vector<CatalogColumn> columns;
    };

    // Statements and their units (bind_statement.cpp)
    template <typename F>
    BoundUnit unit(F&& body);
    int slot(const std::string& key);
    BoundUnit callStep(const Statement& st);
    void checkArgumentCount(const Routine& r, int n);
    BoundUnit dml(const Statement& st);
    void insert(const Statement& st, const BoundSource& s, Scope& scope, BoundUnit& u);
    static void countCheck(std::size_t given, std::size_t wanted);
    const CatalogColumn& columnOf(const BoundSource& s, const std::string& name);

    // Sources, joins and name resolution (bind_relation.cpp)
    std::string uniqueAlias(const std::string& wanted);
    static std::string joinParts(const Name& n);
    BoundSource tableSource(const Name& table, const std::string& alias, std::size_t offset);
    BoundSource viewSource(const TableRef& ref, Scope* parent);
    static void splitAnd(const Expr& e, std::vector<const Expr*>& out);
    JoinPlan planJoins(const SelectCore& core, Scope& scope,
                       const std::vector<const Expr*>& conjuncts);
    void collectRefs(const Expr& e, Scope& scope, ConjunctRefs& refs, bool underOrOrIn);
    std::optional<Resolved> resolveColumn(const Name& n, Scope& scope, bool reportAmbiguity);
    static NodePtr columnNode(const BoundSource& s, int index, const CatalogColumn& col, int depth);
    // The columns of a view or WITH table as its sources' columns.
    static std::vector<CatalogColumn> columnsOf(const BoundQuery& q);

    // Queries and their blocks (bind_query.cpp)
    std::unique_ptr<BoundQuery> query(const Query& q, Scope* parent);
    void unifyBranch(std::vector<Column>& columns, const std::vector<Column>& branch);
    BoundOrder orderItem(const OrderItem& item, const std::vector<Column>& columns, Scope* scope);
    static bool outputColumn(const std::vector<Column>& columns, const std::string& name);
    void selectCore(const SelectCore& core, Scope& scope, std::vector<Column>& columns);
    bool rowNumLimit(const Expr& c, BoundSelect& block);
    void selectItem(const SelectItem& item, Scope& scope, std::vector<Column>& columns);

    // Expressions and predicates (bind_expression.cpp)
    NodePtr condition(const Expr& e, Scope& scope);
    NodePtr expr(const Expr& e, Scope& scope);
    NodePtr numberLiteral(const Expr& e);
    NodePtr dateLiteral(const Expr& e);
    NodePtr param(const std::string& name);
    NodePtr identifier(const Expr& e, Scope& scope);
    NodePtr unary(const Expr& e, Scope& scope);
    NodePtr binary(const Expr& e, Scope& scope);
    Error rowNumUnsupported(const Expr& e);
    NodePtr concat(const Expr& e, Scope& scope);
    NodePtr arithmetic(char op, NodePtr a, NodePtr b);
    NodePtr compare(const std::string& op, NodePtr a, NodePtr b);
    static void padBlanks(NodePtr& a, NodePtr& b);
    static bool padToColumn(std::string& literal, std::size_t charLength);
    static void dropTrailingBlanks(std::string& text);
    NodePtr between(const Expr& e, Scope& scope);
    NodePtr inList(const Expr& e, Scope& scope);
    NodePtr inQuery(const Expr& e, Scope& scope);
    static void convertColumn(BoundQuery& q, std::size_t i, OraType to);
    NodePtr like(const Expr& e, Scope& scope);
    NodePtr scalarSubquery(const Expr& e, Scope& scope);
    NodePtr caseExpr(const Expr& e, Scope& scope);
    static void checkBranch(OraType& common, const Node& branch);
    NodePtr operandCopy(const Expr& source, const Node& bound, Scope& scope);
    static bool clonable(const Node& n);
    NodePtr cloneOperand(const Node& n);
    std::string at(std::size_t offset) const;

    // Calls (bind_function.cpp)
    NodePtr decode(const Expr& e, Scope& scope);
    void arity(const Expr& e, std::size_t lo, std::size_t hi);
    std::vector<NodePtr> arguments(const Expr& e, Scope& scope);
    NodePtr call(const Expr& e, Scope& scope);
    NodePtr packageCall(const Routine& r, const std::vector<ExprPtr>& args, Scope& scope);
    NodePtr scalarFunction(const Expr& e, Scope& scope);
    static const OracleFunction& tableFunction(std::string_view name);
    static const OracleFunction& ruleFunction(std::string_view oracleName, OraType first);
    static NodePtr functionNode(const OracleFunction& f, std::vector<NodePtr> args);
    static NodePtr functionCall(const OracleFunction& f, std::vector<NodePtr> args);
    NodePtr trimFrom(const Expr& e, std::vector<NodePtr>& a);
    static std::size_t utf8Length(const std::string& s);
    NodePtr extract(const Expr& e, Scope& scope);
    NodePtr aggregate(const Expr& e, Scope& scope);
    NodePtr analytic(const Expr& e, Scope& scope);

    std::string_view sql_;
    Catalog& catalog_;
    const PackageRegistry& packages_;
    const std::map<std::string, OraType>& paramTypes_;
    std::map<std::string, int> paramIndex_;
    std::vector<std::string> paramOrder_;
    std::set<std::string> usedAliases_;
    std::map<std::string, int> nextSuffix_;  // per wanted alias: the numbers already tried
    std::set<std::string> routinesUsed_;
    std::vector<VisibleCommonTable> commonTables_;
    int aggregates_ = 0;
    bool inSelectList_ = false;  // ROWNUM is read there; in WHERE only as a limit on the rows
};

}  // namespace db::sql::binding
