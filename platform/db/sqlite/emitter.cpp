// The SQLite emitter. Conversions and Oracle operations become calls of the functions registered
// by sqlite/functions.cpp (ora_num, ora_concat, ora_date_add, ...); comparisons and joins of one
// type keep SQLite's own operators, so indexes stay usable. Oracle forms SQLite lacks are written
// in SQLite's terms: (+) joins as LEFT JOINs in dependency order, ROWNUM limits as LIMIT before
// any ORDER BY, a scalar subquery through ora_single (null without a row, ORA-01427 with more).
#include "platform/db/sqlite/emitter.h"

#include <algorithm>
#include <map>

#include "platform/db/error.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::sql {

namespace {

// Appends `s` between `quote`s, an inner quote doubled.
void appendQuoted(std::string& out, const std::string& s, char quote) {
    out += quote;
    if (s.find(quote) == std::string::npos) {
        out += s;
    } else {
        for (char c : s) {
            if (c == quote) out += quote;
            out += c;
        }
    }
    out += quote;
}

void appendIdent(std::string& out, const std::string& s) { appendQuoted(out, s, '"'); }
void appendQuotedText(std::string& out, const std::string& s) { appendQuoted(out, s, '\''); }

// The Oracle operations of Op::Function nodes that map to one SQLite function call.
const std::map<std::string, const char*>& plainFunctions() {
    static const std::map<std::string, const char*> names = {
        {"TO_CHAR_DATE", "ora_to_char_date"},
        {"TO_CHAR_NUMBER", "ora_to_char_num"},
        {"TO_DATE", "ora_to_date"},
        {"TRUNC_DATE", "ora_trunc_date"},
        {"ROUND_DATE", "ora_round_date"},
        {"TRUNC_NUMBER", "ora_trunc_num"},
        {"ROUND_NUMBER", "ora_round_num"},
        {"UPPER", "ora_upper"},
        {"LOWER", "ora_lower"},
        {"SUBSTR", "ora_substr"},
        {"LENGTH", "length"},
        {"REPLACE", "ora_replace"},
        {"LPAD", "ora_lpad"},
        {"RPAD", "ora_rpad"},
        {"ABS", "abs"},
        {"SIGN", "ora_sign"},
        {"FLOOR", "ora_floor"},
        {"CEIL", "ora_ceil"},
        {"MOD", "ora_mod"},
        {"ADD_MONTHS", "ora_add_months"},
        {"LAST_DAY", "ora_last_day"},
        {"GREATEST", "ora_greatest"},
        {"LEAST", "ora_least"},
        {"COALESCE", "COALESCE"},
        {"MONTHS_BETWEEN", "ora_months_between"},
        {"INSTR", "ora_instr"},
        {"CONCAT", "ora_concat"},
        {"INITCAP", "ora_initcap"},
        {"TRANSLATE", "ora_translate"},
        {"POWER", "ora_power"},
        {"SQRT", "ora_sqrt"},
    };
    return names;
}

class Emitter {
  public:
    Translation run(const BoundStatement& st) {
        Translation t;
        t.kind = st.kind;
        switch (st.kind) {
            case StmtKind::Select:
            case StmtKind::Insert:
            case StmtKind::Update:
            case StmtKind::Delete:
                t.main = unit(st.main);
                break;
            case StmtKind::Call:
            case StmtKind::Block:
                for (const auto& step : st.steps)
                    t.steps.push_back({step.kind, unit(step), step.routine,
                                       step.kind == StmtKind::Call && !step.values.empty()});
                break;
            default:
                break;
        }
        t.role = st.role;
        t.password = st.password;
        t.hasPassword = st.hasPassword;
        t.routinesUsed = st.routinesUsed;
        return t;
    }

  private:
    Compiled unit(const BoundUnit& u) {
        Compiled c;
        c.params = u.params;
        switch (u.kind) {
            case StmtKind::Select:
                c.sql = query(*u.query);
                c.columns = u.query->columns;
                break;
            case StmtKind::Insert:
                c.sql = insert(u);
                break;
            case StmtKind::Update: {
                c.sql = "UPDATE " + quoteIdent(u.table) + " AS " + quoteIdent(u.alias) + " SET ";
                for (std::size_t i = 0; i < u.columns.size(); ++i)
                    c.sql +=
                        (i ? ", " : "") + quoteIdent(u.columns[i]) + " = " + expr(*u.values[i]);
                c.sql += where(u.where);
                break;
            }
            case StmtKind::Delete:
                c.sql = "DELETE FROM " + quoteIdent(u.table) + " AS " + quoteIdent(u.alias) +
                        where(u.where);
                break;
            case StmtKind::Call: {
                c.sql = "SELECT ";
                for (std::size_t i = 0; i < u.values.size(); ++i) {
                    c.sql += (i ? ", " : "") + expr(*u.values[i]);
                    c.columns.push_back({"ARG" + std::to_string(i + 1), u.values[i]->type});
                }
                break;
            }
            default:
                break;
        }
        return c;
    }

