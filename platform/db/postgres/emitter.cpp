// The PostgreSQL emitter. Comparisons and joins of one type keep PostgreSQL's own operators, so
// indexes stay usable; Oracle operations PostgreSQL lacks call the functions of schema "ora"
// (postgres/oracle_functions.cpp). In PostgreSQL's terms:
// - parameters are typed slots ($1::numeric, $2::text, ...) numbered in the order they appear;
//   one whose value is null and type unknown is written as NULL;
// - text compares and sorts in byte order (COLLATE "C") wherever the order matters; the empty
//   text a function can give back (substr, replace, trim, ||, ...) is NULL;
// - arithmetic is numeric, checked against NUMBER's range;
// - comma-joined tables are CROSS JOINs, so that a later (+) join may name any of them; set
//   operators of mixed kinds are bracketed, as Oracle applies them left to right;
// - a scalar subquery needs nothing: the server fails with more than one row (ORA-01427).
#include "platform/db/postgres/emitter.h"

#include <algorithm>
#include <map>

#include "platform/db/error.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::sql {

namespace {

// "morva_pcp.pallet" as "morva_pcp"."pallet".
std::string tableName(const std::string& stored) {
    const auto dot = stored.find('.');
    if (dot == std::string::npos) return quoteIdent(stored);
    return quoteIdent(stored.substr(0, dot)) + "." + quoteIdent(stored.substr(dot + 1));
}

// A stored table's column: the server folded the names of the schema to lower case.
std::string storedColumn(const std::string& name) {
    return quoteIdent(lowerAscii(name));
}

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

// The Oracle operations of Op::Function nodes that are one call of a function of the same
// arguments.
const std::map<std::string, const char*>& plainFunctions() {
    static const std::map<std::string, const char*> names = {
        {"TO_DATE", "ora.to_date"},
        {"TRUNC_DATE", "ora.trunc_date"},
        {"ROUND_DATE", "ora.round_date"},
        {"SUBSTR", "ora.substr"},
        {"LENGTH", "length"},
        {"REPLACE", "ora.replace"},
        {"ABS", "abs"},
        {"SIGN", "sign"},
        {"FLOOR", "floor"},
        {"CEIL", "ceil"},
        {"MOD", "ora.mod"},
        {"ADD_MONTHS", "ora.add_months"},
        {"LAST_DAY", "ora.last_day"},
        {"COALESCE", "coalesce"},
        {"INSTR", "ora.instr"},
        {"MONTHS_BETWEEN", "ora.months_between"},
        {"INITCAP", "ora.initcap"},
        {"POWER", "ora.power"},
        {"SQRT", "ora.sqrt"},
    };
    return names;
}

// Functions whose text result may be empty, which Oracle reads as NULL.
const std::map<std::string, const char*>& emptyableFunctions() {
    static const std::map<std::string, const char*> names = {
        {"TRIM", "btrim"}, {"LTRIM", "ltrim"},         {"RTRIM", "rtrim"},   {"LPAD", "lpad"},
        {"RPAD", "rpad"},  {"TRANSLATE", "translate"}, {"CONCAT", "concat"},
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
        slots_.clear();
        Compiled c;
        compiled_ = &c;
        switch (u.kind) {
            case StmtKind::Select:
                c.sql = query(*u.query);
                c.columns = u.query->columns;
                break;
            case StmtKind::Insert:
                c.sql = insert(u);
                break;
            case StmtKind::Update: {
                c.sql = "UPDATE " + tableName(u.table) + " AS " + quoteIdent(u.alias) + " SET ";
                for (std::size_t i = 0; i < u.columns.size(); ++i)
                    c.sql +=
                        (i ? ", " : "") + storedColumn(u.columns[i]) + " = " + expr(*u.values[i]);
                c.sql += where(u.where);
                break;
            }
            case StmtKind::Delete:
                c.sql = "DELETE FROM " + tableName(u.table) + " AS " + quoteIdent(u.alias) +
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
        compiled_ = nullptr;
        return c;
    }

    std::string insert(const BoundUnit& u) {
        std::string sql = "INSERT INTO " + tableName(u.table) + " (";
        for (std::size_t i = 0; i < u.columns.size(); ++i)
            sql += (i ? ", " : "") + storedColumn(u.columns[i]);
        sql += ") ";
        if (u.query) return sql + query(*u.query);
        sql += "VALUES (";
        for (std::size_t i = 0; i < u.values.size(); ++i)
            sql += (i ? ", " : "") + expr(*u.values[i]);
        return sql + ")";
    }

    std::string where(const std::vector<NodePtr>& conjuncts) {
        std::string sql;
        for (const auto& c : conjuncts)
            sql += (sql.empty() ? " WHERE " : " AND ") + ("(" + expr(*c) + ")");
        return sql;
    }

    // --- queries ------------------------------------------------------------------------------
    std::string query(const BoundQuery& q) {
        std::string with;
        for (const auto& table : q.with)
            with += (with.empty() ? "WITH " : ", ") + quoteIdent(table.alias) + " AS (" +
                    query(*table.query) + ")";
        if (!with.empty()) with += " ";
        const bool single = q.branches.size() == 1;
        if (single && q.branches.front().rowLimit && !q.orderBy.empty())
            return with + limitedThenOrdered(q.branches.front(), q);
        const bool uniform =
            std::all_of(q.ops.begin(), q.ops.end(), [&](SetOp op) { return op == q.ops.front(); });
        std::string sql;
        for (std::size_t i = 0; i < q.branches.size(); ++i) {
            std::string term = select(q.branches[i]);
            if (!single && q.branches[i].rowLimit) term = "(" + term + ")";
            if (i == 0)
                sql = term;
            else
                sql = (uniform ? sql : "(" + sql + ")") + setOperator(q.ops[i - 1]) +
                      (uniform ? term : "(" + term + ")");
        }
        if (!q.orderBy.empty()) {
            // The keys are expressions of the first block's sources.
            scopes_.push_back(&q.branches.front());
            sql += " ORDER BY ";
            for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
                const BoundOrder& o = q.orderBy[i];
                std::string key = o.position          ? std::to_string(o.position)
                                  : !o.column.empty() ? quoteIdent(o.column)
                                                      : ordered(*o.expr);
                sql += (i ? ", " : "") + key + direction(o.descending, o.nullsFirst);
            }
            scopes_.pop_back();
        }
        return with + sql;
    }

    static const char* setOperator(SetOp op) {
        static const char* const text[] = {" UNION ALL ", " UNION ", " INTERSECT ", " EXCEPT "};
        return text[static_cast<int>(op)];
    }

    static std::string direction(bool descending, bool nullsFirst) {
        return std::string(descending ? " DESC" : " ASC") +
               (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }

    // An expression as a sort key: text in byte order.
    std::string ordered(const Node& n) { return collated(n, expr(n)); }

    static std::string collated(const Node& n, const std::string& sql) {
        if (n.type != OraType::Varchar2 || n.op == Op::Null) return sql;
        return "(" + sql + ") COLLATE \"C\"";
    }

    // Oracle numbers the rows, stops at the limit, then sorts: the limited rows carry their
    // order keys as columns of their own.
    std::string limitedThenOrdered(const BoundSelect& block, const BoundQuery& q) {
        auto column = [](const char* prefix, std::size_t i) {
            return quoteIdent(prefix + std::to_string(i + 1));
        };
        scopes_.push_back(&block);
        std::string inner = "SELECT ", outer = "SELECT ";
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            inner += (i ? ", " : "") + item(*block.items[i].expr) + " AS " + column("#c", i);
            outer += (i ? ", " : "") + column("#c", i) + " AS " + quoteIdent(block.items[i].name);
        }
        for (std::size_t k = 0; k < q.orderBy.size(); ++k) {
            const BoundOrder& o = q.orderBy[k];
            std::size_t index = o.position ? static_cast<std::size_t>(o.position - 1) : 0;
            if (!o.expr && !o.position)
                while (block.items[index].name != o.column) ++index;
            inner += ", " + ordered(o.expr ? *o.expr : *block.items[index].expr) + " AS " +
                     column("#key", k);
        }
        scopes_.pop_back();
        std::string sql = outer + " FROM (" + inner + tail(block) + ") AS " +
                          quoteIdent("#limited") + " ORDER BY ";
        for (std::size_t k = 0; k < q.orderBy.size(); ++k)
            sql += (k ? ", " : "") + column("#key", k) +
                   direction(q.orderBy[k].descending, q.orderBy[k].nullsFirst);
        return sql;
    }

    // A select-list item: text in byte order, so that ORDER BY a position or an output name
    // sorts as Oracle does.
    std::string item(const Node& n) { return collated(n, expr(n)); }

    std::string select(const BoundSelect& block) {
        scopes_.push_back(&block);
        std::string sql = block.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < block.items.size(); ++i)
            sql += (i ? ", " : "") + item(*block.items[i].expr) + " AS " +
                   quoteIdent(block.items[i].name);
        sql += tail(block);
        scopes_.pop_back();
        return sql;
    }

