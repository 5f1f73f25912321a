// The shared walk over a statement's clauses. The writer keeps the blocks it is inside of as a
// stack of scopes, so that a column node (which names its source by index and by how many blocks
// out it is) finds whether its source is a stored table or a derived one.
#include "platform/db/emit/statement_writer.h"

#include "platform/db/error.h"
#include "platform/db/sql_quote.h"

namespace db::sql {

namespace {

// Appends `s` between `quote`s, an inner quote doubled.
void appendQuoted(std::string& out, const std::string& s, char quote) {
    // The quote is also its own escape, so an inner one is written twice: with a single quote,
    // it's becomes 'it''s'. A string without the quote is appended whole, which gives the same
    // text as the loop would.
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

// A named column of a limited block: "#c1", "#key2".
std::string numbered(const char* prefix, std::size_t i) {
    // The index counts from 0 and the name from 1, so i = 0 with "#c" gives "#c1".
    // limitedThenOrdered writes these names in the inner select and again outside it, so both must
    // come from here.
    return quoteIdent(prefix + std::to_string(i + 1));
}

}  // namespace

// A query or DML statement is one unit and fills t.main; a call or a block fills t.steps, in
// order. For any other kind no SQL is written and only the fields copied at the end carry
// information.
Translation StatementWriter::run(const BoundStatement& st) {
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
            // hasArguments is true only for a Call step that has values. Without values the step's
            // text is a bare SELECT with an empty list, so the flag has to be tested before that
            // text is used.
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

Compiled StatementWriter::unit(const BoundUnit& u) {
    Compiled c;
    // Has to come before any text is written: the clauses call the backend's hooks, and this is
    // where the backend learns which Compiled they belong to. That object is local to this call,
    // so a reference to it must not be used after the unit is done.
    beginUnit(u, c);
    switch (u.kind) {
        case StmtKind::Select:
            c.sql = query(*u.query);
            // Only a query and a call set columns; for INSERT, UPDATE and DELETE they stay empty.
            c.columns = u.query->columns;
            break;
        case StmtKind::Insert:
            c.sql = insert(u);
            break;
        case StmtKind::Update:
            // The table gets its alias because column() writes each column reference as
            // alias.name. No block is on the scope stack here, so a reference to the target finds
            // no scope and is written as a stored column.
            c.sql = "UPDATE " + tableName(u.table) + " AS " + quoteIdent(u.alias) + " SET ";
            // columns[i] is set from values[i], so there must be a value for every column.
            for (std::size_t i = 0; i < u.columns.size(); ++i) {
                if (i) c.sql += ", ";
                columnName(u.columns[i], true, c.sql);
                c.sql += " = " + expr(*u.values[i]);
            }
            c.sql += where(u.where);
            break;
        case StmtKind::Delete:
            c.sql =
                "DELETE FROM " + tableName(u.table) + " AS " + quoteIdent(u.alias) + where(u.where);
            break;
        case StmtKind::Call:
            // A call becomes a query of one row whose columns are the argument values, named ARG1,
            // ARG2 and so on by position, each with the type of its expression.
            c.sql = "SELECT ";
            for (std::size_t i = 0; i < u.values.size(); ++i) {
                c.sql += (i ? ", " : "") + expr(*u.values[i]);
                c.columns.push_back({"ARG" + std::to_string(i + 1), u.values[i]->type});
            }
            break;
        default:
            break;
    }
    return c;
}

std::string StatementWriter::insert(const BoundUnit& u) {
    std::string sql = "INSERT INTO " + tableName(u.table) + " (";
    for (std::size_t i = 0; i < u.columns.size(); ++i) {
        if (i) sql += ", ";
        columnName(u.columns[i], true, sql);
    }
    sql += ") ";
    // A unit with a query is INSERT ... SELECT and its values are not looked at; without one,
    // values is written as a single row in the order of the column list.
    if (u.query) return sql + query(*u.query);
    sql += "VALUES (";
    for (std::size_t i = 0; i < u.values.size(); ++i) sql += (i ? ", " : "") + expr(*u.values[i]);
    return sql + ")";
}

std::string StatementWriter::where(const std::vector<NodePtr>& conjuncts) {
    // An empty list must give no text at all, since callers append the result without a test. Each
    // conjunct is written on its own and the backend joins them, so it can split a long list into
    // groups.
    if (conjuncts.empty()) return {};
    return " WHERE " + logical(emitted(conjuncts), " AND ");
}

// --- queries ----------------------------------------------------------------------------------

std::string StatementWriter::query(const BoundQuery& q) {
    std::string with;
    for (const auto& table : q.with)
        with += (with.empty() ? "WITH " : ", ") + quoteIdent(table.alias) + " AS (" +
                query(*table.query) + ")";
    if (!with.empty()) with += " ";
    const bool single = q.branches.size() == 1;
    // Oracle's ROWNUM takes its rows before the sort: with a limit of 3, three rows are picked and
    // then ordered, while ORDER BY ... LIMIT 3 would order all rows first. Such a block needs the
    // nested form. A block that groups or takes DISTINCT rows does not, as its limit already sits
    // inside "#rows" and ORDER BY can follow directly.
    if (single && q.branches.front().rowLimit && !limitsBeforeGrouping(q.branches.front()) &&
        !q.orderBy.empty())
        return limitedThenOrdered(q.branches.front(), q, with);
    // A LIMIT at the end of one branch would not belong to that branch alone in a compound, so a
    // limited branch is wrapped by the backend. A single block needs no wrapping.
    std::vector<std::string> terms;
    terms.reserve(q.branches.size());
    for (const BoundSelect& block : q.branches)
        terms.push_back(!single && block.rowLimit ? limitedBranch(select(block)) : select(block));
    std::string sql = compound(std::move(terms), q.ops);
    if (!q.orderBy.empty()) {
        // The keys are expressions of the first block's sources.
        scopes_.push_back(&q.branches.front());
        sql += " ORDER BY ";
        for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
            const BoundOrder& o = q.orderBy[i];
            if (i) sql += ", ";
            // Three forms of key, tested in this order: a position counted from 1 (0 means none),
            // the name of a result column, or an expression over the first block's sources.
            if (o.position)
                sql += std::to_string(o.position);
            else if (!o.column.empty())
                appendIdent(sql, o.column);
            else
                sortable(*o.expr, sql);
            sql += direction(o.descending, o.nullsFirst);
        }
        scopes_.pop_back();
    }
    return with + sql;
}

std::string StatementWriter::limitedThenOrdered(const BoundSelect& block, const BoundQuery& q,
                                                const std::string& with) {
    // Writes the block with its items as "#c1", "#c2"... and each sort key as "#key1", "#key2"...,
    // limited but unsorted; the outer select restores the names and sorts by the keys. For one
    // item NAME ordered by position 1, inner selects the same expression as "#c1" and "#key1", and
    // outer is "#c1" AS "NAME". Numbered names stay distinct even when two items share a name.
    scopes_.push_back(&block);
    std::string inner = "SELECT ", outer = "SELECT ";
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        if (i) inner += ", ";
        sortable(*block.items[i].expr, inner);
        inner += " AS " + numbered("#c", i);
        outer += (i ? ", " : "") + numbered("#c", i) + " AS " + quoteIdent(block.items[i].name);
    }
    for (std::size_t k = 0; k < q.orderBy.size(); ++k) {
        const BoundOrder& o = q.orderBy[k];
        // A position counts from 1 and the items from 0, so position 2 is items[1]. A key given by
        // name takes the first item of that name; the search has no other end, so the name must be
        // that of an item.
        std::size_t index = o.position ? static_cast<std::size_t>(o.position - 1) : 0;
        if (!o.expr && !o.position)
            while (block.items[index].name != o.column) ++index;
        inner += ", ";
        // The key is computed inside, where the block's sources can still be named; outside only
        // the numbered columns exist.
        sortable(o.expr ? *o.expr : *block.items[index].expr, inner);
        inner += " AS " + numbered("#key", k);
    }
    // tail pushes the block itself. Left on the stack twice, the block would also answer for depth
    // 1, and a reference to an enclosing block would find the wrong sources.
    scopes_.pop_back();
    tail(block, inner);
    std::string orderBy = " ORDER BY ";
    for (std::size_t k = 0; k < q.orderBy.size(); ++k)
        orderBy += (k ? ", " : "") + numbered("#key", k) +
                   direction(q.orderBy[k].descending, q.orderBy[k].nullsFirst);
    return limitedThenOrdered(with, inner, outer, orderBy);
}

std::string StatementWriter::select(const BoundSelect& block) {
    // The mark is set before the select list, whose columns must already be read from "#rows", and
    // it stays after the return, because query writes the ORDER BY keys of this block later and
    // they need the same form.
    if (limitsBeforeGrouping(block)) throughRows_.insert(&block);
    scopes_.push_back(&block);
    std::string sql = block.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        if (i) sql += ", ";
        // ORDER BY may name an item by position or by alias and then sorts by the item as written
        // here, so the item itself takes the sortable form.
        sortable(*block.items[i].expr, sql);
        sql += " AS ";
        appendIdent(sql, block.items[i].name);
    }
    scopes_.pop_back();
    tail(block, sql);
    return sql;
}