    std::string insert(const BoundUnit& u) {
        std::string sql = "INSERT INTO " + quoteIdent(u.table) + " (";
        for (std::size_t i = 0; i < u.columns.size(); ++i)
            sql += (i ? ", " : "") + quoteIdent(u.columns[i]);
        sql += ") ";
        if (u.query) return sql + query(*u.query);
        sql += "VALUES (";
        for (std::size_t i = 0; i < u.values.size(); ++i)
            sql += (i ? ", " : "") + expr(*u.values[i]);
        return sql + ")";
    }

    std::string where(const std::vector<NodePtr>& conjuncts) {
        if (conjuncts.empty()) return {};
        return " WHERE " + logical(emitted(conjuncts), " AND ");
    }

    // --- queries ------------------------------------------------------------------------------
    std::string query(const BoundQuery& q) {
        std::string with;
        for (const auto& table : q.with)
            with += (with.empty() ? "WITH " : ", ") + quoteIdent(table.alias) + " AS (" +
                    query(*table.query) + ")";
        if (!with.empty()) with += " ";
        const bool single = q.branches.size() == 1;
        std::vector<std::string> terms;
        for (const BoundSelect& block : q.branches) {
            if (!block.rowLimit || (single && q.orderBy.empty())) {
                terms.push_back(select(block));
            } else if (single) {
                return limitedThenOrdered(block, q, with);
            } else {
                // A compound's branch takes no LIMIT of its own in SQLite.
                terms.push_back("SELECT * FROM (" + select(block) + ") AS \"#limited\"");
            }
        }
        std::string sql = compound(std::move(terms), q.ops);
        if (!q.orderBy.empty()) {
            sql += " ORDER BY ";
            for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
                const BoundOrder& o = q.orderBy[i];
                std::string key = o.position          ? std::to_string(o.position)
                                  : !o.column.empty() ? quoteIdent(o.column)
                                                      : expr(*o.expr);
                sql += (i ? ", " : "") + key + direction(o.descending, o.nullsFirst);
            }
        }
        return with + sql;
    }

    // SQLite takes at most 500 terms in one compound. Set operators apply from left to right, so
    // the terms so far can always stand as one derived table; one operator throughout (but
    // EXCEPT) is associative, and its terms are grouped so that derived tables nest only a few
    // levels deep (SQLite's parser nests no more than about a hundred).
    static constexpr std::size_t kCompoundTerms = 400;