    // FROM, WHERE, GROUP BY, HAVING and LIMIT of a block (in its scope).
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
                return tableName(s.storedName) + alias;
            case BoundSource::Kind::Common:
                return quoteIdent(s.storedName) + alias;
            case BoundSource::Kind::Dual:
                return "(SELECT 'X'::text AS \"DUMMY\")" + alias;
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
                sql += (first ? "" : " CROSS JOIN ") + source(s);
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

    // The slot of a parameter in this unit's statement: the first use numbers it.
    std::string slot(const Node& n) {
        auto [it, added] = slots_.emplace(n.slot, static_cast<int>(slots_.size()) + 1);
        if (added) compiled_->params.push_back(n.op == Op::Sysdate ? kSysdateSlot : n.text);
        return "$" + std::to_string(it->second) + "::" + typeName(n.type);
    }

    std::string expr(const Node& n) {
        switch (n.op) {
            case Op::Null:
                return n.type == OraType::Unknown ? "NULL"
                                                  : std::string("NULL::") + typeName(n.type);
            case Op::Number:
                return n.text;
            case Op::Text:
                return quoteText(n.text);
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
            case Op::Column:
                return column(n);
            case Op::RowId:
                return "(" + quoteIdent(n.qualifier) + ".ctid)::text";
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
                return compare(n);
            case Op::Matches:
                return "((" + expr(*n.args[0]) + ") IS NOT DISTINCT FROM (" + expr(*n.args[1]) +
                       "))";
            case Op::Arith: {
                // a + b - c ... from left to right in numeric, checked against NUMBER's range
                // once; text holds the operator before each term after the first.
                std::string sql = "ora.chk((" + expr(*n.args[0]) + ")::numeric";
                for (std::size_t i = 1; i < n.args.size(); ++i)
                    sql += std::string(" ") + n.text[i - 1] + " " + expr(*n.args[i]);
                return sql + ")";
            }
            case Op::DateAdd:
                return "ora.date_add(" + args(n) + ")";
            case Op::DateDiff:
                return "ora.date_diff(" + args(n) + ")";
            case Op::Concat:
                return concat(n);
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
                return "(" + ordered(*n.args[0]) + (n.negated ? " NOT BETWEEN " : " BETWEEN ") +
                       expr(*n.args[1]) + " AND " + expr(*n.args[2]) + ")";
            case Op::InList:
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT IN (" : " IN (") + args(n, 1) +
                       "))";
            case Op::InQuery:
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT IN (" : " IN (") +
                       query(*n.query) + "))";
            case Op::Like: {
                // Oracle's LIKE has no escape character unless one is named.
                return "(" + expr(*n.args[0]) + (n.negated ? " NOT LIKE " : " LIKE ") +
                       expr(*n.args[1]) + " ESCAPE " +
                       (n.args.size() > 2 ? expr(*n.args[2]) : std::string("''")) + ")";
            }
            case Op::Exists:
                return "EXISTS (" + query(*n.query) + ")";
            case Op::Subquery:
                return "(" + query(*n.query) + ")";
            case Op::Function:
                return function(n);
            case Op::Aggregate:
                return aggregate(n);
            case Op::PackageCall:
                return postgres::serverFunctionName(n.text) + "(" + args(n) + ")";
        }
        throw Error(600, "internal error code, arguments: [emit], [unknown node]");
    }

    // A column of a stored table by its stored name; one of a view, a WITH table or DUAL by the
    // name this emitter gave it.
    std::string column(const Node& n) {
        const std::string qualifier = quoteIdent(n.qualifier) + ".";
        const int index = static_cast<int>(scopes_.size()) - 1 - n.depth;
        const bool stored = index < 0 || n.source < 0 ||
                            static_cast<std::size_t>(n.source) >= scopes_[index]->sources.size() ||
                            scopes_[index]->sources[n.source].kind == BoundSource::Kind::Table;
        return qualifier + (stored ? storedColumn(n.text) : quoteIdent(n.text));
    }

    std::string compare(const Node& n) {
        const Node& a = *n.args[0];
        const bool ordering = n.text != "=" && n.text != "<>";
        const std::string left = ordering ? ordered(a) : expr(a);
        return "(" + left + " " + n.text + " " + expr(*n.args[1]) + ")";
    }

    // a AND b AND c ... written flat, without a parenthesis per term.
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
        std::string sql = "(";
        for (std::size_t i = 0; i < terms.size(); ++i)
            sql += (i ? (n.op == Op::And ? " AND " : " OR ") : "") + expr(*terms[i]);
        return sql + ")";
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
            for (std::size_t i = 0; i < parts.size(); i += kArguments) {
                std::string call = "concat(";
                for (std::size_t k = i; k < std::min(parts.size(), i + kArguments); ++k)
                    call += (k > i ? ", " : "") + parts[k];
                grouped.push_back(call + ")");
            }
            parts = std::move(grouped);
        }
        std::string sql = "nullif(concat(";
        for (std::size_t i = 0; i < parts.size(); ++i) sql += (i ? ", " : "") + parts[i];
        return sql + "), '')";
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
        const std::string& f = n.text;
        if (f == "TO_CHAR_DATE")
            return "to_char(" + expr(*n.args[0]) + ", ora.date_model(" + expr(*n.args[1]) + "))";
        if (f == "TO_CHAR_NUMBER") return "ora.to_char_num(" + args(n) + ")";
        if (f == "TO_CHAR_ANY") return "NULL::text";
        if (f == "TRUNC_ANY")
            return n.args[0]->op == Op::Null
                       ? "NULL"
                       : "trunc((" + expr(*n.args[0]) + ")::numeric, coalesce((" +
                             expr(*n.args[1]) + ")::int, 0))";
        if (f == "TRUNC_NUMBER" || f == "ROUND_NUMBER")
            return std::string(f == "TRUNC_NUMBER" ? "trunc(" : "round(") + "(" + expr(*n.args[0]) +
                   ")::numeric, (" + expr(*n.args[1]) + ")::int)";
        if (f == "UPPER" || f == "LOWER")
            return "(" + lowerAscii(f) + "((" + expr(*n.args[0]) +
                   ") COLLATE \"C.utf8\") COLLATE \"C\")";
        if (f.rfind("EXTRACT_", 0) == 0)
            return "extract(" + lowerAscii(f.substr(8)) + " FROM (" + expr(*n.args[0]) +
                   ")::timestamp(0))";
        if (f == "GREATEST" || f == "LEAST") return extreme(n);
        if (const auto e = emptyableFunctions().find(f); e != emptyableFunctions().end()) {
            std::string sql = "nullif(" + std::string(e->second) + "(";
            for (std::size_t i = 0; i < n.args.size(); ++i) {
                std::string a = f == "CONCAT" ? text(*n.args[i]) : expr(*n.args[i]);
                if ((f == "LPAD" || f == "RPAD") && i == 1) a = "(" + a + ")::int";
                sql += (i ? ", " : "") + a;
            }
            return sql + "), '')";
        }
        const auto it = plainFunctions().find(f);
        if (it == plainFunctions().end())
            throw Error(600, "internal error code, arguments: [emit], [" + f + "]");
        return std::string(it->second) + "(" + args(n) + ")";
    }

    // GREATEST and LEAST are NULL when any argument is; text compares in byte order.
    std::string extreme(const Node& n) {
        std::string anyNull, list;
        for (std::size_t i = 0; i < n.args.size(); ++i) {
            const std::string a = expr(*n.args[i]);
            anyNull += (i ? " OR " : "") + ("(" + a + ") IS NULL");
            list += (i ? ", " : "") + (i == 0 ? collated(*n.args[i], a) : a);
        }
        return "CASE WHEN " + anyNull + " THEN NULL ELSE " + lowerAscii(n.text) + "(" + list + ") END";
    }

    std::string aggregate(const Node& n) {
        const std::string distinct = n.distinct ? "DISTINCT " : "";
        std::string sql;
        if (n.text == "COUNT")
            sql = n.args.empty() ? "count(*)" : "count(" + distinct + expr(*n.args[0]) + ")";
        else if (n.text == "MIN" || n.text == "MAX")
            sql = (n.text == "MIN" ? "min(" : "max(") + distinct + ordered(*n.args[0]) + ")";
        else if (n.text == "SUM")
            sql = "sum(" + distinct + expr(*n.args[0]) + ")";
        else
            sql = "avg(" + distinct + expr(*n.args[0]) + ")";
        if (n.over) {
            std::string over = " OVER (";
            for (std::size_t i = 0; i < n.over->partitionBy.size(); ++i)
                over += (i ? ", " : "PARTITION BY ") + expr(*n.over->partitionBy[i]);
            for (std::size_t i = 0; i < n.over->orderBy.size(); ++i) {
                const bool desc = n.over->orderBy[i].second;
                over += (i ? ", " : " ORDER BY ") + ordered(*n.over->orderBy[i].first) +
                        direction(desc, desc);
            }
            sql += over + ")";
        }
        return n.text == "SUM" ? "ora.chk(" + sql + ")" : sql;
    }

    std::vector<const BoundSelect*> scopes_;  // the blocks being written, innermost last
    std::map<int, int> slots_;                // the binder's slot to this statement's
    Compiled* compiled_ = nullptr;
};

}  // namespace

Translation emitPostgres(const BoundStatement& statement) {
    return Emitter().run(statement);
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