bool StatementWriter::limitsBeforeGrouping(const BoundSelect& block) {
    // With a limit of 2 over five rows, COUNT(*) has to give 2; a LIMIT after the grouping would
    // only cut the one result row and still give 5. The test is whether a limit is present, so a
    // limit of 0 counts too.
    return block.rowLimit && (block.aggregate || block.distinct);
}

// Oracle numbers the rows as they leave FROM and WHERE, before grouping and DISTINCT: the first n
// of them become the derived table "#rows", whose columns are named "alias.column", and the
// block's other clauses read its sources' columns from there.
void StatementWriter::limitedRows(const BoundSelect& block, std::string& out) {
    out += "(SELECT ";
    bool first = true;
    // Every column of every source is passed on, used or not, so any later clause finds its
    // column. The alias in the new name keeps sources apart: id of a and id of b become "a.id" and
    // "b.id". column() builds the same name, and the two must agree.
    for (const BoundSource& s : block.sources)
        for (const CatalogColumn& c : s.columns) {
            if (!first) out += ", ";
            first = false;
            appendIdent(out, s.alias);
            out += '.';
            columnName(c.name, s.kind == BoundSource::Kind::Table, out);
            out += " AS ";
            appendIdent(out, s.alias + "." + c.name);
        }
    // With no columns to list, a constant keeps the select valid and still gives one row for each
    // row of FROM, which is what COUNT(*) counts.
    if (first) out += "1";
    out += " FROM ";
    from(block, out);
    out += where(block.where);
    out += " LIMIT " + std::to_string(*block.rowLimit) + ") AS \"#rows\"";
}