    std::string compound(std::vector<std::string> terms, const std::vector<SetOp>& ops) {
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
                if (i % kCompoundTerms == 0)
                    sql = "SELECT * FROM (" + sql + ") AS " + quoteIdent("#terms");
                sql += setOperator(ops[i - 1]) + terms[i];
            }
            return sql;
        }
        while (terms.size() > kCompoundTerms) {
            std::vector<std::string> grouped;
            for (std::size_t i = 0; i < terms.size(); i += kCompoundTerms)
                grouped.push_back("SELECT * FROM (" +
                                  join(i, std::min(terms.size(), i + kCompoundTerms)) + ") AS " +
                                  quoteIdent("#terms"));
            terms = std::move(grouped);
        }
        return join(0, terms.size());
    }
    // SQLite takes at most 127 arguments in a call, and its parser nests only a few dozen
    // parentheses or calls; its expression trees, at most 1000 levels. A list of any length is
    // written in groups of kGroup parts, the groups in groups again, so that it nests only a few
    // levels: `group(from, to)` writes parts [from, to) as one.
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

    std::vector<std::string> emitted(const std::vector<NodePtr>& nodes) {
        std::vector<std::string> parts;
        parts.reserve(nodes.size());
        for (const auto& a : nodes) parts.push_back(expr(*a));
        return parts;
    }

    static std::string joined(const std::vector<std::string>& parts, std::size_t from,
                              std::size_t to, const char* separator) {
        std::string sql;
        for (std::size_t k = from; k < to; ++k) {
            if (k > from) sql += separator;
            sql += parts[k];
        }
        return sql;
    }

    // A call of a function that may take its arguments in groups (concatenation, COALESCE,
    // GREATEST, LEAST). COALESCE wants two arguments at least.
    std::string variadic(const std::string& name, const Node& n) {
        auto call = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
            return name + "(" + joined(parts, from, to, ", ") +
                   (name == "COALESCE" && to - from == 1 ? ", NULL)" : ")");
        };
        const auto parts = grouped(emitted(n.args), call);
        return call(parts, 0, parts.size());
    }

    // a AND b AND c ..., flat, in parenthesised groups.
    std::string chain(const Node& n) {
        std::vector<const Node*> terms, pending{&n};
        while (!pending.empty()) {
            const Node* x = pending.back();
            pending.pop_back();
            if (x->op != n.op) {
                terms.push_back(x);
                continue;
            }
            for (auto a = x->args.rbegin(); a != x->args.rend(); ++a) pending.push_back(a->get());
        }
        std::vector<std::string> parts;
        parts.reserve(terms.size());
        for (const Node* t : terms) parts.push_back(expr(*t));
        return logical(std::move(parts), n.op == Op::And ? " AND " : " OR ");
    }

    // Conditions joined by AND or OR, in parentheses. SQLite takes a condition's ANDs apart and
    // joins them again one after the other, however they were grouped: a group under unary plus
    // (which gives its operand's value, null included) stays one term of its own.
    static std::string logical(std::vector<std::string> parts, const char* separator) {
        auto group = [&](const std::vector<std::string>& p, std::size_t from, std::size_t to) {
            return "+(" + joined(p, from, to, separator) + ")";
        };
        const auto groups = grouped(std::move(parts), group);
        return "(" + joined(groups, 0, groups.size(), separator) + ")";
    }

    // NUMBER arithmetic, a chain applied from left to right, as ora_arith('+-', a, b, c). A
    // group of terms stands for their result: after a '-' (or '/') its operators are inverted,
    // as a - (b + c) is a - b - c.
    std::string arithmetic(const Node& n) {
        std::string ops = " " + n.text;  // ops[i]: the operator before args[i]
        auto call = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
            const bool inverted = from > 0 && (ops[from] == '-' || ops[from] == '/');
            std::string sql = "ora_arith('";
            for (std::size_t k = from + 1; k < to; ++k)
                sql += !inverted ? ops[k] : ops[k] == '+' ? '-' : ops[k] == '-' ? '+' : ops[k] == '*' ? '/' : '*';
            return sql + "', " + joined(parts, from, to, ", ") + ")";
        };
        auto group = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
            std::string sql = call(parts, from, to);
            if (to == parts.size()) {
                std::string kept;
                for (std::size_t k = 0; k < parts.size(); k += kGroup) kept += ops[k];
                ops = std::move(kept);
            }
            return sql;
        };
        const auto parts = grouped(emitted(n.args), group);
        return call(parts, 0, parts.size());
    }

    static const char* setOperator(SetOp op) {
        static const char* const text[] = {" UNION ALL ", " UNION ", " INTERSECT ", " EXCEPT "};
        return text[static_cast<int>(op)];
    }

    static std::string direction(bool descending, bool nullsFirst) {
        return std::string(descending ? " DESC" : " ASC") +
               (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }

    // Oracle numbers the rows, stops at the limit, then sorts: the limited rows carry their
    // order keys as columns of their own, and are materialized, as SQLite would otherwise sort
    // before it limits.
    std::string limitedThenOrdered(const BoundSelect& block, const BoundQuery& q,
                                   const std::string& with) {
        auto column = [](const char* prefix, std::size_t i) {
            return quoteIdent(prefix + std::to_string(i + 1));
        };
        std::string inner = "SELECT ", outer = " SELECT ";
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            inner += (i ? ", " : "") + expr(*block.items[i].expr) + " AS " + column("#c", i);
            outer += (i ? ", " : "") + column("#c", i) + " AS " + quoteIdent(block.items[i].name);
        }
        for (std::size_t k = 0; k < q.orderBy.size(); ++k) {
            const BoundOrder& o = q.orderBy[k];
            std::size_t index = o.position ? static_cast<std::size_t>(o.position - 1) : 0;
            if (!o.expr && !o.position)
                while (block.items[index].name != o.column) ++index;
            inner += ", " + expr(o.expr ? *o.expr : *block.items[index].expr) + " AS " +
                     column("#key", k);
        }
        std::string sql = (with.empty() ? "WITH " : with.substr(0, with.size() - 1) + ", ") +
                          quoteIdent("#limited") + " AS MATERIALIZED (" + inner;
        tail(block, sql);
        sql += ")" + outer + " FROM " + quoteIdent("#limited") + " ORDER BY ";
        for (std::size_t k = 0; k < q.orderBy.size(); ++k)
            sql += (k ? ", " : "") + column("#key", k) +
                   direction(q.orderBy[k].descending, q.orderBy[k].nullsFirst);
        return sql;
    }

    std::string select(const BoundSelect& block) {
        std::string sql = block.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            if (i) sql += ", ";
            expr(*block.items[i].expr, sql);
            sql += " AS ";
            appendIdent(sql, block.items[i].name);
        }
        tail(block, sql);
        return sql;
    }

    // FROM, WHERE, GROUP BY, HAVING and LIMIT of a block.
    void tail(const BoundSelect& block, std::string& out) {
        out += " FROM ";
        from(block, out);
        out += where(block.where);
        for (std::size_t i = 0; i < block.groupBy.size(); ++i) {
            out += i ? ", " : " GROUP BY ";
            expr(*block.groupBy[i], out);
        }
        if (block.having) {
            out += " HAVING ";
            expr(*block.having, out);
        }
        if (block.rowLimit) out += " LIMIT " + std::to_string(*block.rowLimit);
    }

    void source(const BoundSource& s, std::string& out) {
        switch (s.kind) {
            case BoundSource::Kind::Table:
            case BoundSource::Kind::Common:
                appendIdent(out, s.storedName);
                break;
            case BoundSource::Kind::Dual:
                out += "(SELECT 'X' AS \"DUMMY\")";
                break;
            case BoundSource::Kind::View:
                out += '(';
                out += query(*s.view);
                out += ')';
                break;
        }
        out += " AS ";
        appendIdent(out, s.alias);
    }

    void from(const BoundSelect& block, std::string& out) {
        if (block.ansi) {
            static const char* const joinText[] = {", ",           " JOIN ",      " LEFT JOIN ",
                                                   " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
            for (std::size_t i = 0; i < block.sources.size(); ++i) {
                const BoundSource& s = block.sources[i];
                if (i) out += joinText[static_cast<int>(s.join)];
                source(s, out);
                if (s.on) {
                    out += " ON ";
                    expr(*s.on, out);
                }
            }
            return;
        }
        bool first = true;
        for (int index : block.joinOrder) {
            const BoundSource& s = block.sources[index];
            if (s.partner == -1) {
                if (!first) out += ", ";
                source(s, out);
                first = false;
                continue;
            }
            // Every table is outer-joined to constants only: Oracle keeps one row of each.
            if (first) out += "(SELECT 1) AS \"#anchor\"";
            first = false;
            out += " LEFT JOIN ";
            source(s, out);
            out += " ON ";
            expr(*s.on, out);
        }
    }

    // --- expressions: each written at the end of `out` -----------------------------------------
    void args(const Node& n, std::string& out, std::size_t from = 0) {
        for (std::size_t i = from; i < n.args.size(); ++i) {
            if (i > from) out += ", ";
            expr(*n.args[i], out);
        }
    }

    // name(args...)
    void call(const char* name, const Node& n, std::string& out) {
        out += name;
        out += '(';
        args(n, out);
        out += ')';
    }

    std::string expr(const Node& n) {
        std::string out;
        expr(n, out);
        return out;
    }

    void expr(const Node& n, std::string& out) {
        switch (n.op) {
            case Op::Null:
                out += "NULL";
                return;
            case Op::Number:
                out += n.text;
                return;
            case Op::Text:
            case Op::Date:
                appendQuotedText(out, n.text);
                return;
            case Op::Param:
            case Op::Sysdate:
                out += '?';
                out += std::to_string(n.slot);
                return;
            case Op::User:
                out += "ora_user()";
                return;
            case Op::Column:
                appendIdent(out, n.qualifier);
                out += '.';
                appendIdent(out, n.text);
                return;
            case Op::RowId:
                appendIdent(out, n.qualifier);
                out += ".rowid";
                return;
            case Op::RowNum:
                out += "row_number() OVER ()";
                return;
            case Op::Convert:
                return convert(n, out);
            case Op::Negate:
            case Op::Not:
                out += n.op == Op::Negate ? "(-" : "(NOT ";
                expr(*n.args[0], out);
                out += ')';
                return;
            case Op::And:
            case Op::Or:
                out += chain(n);
                return;
            case Op::Compare:
                out += '(';
                expr(*n.args[0], out);
                out += ' ';
                out += n.text;
                out += ' ';
                expr(*n.args[1], out);
                out += ')';
                return;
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
            case Op::DateAdd:
                return call("ora_date_add", n, out);
            case Op::DateDiff:
                return call("ora_date_diff", n, out);
            case Op::Concat:
                out += variadic("ora_concat", n);
                return;
            case Op::Case: {
                out += "CASE";
                const std::size_t pairs = n.args.size() - (n.hasElse ? 1 : 0);
                for (std::size_t i = 0; i + 1 < pairs; i += 2) {
                    out += " WHEN ";
                    expr(*n.args[i], out);
                    out += " THEN ";
                    expr(*n.args[i + 1], out);
                }
                if (n.hasElse) {
                    out += " ELSE ";
                    expr(*n.args.back(), out);
                }
                out += " END";
                return;
            }
            case Op::IsNull:
                out += '(';
                expr(*n.args[0], out);
                out += n.negated ? " IS NOT NULL)" : " IS NULL)";
                return;
            case Op::Between:
                out += '(';
                expr(*n.args[0], out);
                out += n.negated ? " NOT BETWEEN " : " BETWEEN ";
                expr(*n.args[1], out);
                out += " AND ";
                expr(*n.args[2], out);
                out += ')';
                return;
            case Op::InList:
            case Op::InQuery:
                out += '(';
                expr(*n.args[0], out);
                out += n.negated ? " NOT IN (" : " IN (";
                if (n.op == Op::InList)
                    args(n, out, 1);
                else
                    out += query(*n.query);
                out += "))";
                return;
            case Op::Like:
                out += '(';
                expr(*n.args[0], out);
                out += n.negated ? " NOT LIKE " : " LIKE ";
                expr(*n.args[1], out);
                if (n.args.size() > 2) {
                    out += " ESCAPE ";
                    expr(*n.args[2], out);
                }
                out += ')';
                return;
            case Op::Exists:
                out += "EXISTS (";
                out += query(*n.query);
                out += ')';
                return;
            case Op::Subquery:
                out += scalarSubquery(*n.query);
                return;
            case Op::Function:
                return function(n, out);
            case Op::Aggregate:
                return aggregate(n, out);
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
        }
        throw Error(600, "internal error code, arguments: [emit], [unknown node]");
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
        const std::string& f = n.text;
        if (f == "TRIM" || f == "LTRIM" || f == "RTRIM") {
            out += f == "TRIM" ? "NULLIF(trim(" : f == "LTRIM" ? "NULLIF(ltrim(" : "NULLIF(rtrim(";
            args(n, out);
            out += "), '')";
            return;
        }
        if (f.rfind("EXTRACT_", 0) == 0) {
            // The canonical text YYYY-MM-DD HH:MM:SS holds each field at a fixed place.
            out += "CAST(substr(";
            expr(*n.args[0], out);
            out += f == "EXTRACT_YEAR" ? ", 1, 4)" : f == "EXTRACT_MONTH" ? ", 6, 2)" : ", 9, 2)";
            out += " AS INTEGER)";
            return;
        }
        const auto& names = plainFunctions();
        const auto it = names.find(f);
        if (it == names.end())
            throw Error(600, "internal error code, arguments: [emit], [" + f + "]");
        if (f == "COALESCE" || f == "GREATEST" || f == "LEAST") {
            out += variadic(it->second, n);
            return;
        }
        call(it->second, n, out);
    }

    void aggregate(const Node& n, std::string& out) {
        if (n.text == "COUNT" && n.args.empty()) {
            out += "count(*)";
        } else {
            out += n.text == "COUNT" ? "count("
                   : n.text == "MIN" ? "min("
                   : n.text == "MAX" ? "max("
                   : n.text == "SUM" ? "ora_sum("
                                     : "ora_avg(";
            if (n.distinct) out += "DISTINCT ";
            expr(*n.args[0], out);
            out += ')';
        }
        if (!n.over) return;
        out += " OVER (";
        for (std::size_t i = 0; i < n.over->partitionBy.size(); ++i) {
            out += i ? ", " : "PARTITION BY ";
            expr(*n.over->partitionBy[i], out);
        }
        for (std::size_t i = 0; i < n.over->orderBy.size(); ++i) {
            const bool desc = n.over->orderBy[i].second;
            out += i ? ", " : " ORDER BY ";
            expr(*n.over->orderBy[i].first, out);
            out += direction(desc, desc);
        }
        out += ')';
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
            std::string sql = "(SELECT ora_single(";
            expr(*first.items[0].expr, sql);
            sql += ") AS ";
            appendIdent(sql, first.items[0].name);
            tail(first, sql);
            return sql + ")";
        }
        return "(SELECT ora_single(" + quoteIdent("#single") + "." + quoteIdent(q.columns[0].name) +
               ") FROM (" + query(q) + ") AS " + quoteIdent("#single") + ")";
    }
};

}  // namespace

Translation emitSqlite(const BoundStatement& statement) {
    return Emitter().run(statement);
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
