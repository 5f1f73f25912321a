// The catalog of a PostgreSQL database, read from pg_class and pg_attribute. Part of
// platform/db/postgres (DESIGN section 3).
#include "platform/db/postgres/catalog.h"

#include <memory>
#include <set>

#include "platform/db/postgres/connection.h"
#include "platform/db/sql_quote.h"
#include "platform/db/unicode.h"

namespace db::postgres {
using sql::quoteQualified;

namespace {

// The names the catalog has looked up, as regclass text, one a line.
using Names = std::set<std::string>;

// A number that changes whenever DDL (of any session) changes what the names looked up resolve
// to: the relation each names now (or none), and its columns' names, types and order. One query
// over the server's catalog per statement, a small part of the statement's own round trip.
long long fingerprint(Connection& connection, const Names& names) {
    if (names.empty()) return 0;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : "\n") + n;
    const auto result = connection.exec(
        "SELECT ('x' || left(md5(coalesce(string_agg(r.name || '=' || coalesce(r.oid::text, '') "
        "|| ':' || coalesce((SELECT string_agg(a.attname || ' ' || "
        "format_type(a.atttypid, a.atttypmod), ',' ORDER BY a.attnum) FROM pg_attribute a "
        "WHERE a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped), ''), ';' "
        "ORDER BY r.name), '')), 15))::bit(60)::bigint "
        "FROM (SELECT n AS name, to_regclass(n)::oid AS oid "
        "FROM unnest(string_to_array($1, E'\\n')) n) r",
        {Value(list)});
    return result.value(0, 0).asInteger();
}

std::optional<sql::CatalogTable> readTable(Connection& connection, Names& names,
                                           const std::string& name) {
    const auto dot = name.find('.');
    if (dot != std::string::npos && name.find('.', dot + 1) != std::string::npos)
        return std::nullopt;  // a name of three parts is no table
    const std::string regclass = quoteQualified(name);
    names.insert(regclass);
    auto rows = connection.exec(
        "SELECT n.nspname, c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.oid = to_regclass($1) AND c.relkind IN ('r', 'v', 'm', 'p', 'f') "
        "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {Value(regclass)});
    if (rows.rows() == 0) return std::nullopt;
    sql::CatalogTable table;
    table.storedName = rows.text(0, 0) + "." + rows.text(0, 1);
    for (int r = 0; r < rows.rows(); ++r)
        table.columns.push_back({upperAscii(rows.text(r, 2)), oraTypeOfServer(rows.text(r, 3))});
    return table;
}

}  // namespace

OraType oraTypeOfServer(const std::string& t) {
    // Prefixes are needed because format_type appends modifiers: "character varying(20)" gives
    // Varchar2 and "numeric(10,2)" gives Number.
    const auto starts = [&](const char* prefix) { return t.rfind(prefix, 0) == 0; };
    if (starts("timestamp") || t == "date") return OraType::Date;
    if (t == "bytea") return OraType::Blob;
    if (t == "text" || starts("character")) return OraType::Varchar2;
    if (starts("numeric") || t == "bigint" || t == "integer" || t == "smallint" ||
        t == "double precision" || t == "real")
        return OraType::Number;
    return OraType::Unknown;
}

sql::CatalogSource catalogSource(Connection& connection, const long long* schemaChanges) {
    auto names = std::make_shared<Names>();
    return {[&connection, names, schemaChanges] {
                // Prime, so that the session's own count and the server's fingerprint never
                // cancel out.
                return fingerprint(connection, *names) ^ (*schemaChanges * 1000003);
            },
            [&connection, names](const std::string& name) {
                return readTable(connection, *names, name);
            }};
}

}  // namespace db::postgres