void StatementWriter::tail(const BoundSelect& block, std::string& out) {
    scopes_.push_back(&block);
    out += " FROM ";
    const bool grouped = limitsBeforeGrouping(block);
    if (grouped) {
        // FROM and WHERE inside the derived table must name the real sources ("t"."g"), so the
        // mark is lifted while they are written. GROUP BY and HAVING stand outside it and need
        // "#rows"."t.g", so the mark is put back.
        throughRows_.erase(&block);
        limitedRows(block, out);
        throughRows_.insert(&block);
    } else {
        from(block, out);
        out += where(block.where);
    }
    // The keys as written, without the order `sorted` gives them: the select list, HAVING and
    // ORDER BY may name a key inside any expression (g || 'x', upper(g) || '!'), and a backend
    // takes them as grouped only where it finds the key itself. Equal texts are equal bytes in
    // either order, so the groups are the same.
    for (std::size_t i = 0; i < block.groupBy.size(); ++i) {
        out += i ? ", " : " GROUP BY ";
        expr(*block.groupBy[i], out);
    }
    if (block.having) {
        out += " HAVING ";
        expr(*block.having, out);
    }
    // A grouped block already has its limit inside "#rows"; a second one here would cut the
    // groups.
    if (block.rowLimit && !grouped) out += " LIMIT " + std::to_string(*block.rowLimit);
    scopes_.pop_back();
}

std::string StatementWriter::inScope(const BoundSelect& block, const Node& n) {
    // Columns name their block by its distance from the top of the stack, so an expression written
    // outside its block's own clauses needs that block pushed for the time.
    scopes_.push_back(&block);
    std::string sql = expr(n);
    scopes_.pop_back();
    return sql;
}

