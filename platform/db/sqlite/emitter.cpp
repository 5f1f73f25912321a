// The SQLite emitter. Conversions and Oracle operations become calls of the functions registered
// by sqlite/functions.cpp (ora_num, ora_concat, ora_date_add, ...), Oracle's functions are
// written in the SQLite forms of the table of Oracle functions (bind/function_table.h);
// comparisons and joins of one type keep SQLite's own operators, so indexes stay usable. Oracle
// forms SQLite lacks are written in SQLite's terms: (+) joins as LEFT JOINs in dependency order,
// ROWNUM limits as LIMIT before any ORDER BY, a scalar subquery through ora_single (null without a
// row, ORA-01427 with more). The walk over the clauses is emit/statement_writer.cpp's; this file
// writes what is SQLite's.
#include "platform/db/sqlite/emitter.h"

#include <algorithm>
#include <span>

#include "platform/db/bind/function_table.h"
#include "platform/db/emit/statement_writer.h"
#include "platform/db/error.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::sql {

namespace {

class SqliteWriter final : public StatementWriter {
  protected:
    void beginUnit(const BoundUnit& u, Compiled& c) override { c.params = u.params; }

    std::string tableName(const std::string& stored) const override { return quoteIdent(stored); }

    void columnName(const std::string& name, bool, std::string& out) const override {
        appendIdent(out, name);
    }

    const char* dual() const override { return "(SELECT 'X' AS \"DUMMY\")"; }

    const char* crossJoin() const override { return ", "; }

    // A compound's branch takes no LIMIT of its own in SQLite.
    std::string limitedBranch(const std::string& select) override {
        return "SELECT * FROM (" + select + ") AS \"#limited\"";
    }

    // The limited rows are materialized, as SQLite would otherwise sort before it limits.
    std::string limitedThenOrdered(const std::string& with, const std::string& inner,
                                   const std::string& outer, const std::string& orderBy) override {
        return (with.empty() ? "WITH " : with.substr(0, with.size() - 1) + ", ") +
               "\"#limited\" AS MATERIALIZED (" + inner + ") " + outer + " FROM \"#limited\"" +
               orderBy;
    }

    // SQLite takes at most 500 terms in one compound. Set operators apply from left to right, so
    // the terms so far can always stand as one derived table; one operator throughout (but
    // EXCEPT) is associative, and its terms are grouped so that derived tables nest only a few
    // levels deep (SQLite's parser nests no more than about a hundred).
    static constexpr std::size_t kCompoundTerms = 400;

    std::string compound(std::vector<std::string> terms, const std::vector<SetOp>& ops) override {
        const bool uniform = std::all_of(ops.begin(), ops.end(), [&](SetOp op) {
            return op == ops.front() && op != SetOp::Minus;
        });
        auto join = [&](std::size_t from, std::size_t to) {
            std::string sql = terms[from];
            for (std::size_t i = from + 1; i < to; ++i) sql += setOperator(ops[i - 1]) + terms[i];
            return sql;
        };
        if (!uniform) {
            std::string sql = terms.front();
            for (std::size_t i = 1; i < terms.size(); ++i) {
                if (i % kCompoundTerms == 0) sql = "SELECT * FROM (" + sql + ") AS \"#terms\"";
                sql += setOperator(ops[i - 1]) + terms[i];
            }
            return sql;
        }
        while (terms.size() > kCompoundTerms) {
            std::vector<std::string> grouped;
            for (std::size_t i = 0; i < terms.size(); i += kCompoundTerms)
                grouped.push_back("SELECT * FROM (" +
                                  join(i, std::min(terms.size(), i + kCompoundTerms)) +
                                  ") AS \"#terms\"");
            terms = std::move(grouped);
        }
        return join(0, terms.size());
    }

    // Conditions joined by AND or OR, in parentheses. SQLite takes a condition's ANDs apart and
    // joins them again one after the other, however they were grouped: a group under unary plus
    // (which gives its operand's value, null included) stays one term of its own.
    std::string logical(std::vector<std::string> parts, const char* separator) override {
        auto group = [&](const std::vector<std::string>& p, std::size_t from, std::size_t to) {
            return "+(" + joined(p, from, to, separator) + ")";
        };
        const auto groups = grouped(std::move(parts), group);
        return "(" + joined(groups, 0, groups.size(), separator) + ")";
    }

    // A call of a function of any number of arguments (concatenation, COALESCE, GREATEST,
    // LEAST), its arguments in groups.
    std::string variadic(const BackendForm& form, const Node& n) {
        auto call = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
            return formText(form, std::span(parts).subspan(from, to - from));
        };
        const auto parts = grouped(emitted(n.args), call);
        return call(parts, 0, parts.size());
    }

