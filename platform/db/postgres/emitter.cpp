// The PostgreSQL emitter. Comparisons and joins of one type keep PostgreSQL's own operators, so
// indexes stay usable; Oracle operations PostgreSQL lacks call the functions of schema "ora"
// (postgres/oracle_functions.cpp), and Oracle's functions are written in the server's forms of
// the table of Oracle functions (bind/function_table.h). In PostgreSQL's terms:
// - parameters are typed slots ($1::numeric, $2::text, ...) numbered in the order they appear;
//   one whose value is null and type unknown is written as NULL;
// - text compares and sorts in byte order (COLLATE "C") wherever the order matters; the empty
//   text a function can give back (substr, replace, trim, ||, ...) is NULL;
// - arithmetic is numeric, checked against NUMBER's range;
// - comma-joined tables are CROSS JOINs, so that a later (+) join may name any of them; set
//   operators of mixed kinds are bracketed, as Oracle applies them left to right;
// - a scalar subquery needs nothing: the server fails with more than one row (ORA-01427);
// - on a server that takes no writes, a table the session holds itself is read from the arrays
//   of its slots, and a change to it is a query of its rows after the change
//   (postgres/held_tables.h).
// The walk over the clauses is emit/statement_writer.cpp's; this file writes what is PostgreSQL's.
#include "platform/db/postgres/emitter.h"

#include <algorithm>
#include <map>

#include "platform/db/bind/function_table.h"
#include "platform/db/emit/statement_writer.h"
#include "platform/db/error.h"
#include "platform/db/postgres/held_tables.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::sql {

namespace {

const char* typeName(OraType t) {
    switch (t) {
        case OraType::Number:
            return "numeric";
        case OraType::Varchar2:
            return "text";
        case OraType::Date:
            return "timestamp(0)";
        case OraType::Blob:
            return "bytea";
        default:
            return "text";
    }
}

class PostgresWriter final : public StatementWriter {
  public:
    explicit PostgresWriter(const postgres::HeldTables* held) : held_(held) {}

  protected:
    using HeldTable = postgres::HeldTables::Table;

    void beginUnit(const BoundUnit&, Compiled& c) override {
        slots_.clear();
        heldSlots_.clear();
        compiled_ = &c;
    }

    Compiled unit(const BoundUnit& u) override {
        const bool changes =
            u.kind == StmtKind::Insert || u.kind == StmtKind::Update || u.kind == StmtKind::Delete;
        if (const HeldTable* t = changes ? heldTable(u.table) : nullptr) return heldChange(u, *t);
        return StatementWriter::unit(u);
    }

    void storedSource(const std::string& stored, std::string& out) override {
        if (const HeldTable* t = heldTable(stored))
            out += heldRows(*t);
        else
            out += tableName(stored);
    }

    // "morva_pcp.pallet" as "morva_pcp"."pallet".
    std::string tableName(const std::string& stored) const override {
        return quoteQualified(stored);
    }

    // The server folded the names of the stored tables' columns to lower case.
    void columnName(const std::string& name, bool stored, std::string& out) const override {
        appendIdent(out, stored ? lowerAscii(name) : name);
    }

    const char* dual() const override { return "(SELECT 'X'::text AS \"DUMMY\")"; }

    const char* crossJoin() const override { return " CROSS JOIN "; }

    std::string limitedBranch(const std::string& select) override { return "(" + select + ")"; }

    std::string limitedThenOrdered(const std::string& with, const std::string& inner,
                                   const std::string& outer, const std::string& orderBy) override {
        return with + outer + " FROM (" + inner + ") AS \"#limited\"" + orderBy;
    }

    // Mixed set operators bracketed, so that they apply from left to right. One operator
    // throughout (but MINUS) is associative: many terms are grouped, each group a derived table
    // the planner keeps apart (OFFSET 0), as the server's analysis recurses once per term and its
    // planner, flattening the terms of UNION ALL into one list, takes memory that grows with the
    // square of their number (about 2.6 GB for 4,000 terms; 0.7 GB for 20,000 in groups of 20).
    static constexpr std::size_t kCompoundTerms = 20;

