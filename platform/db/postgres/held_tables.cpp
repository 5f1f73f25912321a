// The session-private tables a session holds itself on a server that takes no writes. Part of
// platform/db/postgres (DESIGN section 3).
#include "platform/db/postgres/held_tables.h"

#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/sql_quote.h"

namespace db::postgres {
namespace {

// The table a view shows the rows of (a private table is a view of its session's rows), or the
// relation itself; the constraints a row must keep are that table's.
constexpr const char* kColumns = R"sql(
WITH rel AS (SELECT to_regclass($1) AS oid),
base AS (SELECT coalesce((SELECT d.refobjid FROM pg_rewrite r JOIN pg_depend d
                           ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
                          AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> r.ev_class
                          WHERE r.ev_class = (SELECT oid FROM rel) ORDER BY d.refobjid LIMIT 1),
                         (SELECT oid FROM rel)) AS oid)
SELECT a.attname, format_type(a.atttypid, a.atttypmod),
       CASE WHEN a.attcollation <> 0 AND a.attcollation <> t.typcollation
            THEN quote_ident(co.collname) END,
       coalesce(b.attnotnull, a.attnotnull),
       (SELECT relname FROM pg_class WHERE oid = (SELECT oid FROM base)),
       (SELECT oid FROM base)
  FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
  LEFT JOIN pg_collation co ON co.oid = a.attcollation
  LEFT JOIN pg_attribute b ON b.attrelid = (SELECT oid FROM base) AND b.attname = a.attname
                          AND NOT b.attisdropped
 WHERE a.attrelid = (SELECT oid FROM rel) AND a.attnum > 0 AND NOT a.attisdropped
 ORDER BY a.attnum
)sql";

// The CHECK constraints of the base table over the held columns only.
constexpr const char* kChecks = R"sql(
SELECT c.conname, pg_get_expr(c.conbin, c.conrelid)
  FROM pg_constraint c
 WHERE c.conrelid = $1::oid AND c.contype = 'c'
   AND NOT EXISTS (SELECT FROM unnest(c.conkey) k
                     JOIN pg_attribute b ON b.attrelid = c.conrelid AND b.attnum = k
                    WHERE b.attname <> ALL (string_to_array($2, ',')))
 ORDER BY c.conname
)sql";

// A value as an element of an array literal: always quoted, so no value reads as anything else.
void appendElement(std::string& out, const std::optional<std::string>& value) {
    if (!value) {
        out += "NULL";
        return;
    }
    out += '"';
    for (const char c : *value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

HeldTables::HeldTables(Connection& connection, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        auto columns = connection.exec(kColumns, {Value(sql::quoteQualified(name))});
        if (columns.rows() == 0) continue;
        Table table;
        table.name = name;
        table.relation = columns.text(0, 4);
        std::string list;
        for (int r = 0; r < columns.rows(); ++r) {
            table.columns.push_back({columns.text(r, 0), columns.text(r, 1), columns.text(r, 2),
                                     columns.text(r, 3) == "t"});
            list += (r ? "," : "") + columns.text(r, 0);
        }
        auto checks = connection.exec(kChecks, {Value(columns.text(0, 5)), Value(list)});
        for (int r = 0; r < checks.rows(); ++r)
            table.checks.push_back({checks.text(r, 0), checks.text(r, 1)});
        tables_.emplace(name, std::move(table));
    }
}

const HeldTables::Table* HeldTables::find(const std::string& name) const {
    const auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string HeldTables::slotName(const std::string& table, std::size_t column) {
    return std::string(1, '\0') + table + '\0' + std::to_string(column);
}

bool HeldTables::isSlot(std::string_view name) {
    return !name.empty() && name.front() == '\0';
}

Value HeldTables::slotValue(std::string_view slot) const {
    const auto end = slot.find('\0', 1);
    const Table& table = tables_.at(std::string(slot.substr(1, end - 1)));
    const std::size_t column = std::stoul(std::string(slot.substr(end + 1)));
    std::string array = "{";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (r) array += ',';
        appendElement(array, table.rows[r][column]);
    }
    return Value(array + "}");
}

std::int64_t HeldTables::apply(Connection& connection, const sql::Compiled& change,
                               const std::vector<Value>& slots,
                               const std::function<bool()>& progress) {
    Table& table = tables_.at(change.heldTable);
    const Result result = connection.exec(change.sql, slots, progress);
    const int width = static_cast<int>(table.columns.size());
    const bool deletes = change.heldChange == sql::StmtKind::Delete;
    std::vector<Row> rows;
    if (change.heldChange == sql::StmtKind::Insert) rows = table.rows;
    std::int64_t changed = 0;
    for (int r = 0; r < result.rows(); ++r) {
        const bool reached = result.text(r, width) == "t";
        if (reached) {
            ++changed;
            if (deletes) continue;
            int verdict = width + 1;
            for (const Column& c : table.columns) {
                if (!c.notNull) continue;
                if (result.text(r, verdict++) == "f")
                    throw Error(1400, "cannot insert NULL: null value in column \"" + c.name +
                                          "\" of relation \"" + table.relation +
                                          "\" violates not-null constraint");
            }
            for (const Check& c : table.checks) {
                if (result.text(r, verdict++) == "f")
                    throw Error(2290, "check constraint violated: new row for relation \"" +
                                          table.relation + "\" violates check constraint \"" +
                                          c.name + "\"");
            }
        }
        Row row;
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row.push_back(result.isNull(r, c) ? std::nullopt
                                              : std::optional<std::string>(result.text(r, c)));
        rows.push_back(std::move(row));
    }
    table.rows = std::move(rows);
    return changed;
}

HeldTables::Contents HeldTables::contents() const {
    Contents out;
    for (const auto& [name, table] : tables_) out.emplace(name, table.rows);
    return out;
}

void HeldTables::restore(Contents contents) {
    for (auto& [name, rows] : contents) tables_.at(name).rows = std::move(rows);
}

}  // namespace db::postgres