void StatementWriter::source(const BoundSource& s, std::string& out) {
    switch (s.kind) {
        case BoundSource::Kind::Table:
            storedSource(s.storedName, out);
            break;
        case BoundSource::Kind::Common:
            appendIdent(out, s.storedName);
            break;
        case BoundSource::Kind::Dual:
            out += dual();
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

void StatementWriter::from(const BoundSelect& block, std::string& out) {
    if (block.ansi) {
        // Indexed by the value of the source's join, so the order of the texts must follow that
        // enum. The join of the first source is not looked at, as nothing stands before it.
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
    // joinOrder, not the order of sources, decides what is written first, because an ON condition
    // can only name tables already joined. A partner of -1 marks a source that is not
    // outer-joined; any other value gives a LEFT JOIN and requires an ON condition.
    for (int index : block.joinOrder) {
        const BoundSource& s = block.sources[index];
        if (s.partner == -1) {
            if (!first) out += crossJoin();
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

void StatementWriter::appendIdent(std::string& out, const std::string& name) {
    appendQuoted(out, name, '"');
}

const char* StatementWriter::setOperator(SetOp op) {
    // Indexed by the enum's value, so the texts must keep the order of SetOp.
    static const char* const text[] = {" UNION ALL ", " UNION ", " INTERSECT ", " EXCEPT "};
    return text[static_cast<int>(op)];
}

std::string StatementWriter::direction(bool descending, bool nullsFirst) {
    // The place of NULLs is always spelled out because the defaults differ: ascending, SQLite puts
    // NULLs first and PostgreSQL puts them last.
    return std::string(descending ? " DESC" : " ASC") +
           (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
}

std::string StatementWriter::joined(const std::vector<std::string>& parts, std::size_t from,
                                    std::size_t to, const char* separator) {
    std::string sql;
    // The range is half open, and from equal to to gives an empty string.
    for (std::size_t k = from; k < to; ++k) {
        if (k > from) sql += separator;
        sql += parts[k];
    }
    return sql;
}

// --- expressions: each written at the end of `out` --------------------------------------------

std::vector<std::string> StatementWriter::emitted(const std::vector<NodePtr>& nodes) {
    std::vector<std::string> parts;
    parts.reserve(nodes.size());
    for (const auto& a : nodes) parts.push_back(expr(*a));
    return parts;
}

void StatementWriter::args(const Node& n, std::string& out, std::size_t from) {
    for (std::size_t i = from; i < n.args.size(); ++i) {
        if (i > from) out += ", ";
        expr(*n.args[i], out);
    }
}

void StatementWriter::call(const char* name, const Node& n, std::string& out) {
    out += name;
    out += '(';
    args(n, out);
    out += ')';
}

void StatementWriter::sortable(const Node& n, std::string& out) {
    out += sorted(n, expr(n));
}

std::string StatementWriter::functionCall(const BackendForm& form, const Node& n) {
    const auto parts = emitted(n.args);
    std::vector<std::string> inOrder;
    // The sortable texts are made only for a form that asks for them, and from the parts already
    // written, so no argument is written twice for them.
    if (form.sql.find("%s") != std::string_view::npos)
        for (std::size_t i = 0; i < parts.size(); ++i)
            inOrder.push_back(sorted(*n.args[i], parts[i]));
    std::string over;
    if (n.over) window(*n.over, over);
    return formText(form, parts, inOrder, n.distinct ? "DISTINCT " : "", over);
}

std::string StatementWriter::formText(const BackendForm& form, std::span<const std::string> args,
                                      std::span<const std::string> sorted,
                                      std::string_view distinct, std::string_view over) {
    auto all = [](std::span<const std::string> parts) {
        std::string sql;
        for (std::size_t k = 0; k < parts.size(); ++k) sql += (k ? ", " : "") + parts[k];
        return sql;
    };
    const auto wrong = [] { return Error(600, "internal error code, arguments: [emit], [form]"); };
    // A form without a template is a plain call: function f with arguments a and b gives f(a, b).
    // Otherwise the template is copied and each % code replaced; "(%2 || %1)" with a and b gives
    // "(b || a)".
    if (form.sql.empty()) return std::string(form.function) + "(" + all(args) + ")";
    const std::string_view sql = form.sql;
    std::string out;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] != '%') {
            out += sql[i];
            continue;
        }
        // A % at the very end yields a zero character, which matches no code and so ends in the
        // error. "%%" is an error as well: a template cannot hold a literal percent sign.
        const char c = i + 1 < sql.size() ? sql[++i] : '\0';
        if (c >= '1' && c <= '9') {
            // %1 is args[0] and %9 the last that can be named; arguments beyond the ninth are
            // reached only through the codes that write all of them.
            const auto k = static_cast<std::size_t>(c - '1');
            if (k >= args.size()) throw wrong();
            out += args[k];
        } else if (c == '*') {
            out += all(args);
        } else if (c == '+') {
            // A single argument a becomes "a, NULL", for functions that need at least two.
            out += all(args) + (args.size() == 1 ? ", NULL" : "");
        } else if (c == '?') {
            // Two arguments give "(a) IS NULL OR (b) IS NULL" with no parentheses around the
            // whole, so the template has to supply them where it combines the test with other
            // conditions.
            for (std::size_t k = 0; k < args.size(); ++k)
                out += (k ? " OR (" : "(") + args[k] + ") IS NULL";
        } else if (c == 's' && i + 1 < sql.size() && sql[i + 1] == '*' &&
                   sorted.size() == args.size()) {
            // The s is already consumed; this steps over the star. When the sortable texts do not
            // match the arguments in number, the branch is not taken and the code ends in the
            // error.
            ++i;
            out += all(sorted);
        } else if (c == 'd') {
            out += distinct;
        } else if (c == 'o') {
            out += over;
        } else {
            throw wrong();
        }
    }
    return out;
}

void StatementWriter::window(const Window& over, std::string& out) {
    out += " OVER (";
    for (std::size_t i = 0; i < over.partitionBy.size(); ++i) {
        out += i ? ", " : "PARTITION BY ";
        // Partitions depend only on equality, so these keys are written plainly, while the ORDER
        // BY keys below take the sortable form.
        expr(*over.partitionBy[i], out);
    }
    for (std::size_t i = 0; i < over.orderBy.size(); ++i) {
        const bool desc = over.orderBy[i].second;
        out += i ? ", " : " ORDER BY ";
        sortable(*over.orderBy[i].first, out);
        // Oracle's default order: NULLs first when descending, last when ascending.
        out += direction(desc, desc);
    }
    out += ')';
}

std::string StatementWriter::expr(const Node& n) {
    std::string out;
    expr(n, out);
    return out;
}

void StatementWriter::expr(const Node& n, std::string& out) {
    switch (n.op) {
        case Op::Number:
            out += n.text;
            return;
        case Op::Text:
            appendQuoted(out, n.text, '\'');
            return;
        case Op::Column:
            return column(n, out);
        case Op::RowNum:
            // SQL allows no window function in WHERE, so a condition that limits rows by ROWNUM
            // has to arrive as the block's rowLimit and not as this node.
            out += "row_number() OVER ()";
            return;
        case Op::Negate:
        case Op::Not:
            // The parentheses also keep a double negation from becoming "--", which starts a
            // comment in SQL: it is written (-(-x)).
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
            // Equality does not depend on the sort order, so only the other comparisons take the
            // sortable form, and only on the left operand. BETWEEN below does the same.
            if (n.text != "=" && n.text != "<>")
                sortable(*n.args[0], out);
            else
                expr(*n.args[0], out);
            out += ' ';
            out += n.text;
            out += ' ';
            expr(*n.args[1], out);
            out += ')';
            return;
        case Op::Case: {
            out += "CASE";
            // The arguments are condition and result in turn, with ELSE last: five arguments with
            // hasElse give 4 here, so two WHEN branches, and the fifth is the ELSE.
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
            sortable(*n.args[0], out);
            out += n.negated ? " NOT BETWEEN " : " BETWEEN ";
            expr(*n.args[1], out);
            out += " AND ";
            expr(*n.args[2], out);
            out += ')';
            return;
        case Op::InList:
        case Op::InQuery:
            out += '(';
            // For a subquery all arguments are the left side, and several of them form a row
            // value, as in ((a, b) IN (SELECT ...)). For a list, args[0] is the left side and the
            // list starts at args[1].
            if (n.op == Op::InQuery && n.args.size() > 1) {
                out += '(';
                args(n, out, 0);
                out += ')';
            } else {
                expr(*n.args[0], out);
            }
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
            } else {
                out += defaultLikeEscape();
            }
            out += ')';
            return;
        case Op::Exists:
            out += "EXISTS (";
            out += query(*n.query);
            out += ')';
            return;
        default:
            return backendExpr(n, out);
    }
}

// A column of a stored table by its stored name; one of a view, a WITH table or DUAL by the name
// the writer gave it.
void StatementWriter::column(const Node& n, std::string& out) {
    // Depth 0 is the innermost block: with three blocks on the stack, depth 1 gives index 1. A
    // negative index lies outside every block, which is how the target of an UPDATE or DELETE
    // appears.
    const int index = static_cast<int>(scopes_.size()) - 1 - n.depth;
    if (index >= 0 && throughRows_.contains(scopes_[index])) {
        out += "\"#rows\".";
        appendIdent(out, n.qualifier + "." + n.text);
        return;
    }
    appendIdent(out, n.qualifier);
    out += '.';
    // A source that cannot be found on the stack counts as stored; only one found to be a view,
    // WITH table or DUAL uses the name the writer gave it.
    const bool stored = index < 0 || n.source < 0 ||
                        static_cast<std::size_t>(n.source) >= scopes_[index]->sources.size() ||
                        scopes_[index]->sources[n.source].kind == BoundSource::Kind::Table;
    columnName(n.text, stored, out);
}

std::string StatementWriter::groupedChain(const Node& n, const ChainGroup& write) {
    // The leading blank stands for the first term, which has no operator, so ops and the parts
    // share their indexes.
    std::string ops = " " + n.text;  // ops[i]: the operator before args[i]
    const auto inverse = [](char op) {
        return op == '+' ? '-' : op == '-' ? '+' : op == '*' ? '/' : '*';
    };
    auto call = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
        // A group that follows '-' or '/' is subtracted or divided as a whole, so its inner
        // operators flip: a - b + c with b and c grouped is a - (b - c). This holds only for a
        // chain of one kind, + and - or * and /.
        const bool inverted = from > 0 && (ops[from] == '-' || ops[from] == '/');
        std::string inner;
        for (std::size_t k = from + 1; k < to; ++k) inner += inverted ? inverse(ops[k]) : ops[k];
        return write(inner, parts, from, to);
    };
    auto group = [&](const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
        std::string sql = call(parts, from, to);
        // 250 terms make groups starting at 0, 100 and 200, and the next level has three parts
        // joined by ops[100] and ops[200]. The operators are replaced only after the last group,
        // since the earlier ones of the level still read the old ones.
        if (to == parts.size()) {  // the level is done: the groups' operators are the next's
            std::string kept;
            for (std::size_t k = 0; k < parts.size(); k += kGroup) kept += ops[k];
            ops = std::move(kept);
        }
        return sql;
    };
    const auto parts = grouped(emitted(n.args), group);
    // At most kGroup parts are left and ops now belongs to them, so the last call writes the whole
    // chain; it starts at 0 and inverts nothing.
    return call(parts, 0, parts.size());
}

// a AND b AND c ..., flat: nested nodes of the same operator are one chain.
std::string StatementWriter::chain(const Node& n) {
    // An explicit stack replaces recursion, so a long chain nested to one side does not deepen the
    // call stack.
    std::vector<const Node*> terms, pending{&n};
    while (!pending.empty()) {
        const Node* x = pending.back();
        pending.pop_back();
        if (x->op != n.op) {
            terms.push_back(x);
            continue;
        }
        // Pushed from right to left so that the leftmost is popped first: (a AND b) AND c yields
        // a, b, c in the written order.
        for (auto a = x->args.rbegin(); a != x->args.rend(); ++a) pending.push_back(a->get());
    }
    std::vector<std::string> parts;
    parts.reserve(terms.size());
    for (const Node* t : terms) parts.push_back(expr(*t));
    return logical(std::move(parts), n.op == Op::And ? " AND " : " OR ");
}

}  // namespace db::sql