    std::string compound(std::vector<std::string> terms, const std::vector<SetOp>& ops) override {
        const bool uniform =
            std::all_of(ops.begin(), ops.end(), [&](SetOp op) { return op == ops.front(); });
        if (terms.size() > kCompoundTerms && uniform && ops.front() != SetOp::Minus) {
            const char* op = setOperator(ops.front());
            while (terms.size() > kCompoundTerms) {
                std::vector<std::string> groups;
                for (std::size_t i = 0; i < terms.size(); i += kCompoundTerms)
                    groups.push_back(
                        "(SELECT * FROM (" +
                        joined(terms, i, std::min(terms.size(), i + kCompoundTerms), op) +
                        ") AS \"#terms\" OFFSET 0)");
                terms = std::move(groups);
            }
            return joined(terms, 0, terms.size(), op);
        }
        std::string sql = std::move(terms.front());
        for (std::size_t i = 1; i < terms.size(); ++i)
            sql = (uniform ? sql : "(" + sql + ")") + setOperator(ops[i - 1]) +
                  (uniform ? terms[i] : "(" + terms[i] + ")");
        return sql;
    }

    // Written flat, without a parenthesis per term.
    std::string logical(std::vector<std::string> parts, const char* separator) override {
        return "(" + joined(parts, 0, parts.size(), separator) + ")";
    }

    // Select-list items (so that ORDER BY a position or an output name sorts as Oracle does),
    // sort keys and ordering comparisons: text in byte order.
    std::string sorted(const Node& n, std::string sql) const override {
        return collated(n, std::move(sql));
    }

    // Oracle's LIKE has no escape character unless one is named.
    const char* defaultLikeEscape() const override { return " ESCAPE ''"; }

    static std::string collated(const Node& n, const std::string& sql) {
        if (n.type != OraType::Varchar2 || n.op == Op::Null) return sql;
        return "(" + sql + ") COLLATE \"C\"";
    }

    std::string ordered(const Node& n) { return collated(n, expr(n)); }

    std::string args(const Node& n) {
        std::string sql;
        StatementWriter::args(n, sql);
        return sql;
    }

    // The slot of a parameter in this unit's statement: the first use numbers it.
    std::string slot(const Node& n) {
        const int next = static_cast<int>(compiled_->params.size()) + 1;
        auto [it, added] = slots_.emplace(n.slot, next);
        if (added) compiled_->params.push_back(n.op == Op::Sysdate ? kSysdateSlot : n.text);
        return "$" + std::to_string(it->second) + "::" + typeName(n.type);
    }

    // --- tables the session holds itself ----------------------------------------------------

    const HeldTable* heldTable(const std::string& stored) const {
        return held_ ? held_->find(stored) : nullptr;
    }

    // The table's rows: its columns' arrays, each bound to a slot of its own, side by side.
    std::string heldRows(const HeldTable& t) {
        std::string arrays, names, items;
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const auto& c = t.columns[i];
            const std::string slotName = postgres::HeldTables::slotName(t.name, i);
            auto [it, added] =
                heldSlots_.emplace(slotName, static_cast<int>(compiled_->params.size()) + 1);
            if (added) compiled_->params.push_back(slotName);
            const char* comma = i ? ", " : "";
            arrays += comma + ("$" + std::to_string(it->second) + "::" + c.type + "[]");
            names += comma + quoteIdent(c.name);
            items += comma + quoteIdent(c.name);
            if (!c.collation.empty())
                items += " COLLATE " + c.collation + " AS " + quoteIdent(c.name);
        }
        return "(SELECT " + items + " FROM unnest(" + arrays + ") AS \"#held\"(" + names + "))";
    }

    // Where `column` is among the unit's target columns, or -1.
    static int targetOf(const BoundUnit& u, const std::string& column) {
        for (std::size_t i = 0; i < u.columns.size(); ++i)
            if (lowerAscii(u.columns[i]) == column) return static_cast<int>(i);
        return -1;
    }

