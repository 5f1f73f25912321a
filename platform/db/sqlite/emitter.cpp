// The SQLite emitter. Conversions and Oracle operations become calls of the functions registered
// by sqlite/functions.cpp (ora_num, ora_concat, ora_date_add, ...); comparisons and joins of one
// type keep SQLite's own operators, so indexes stay usable. Oracle forms SQLite lacks are written
// in SQLite's terms: (+) joins as LEFT JOINs in dependency order, ROWNUM limits as LIMIT before
// any ORDER BY, a scalar subquery through ora_single (null without a row, ORA-01427 with more).
#include "platform/db/sqlite/emitter.h"

#include <algorithm>
#include <map>

#include "platform/db/error.h"

namespace db::sql {

namespace {

std::string quoteIdent(const std::string& s) {
    if (s.find('"') == std::string::npos) return '"' + s + '"';
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string quoteText(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// The Oracle operations of Op::Function nodes that map to one SQLite function call.
const std::map<std::string, const char*>& plainFunctions() {
    static const std::map<std::string, const char*> names = {
        {"TO_CHAR_DATE", "ora_to_char_date"},
        {"TO_CHAR_NUMBER", "ora_to_char_num"},
        {"TO_CHAR_ANY", "ora_to_char"},
        {"TO_DATE", "ora_to_date"},
        {"TRUNC_DATE", "ora_trunc_date"},
        {"ROUND_DATE", "ora_round_date"},
        {"TRUNC_ANY", "ora_trunc"},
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
                          quoteIdent("#limited") + " AS MATERIALIZED (" + inner + tail(block) +
                          ")" + outer + " FROM " + quoteIdent("#limited") + " ORDER BY ";
        for (std::size_t k = 0; k < q.orderBy.size(); ++k)
            sql += (k ? ", " : "") + column("#key", k) +
                   direction(q.orderBy[k].descending, q.orderBy[k].nullsFirst);
        return sql;
    }

    std::string select(const BoundSelect& block) {
        std::string sql = block.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < block.items.size(); ++i)
            sql += (i ? ", " : "") + expr(*block.items[i].expr) + " AS " +
                   quoteIdent(block.items[i].name);
        return sql + tail(block);
    }

    // FROM, WHERE, GROUP BY, HAVING and LIMIT of a block.
    std::string tail(const BoundSelect& block) {
        std::string sql = " FROM " + from(block) + where(block.where);
        for (std::size_t i = 0; i < block.groupBy.size(); ++i)
            sql += (i ? ", " : " GROUP BY ") + expr(*block.groupBy[i]);
        if (block.having) sql += " HAVING " + expr(*block.having);
        if (block.rowLimit) sql += " LIMIT " + std::to_string(*block.rowLimit);
        return sql;
    }

    std::string source(const BoundSource& s) {
        const std::string alias = " AS " + quoteIdent(s.alias);
        switch (s.kind) {
            case BoundSource::Kind::Table:
            case BoundSource::Kind::Common:
                return quoteIdent(s.storedName) + alias;
            case BoundSource::Kind::Dual:
                return "(SELECT 'X' AS \"DUMMY\")" + alias;
            case BoundSource::Kind::View:
                return "(" + query(*s.view) + ")" + alias;
        }
        return {};
    }

    std::string from(const BoundSelect& block) {
        std::string sql;
        if (block.ansi) {
            static const char* const joinText[] = {", ",           " JOIN ",      " LEFT JOIN ",
                                                   " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
            for (std::size_t i = 0; i < block.sources.size(); ++i) {
                const BoundSource& s = block.sources[i];
                if (i) sql += joinText[static_cast<int>(s.join)];
                sql += source(s);
                if (s.on) sql += " ON " + expr(*s.on);
            }
            return sql;
        }
        bool first = true;
        for (int index : block.joinOrder) {
            const BoundSource& s = block.sources[index];
            if (s.partner == -1) {
                sql += (first ? "" : ", ") + source(s);
                first = false;
                continue;
            }
            // Every table is outer-joined to constants only: Oracle keeps one row of each.
            if (first) sql += "(SELECT 1) AS \"#anchor\"";
            first = false;
            sql += " LEFT JOIN " + source(s) + " ON " + expr(*s.on);
        }
        return sql;
    }

    // --- expressions --------------------------------------------------------------------------
    std::string args(const Node& n, std::size_t from = 0) {
        std::string sql;
        for (std::size_t i = from; i < n.args.size(); ++i)
            sql += (i > from ? ", " : "") + expr(*n.args[i]);
        return sql;
    }

    std::string expr(const Node& n) {
        switch (n.op) {
            case Op::Null:
                return "NULL";
            case Op::Number:
                return n.text;
            case Op::Text:
            case Op::Date:
                return quoteText(n.text);
            case Op::Param:
            case Op::Sysdate:
                return "?" + std::to_string(n.slot);
            case Op::User:
                return "ora_user()";
            case Op::Column:
                return quoteIdent(n.qualifier) + "." + quoteIdent(n.text);
            case Op::RowId:
                return quoteIdent(n.qualifier) + ".rowid";
            case Op::RowNum:
                return "row_number() OVER ()";
            case Op::Convert:
                return convert(n);
            case Op::Negate:
                return "(-" + expr(*n.args[0]) + ")";
            case Op::Not:
                return "(NOT " + expr(*n.args[0]) + ")";
            case Op::And:
            case Op::Or:
                return chain(n);
            case Op::Compare:
                return "(" + expr(*n.args[0]) + " " + n.text + " " + expr(*n.args[1]) + ")";
            case Op::Matches:
                return "(" + expr(*n.args[0]) + ") IS (" + expr(*n.args[1]) + ")";
            case Op::Arith:
                return arithmetic(n);
            case Op::DateAdd:
                return "ora_date_add(" + args(n) + ")";
            case Op::DateDiff:
                return "ora_date_diff(" + args(n) + ")";
            case Op::Concat:
                return variadic("ora_concat", n);
            case Op::Case: {
                std::string sql = "CASE";
                const std::size_t pairs = n.args.size() - (n.hasElse ? 1 : 0);
                for (std::size_t i = 0; i + 1 < pairs; i += 2)
                    sql += " WHEN " + expr(*n.args[i]) + " THEN " + expr(*n.args[i + 1]);
                if (n.hasElse) sql += " ELSE " + expr(*n.args.back());
                return sql + " END";
            }
            case Op::IsNull:
                return "(" + expr(*n.args[0]) + (n.negated ? " IS NOT NULL)" : " IS NULL)");
            case Op::Between:
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT BETWEEN " : " BETWEEN ") +
                       expr(*n.args[1]) + " AND " + expr(*n.args[2]) + ")";
            case Op::InList:
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT IN (" : " IN (") + args(n, 1) +
                       "))";
            case Op::InQuery:
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT IN (" : " IN (") +
                       query(*n.query) + "))";
            case Op::Like: {
                std::string sql = "(" + expr(*n.args[0]) + (n.negated ? " NOT LIKE " : " LIKE ") +
                                  expr(*n.args[1]);
                if (n.args.size() > 2) sql += " ESCAPE " + expr(*n.args[2]);
                return sql + ")";
            }
            case Op::Exists:
                return "EXISTS (" + query(*n.query) + ")";
            case Op::Subquery:
                return scalarSubquery(*n.query);
            case Op::Function:
                return function(n);
            case Op::Aggregate:
                return aggregate(n);
            case Op::PackageCall:
                return packageFunctionName(n.text) + "(" + args(n) + ")";
        }
        throw Error(600, "internal error code, arguments: [emit], [unknown node]");
    }

    std::string convert(const Node& n) {
        const Node& from = *n.args[0];
        switch (n.type) {
            case OraType::Number:
                return "ora_num(" + expr(from) + ")";
            case OraType::Varchar2:
                return (from.type == OraType::Date ? "ora_date_txt(" : "ora_txt(") + expr(from) +
                       ")";
            case OraType::Date:
                return "ora_dat(" + expr(from) + ")";
            default:
                return expr(from);
        }
    }

    std::string function(const Node& n) {
        const std::string& f = n.text;
        if (f == "TRIM" || f == "LTRIM" || f == "RTRIM") {
            std::string name = f == "TRIM" ? "trim" : f == "LTRIM" ? "ltrim" : "rtrim";
            return "NULLIF(" + name + "(" + args(n) + "), '')";
        }
        if (f.rfind("EXTRACT_", 0) == 0) {
            // The canonical text YYYY-MM-DD HH:MM:SS holds each field at a fixed place.
            const char* place = f == "EXTRACT_YEAR"    ? "1, 4"
                                : f == "EXTRACT_MONTH" ? "6, 2"
                                                       : "9, 2";
            return "CAST(substr(" + expr(*n.args[0]) + ", " + place + ") AS INTEGER)";
        }
        const auto& names = plainFunctions();
        const auto it = names.find(f);
        if (it == names.end())
            throw Error(600, "internal error code, arguments: [emit], [" + f + "]");
        if (f == "COALESCE" || f == "GREATEST" || f == "LEAST") return variadic(it->second, n);
        return std::string(it->second) + "(" + args(n) + ")";
    }

    std::string aggregate(const Node& n) {
        const std::string distinct = n.distinct ? "DISTINCT " : "";
        std::string sql;
        if (n.text == "COUNT")
            sql = n.args.empty() ? "count(*)" : "count(" + distinct + expr(*n.args[0]) + ")";
        else if (n.text == "MIN" || n.text == "MAX")
            sql = (n.text == "MIN" ? "min(" : "max(") + distinct + expr(*n.args[0]) + ")";
        else if (n.text == "SUM")
            sql = "ora_sum(" + distinct + expr(*n.args[0]) + ")";
        else
            sql = "ora_avg(" + distinct + expr(*n.args[0]) + ")";
        if (!n.over) return sql;
        std::string over = " OVER (";
        for (std::size_t i = 0; i < n.over->partitionBy.size(); ++i)
            over += (i ? ", " : "PARTITION BY ") + expr(*n.over->partitionBy[i]);
        for (std::size_t i = 0; i < n.over->orderBy.size(); ++i) {
            const bool desc = n.over->orderBy[i].second;
            over +=
                (i ? ", " : " ORDER BY ") + expr(*n.over->orderBy[i].first) + direction(desc, desc);
        }
        return sql + over + ")";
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
        if (oneBlock && !first.aggregate && !first.distinct)
            return "(SELECT ora_single(" + expr(*first.items[0].expr) + ") AS " +
                   quoteIdent(first.items[0].name) + tail(first) + ")";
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
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace db::sql