    // NUMBER arithmetic, a chain applied from left to right, as ora_arith('+-', a, b, c), in
    // groups (StatementWriter::groupedChain).
    std::string arithmetic(const Node& n) {
        return groupedChain(n, [](const std::string& ops, const std::vector<std::string>& parts,
                                  std::size_t from, std::size_t to) {
            return "ora_arith('" + ops + "', " + joined(parts, from, to, ", ") + ")";
        });
    }

    void backendExpr(const Node& n, std::string& out) override {
        switch (n.op) {
            case Op::Null:
                out += "NULL";
                return;
            case Op::Date:
                out += quoteText(n.text);
                return;
            case Op::Param:
            case Op::Sysdate:
                out += '?';
                out += std::to_string(n.slot);
                return;
            case Op::User:
                out += "ora_user()";
                return;
            case Op::RowId:
                out += quoteIdent(n.qualifier);
                out += ".rowid";
                return;
            case Op::Convert:
                return convert(n, out);
            case Op::Matches:
                out += '(';
                expr(*n.args[0], out);
                out += ") IS (";
                expr(*n.args[1], out);
                out += ')';
                return;
            case Op::Arith:
                out += arithmetic(n);
                return;
            case Op::DateAdd: {
                // The date and its numbers, kGroup arguments a call (SQLite takes at most 127).
                const auto parts = emitted(n.args);
                std::string sql = parts[0];
                for (std::size_t i = 1; i < parts.size(); i += kGroup)
                    sql = "ora_date_add(" + sql + ", " +
                          joined(parts, i, std::min(parts.size(), i + kGroup), ", ") + ")";
                out += sql;
                return;
            }
            case Op::DateDiff:
                return call("ora_date_diff", n, out);
            case Op::Concat:
                out += variadic({"ora_concat", ""}, n);
                return;
            case Op::Subquery:
                out += scalarSubquery(*n.query);
                return;
            case Op::Function:
            case Op::Aggregate:
                return function(n, out);
            case Op::PackageCall:
                // The arguments' types first ('D' for a DATE, '-' for any other), so that the
                // routine receives a date as a date and text as text, whatever its shape.
                out += packageFunctionName(n.text);
                out += "('";
                for (const auto& a : n.args) out += a->type == OraType::Date ? 'D' : '-';
                out += '\'';
                for (const auto& a : n.args) {
                    out += ", ";
                    expr(*a, out);
                }
                out += ')';
                return;
            default:
                throw Error(600, "internal error code, arguments: [emit], [unknown node]");
        }
    }

    void convert(const Node& n, std::string& out) {
        const Node& from = *n.args[0];
        const char* name = n.type == OraType::Number     ? "ora_num("
                           : n.type == OraType::Date     ? "ora_dat("
                           : n.type != OraType::Varchar2 ? nullptr
                           : from.type == OraType::Date  ? "ora_date_txt("
                                                         : "ora_txt(";
        if (!name) return expr(from, out);
        out += name;
        expr(from, out);
        out += ')';
    }

    void function(const Node& n, std::string& out) {
        const OracleFunction* f = findOracleFunction(n.text);
        if (!f) throw Error(600, "internal error code, arguments: [emit], [" + n.text + "]");
        out += f->maxArgs == kAnyNumber ? variadic(f->sqlite, n) : functionCall(f->sqlite, n);
    }

    // A scalar subquery gives null without a row and fails with ORA-01427 with more than one.
    // A plain block carries the check on its one item; a block that aggregates without grouping
    // has one row anyway; any other form (GROUP BY, DISTINCT, set operators, ORDER BY, ROWNUM)
    // is read through a derived table whose rows the check counts.
    std::string scalarSubquery(const BoundQuery& q) {
        const BoundSelect& first = q.branches.front();
        const bool oneBlock =
            q.branches.size() == 1 && q.with.empty() && q.orderBy.empty() && !first.rowLimit;
        if (oneBlock && first.aggregate && first.groupBy.empty()) return "(" + select(first) + ")";
        if (oneBlock && !first.aggregate && !first.distinct) {
            std::string sql = "(SELECT ora_single(" + inScope(first, *first.items[0].expr) +
                              ") AS " + quoteIdent(first.items[0].name);
            tail(first, sql);
            return sql + ")";
        }
        return "(SELECT ora_single(\"#single\"." + quoteIdent(q.columns[0].name) + ") FROM (" +
               query(q) + ") AS \"#single\")";
    }
};

}  // namespace

Translation emitSqlite(const BoundStatement& statement) {
    return SqliteWriter().run(statement);
}

std::string packageFunctionName(const std::string& dotted) {
    std::string out = "ora_pkg_";
    for (char c : dotted) {
        if (c == '.')
            out += "__";
        else
            out += lowerAscii(c);
    }
    return out;
}

}  // namespace db::sql