    // A change of a held table as the query of its result (postgres/held_tables.h): the table's
    // columns, "#changed" (the change reached the row), then, unless it deletes, whether the row
    // keeps each NOT NULL column and each CHECK constraint. An insert gives the rows it adds;
    // an update or a delete gives every row.
    Compiled heldChange(const BoundUnit& u, const HeldTable& t) {
        Compiled c;
        beginUnit(u, c);
        c.heldTable = t.name;
        c.heldChange = u.kind;
        const std::string alias = quoteIdent(u.alias);
        const std::string reached =
            u.where.empty() ? "true" : "(" + logical(emitted(u.where), " AND ") + ") IS TRUE";
        std::string core = "SELECT ";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const auto& col = t.columns[i];
            const int target = targetOf(u, col.name);
            const std::string old = alias + "." + quoteIdent(col.name);
            std::string value;
            if (u.kind == StmtKind::Insert && target < 0)
                value = "NULL::" + col.type;
            else if (u.kind == StmtKind::Insert && u.query)
                value =
                    "(\"#new\"." + quoteIdent("#" + std::to_string(target + 1)) + ")::" + col.type;
            else if (u.kind == StmtKind::Insert)
                value = "(" + expr(*u.values[target]) + ")::" + col.type;
            else if (u.kind == StmtKind::Update && target >= 0)
                value = "CASE WHEN " + reached + " THEN (" + expr(*u.values[target]) +
                        ")::" + col.type + " ELSE " + old + " END";
            else
                value = old;
            core += (i ? ", " : "") + value + " AS " + quoteIdent(col.name);
        }
        if (u.kind != StmtKind::Insert) {
            core += ", " + reached + " AS \"#changed\" FROM " + heldRows(t) + " AS " + alias;
        } else if (u.query) {
            std::string names;
            for (std::size_t i = 0; i < u.columns.size(); ++i)
                names += (i ? ", " : "") + quoteIdent("#" + std::to_string(i + 1));
            core +=
                ", true AS \"#changed\" FROM (" + query(*u.query) + ") AS \"#new\"(" + names + ")";
        } else {
            core += ", true AS \"#changed\"";
        }
        c.sql = "SELECT \"#change\".*";
        if (u.kind != StmtKind::Delete) {
            for (const auto& col : t.columns)
                if (col.notNull)
                    c.sql += ", (\"#change\"." + quoteIdent(col.name) + " IS NOT NULL)";
            for (const auto& check : t.checks)
                c.sql += ", ((" + check.condition + ") IS NOT FALSE)";
        }
        c.sql += " FROM (" + core + ") AS \"#change\"";
        return c;
    }

    void backendExpr(const Node& n, std::string& out) override { out += written(n); }

    std::string written(const Node& n) {
        switch (n.op) {
            case Op::Null:
                return n.type == OraType::Unknown ? "NULL"
                                                  : std::string("NULL::") + typeName(n.type);
            case Op::Date:
                return quoteText(n.text) + "::timestamp(0)";
            case Op::Param:
                if (n.type == OraType::Unknown) {
                    compiled_->nullParams.push_back(n.text);
                    return "NULL";
                }
                return slot(n);
            case Op::Sysdate:
                return slot(n);
            case Op::User:
                return "upper(session_user)";
            case Op::RowId:
                return "(" + quoteIdent(n.qualifier) + ".ctid)::text";
            case Op::Convert:
                return convert(n);
            case Op::Matches:
                return "((" + expr(*n.args[0]) + ") IS NOT DISTINCT FROM (" + expr(*n.args[1]) +
                       "))";
            case Op::Arith:
                // a + b - c ... from left to right in numeric, in groups as the file computes
                // them (the server's analysis recurses once per operator), checked against
                // NUMBER's range and digits once; a quotient to 44 decimals (the scale of its
                // dividend), rounded to NUMBER's 40 significant digits by the check.
                return "ora.chk(" +
                       groupedChain(
                           n,
                           [](const std::string& ops, const std::vector<std::string>& parts,
                              std::size_t from, std::size_t to) {
                               const bool divides = ops.find('/') != std::string::npos;
                               std::string sql = "((" + parts[from] + ")::numeric" +
                                                 (divides ? "(1000, 44)" : "");
                               for (std::size_t k = from + 1; k < to; ++k)
                                   sql += std::string(" ") + ops[k - from - 1] + " " + parts[k];
                               return sql + ")";
                           }) +
                       ")";
            case Op::DateAdd: {
                // The date plus each of its numbers in turn.
                std::string sql = expr(*n.args[0]);
                for (std::size_t i = 1; i < n.args.size(); ++i)
                    sql = "ora.date_add(" + sql + ", " + expr(*n.args[i]) + ")";
                return sql;
            }
            case Op::DateDiff:
                return "ora.date_diff(" + args(n) + ")";
            case Op::Concat:
                return concat(n);
            case Op::Subquery:
                return "(" + query(*n.query) + ")";
            case Op::Function:
            case Op::Aggregate:
                return function(n);
            case Op::PackageCall:
                return postgres::serverFunctionName(n.text) + "(" + args(n) + ")";
            default:
                throw Error(600, "internal error code, arguments: [emit], [unknown node]");
        }
    }

    // A part of || or CONCAT as text: numbers in TO_CHAR's default form.
    std::string text(const Node& n) {
        if (n.type == OraType::Number) return "ora.num_txt(" + expr(n) + ")";
        if (n.type == OraType::Date) return "to_char(" + expr(n) + ", 'DD/MM/YYYY')";
        return expr(n);
    }

    // || with NULL as the empty text; no part at all gives NULL. PostgreSQL's concat takes at
    // most 100 arguments: longer chains are nested.
    std::string concat(const Node& n) {
        static constexpr std::size_t kArguments = 90;
        std::vector<std::string> parts;
        for (const auto& a : n.args) parts.push_back(text(*a));
        while (parts.size() > kArguments) {
            std::vector<std::string> grouped;
            for (std::size_t i = 0; i < parts.size(); i += kArguments)
                grouped.push_back("concat(" +
                                  joined(parts, i, std::min(parts.size(), i + kArguments), ", ") +
                                  ")");
            parts = std::move(grouped);
        }
        return "nullif(concat(" + joined(parts, 0, parts.size(), ", ") + "), '')";
    }

    // An operand of unknown type is a NULL (a NULL, or a routine of one) whatever type the
    // server gives it: it becomes a NULL of the wanted type, with no cast the server refuses
    // (numeric to timestamp).
    std::string nullOf(const Node& from, const char* type) {
        return "(CASE WHEN (" + expr(from) + ") IS NULL THEN NULL END)::" + type;
    }

    std::string convert(const Node& n) {
        const Node& from = *n.args[0];
        const bool unknown = from.type == OraType::Unknown;
        switch (n.type) {
            case OraType::Number:
                if (unknown) return nullOf(from, "numeric");
                return from.type == OraType::Varchar2 ? "ora.to_num(" + expr(from) + ")"
                                                      : expr(from);
            case OraType::Varchar2:
                if (unknown) return nullOf(from, "text");
                return text(from);
            case OraType::Date:
                if (unknown) return nullOf(from, "timestamp(0)");
                return from.type == OraType::Varchar2
                           ? "ora.to_date(" + expr(from) + ", 'DD/MM/YYYY')"
                           : expr(from);
            default:
                return expr(from);
        }
    }

    std::string function(const Node& n) {
        const OracleFunction* f = findOracleFunction(n.text);
        if (!f) throw Error(600, "internal error code, arguments: [emit], [" + n.text + "]");
        return functionCall(f->postgres, n);
    }

    const postgres::HeldTables* held_;
    std::map<int, int> slots_;              // the binder's slot to this statement's
    std::map<std::string, int> heldSlots_;  // a held table's column to its slot
    Compiled* compiled_ = nullptr;
};

}  // namespace

Translation emitPostgres(const BoundStatement& statement, const postgres::HeldTables* held) {
    return PostgresWriter(held).run(statement);
}

}  // namespace db::sql

namespace db::postgres {

std::string serverFunctionName(const std::string& oracleName) {
    std::string name;
    int dots = 0;
    for (char ch : oracleName) {
        if (ch == '.' && ++dots == 2) {
            name += "__";
            continue;
        }
        name += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return name;
}

}  // namespace db::postgres
