// The catalog: tables and column types read from SQLite's schema, refreshed when it changes.
#include "platform/db/bind/catalog.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/db/unicode.h"

namespace db::sql {

namespace {

// Looks tables up by lower-case name and keeps each one found until the schema stamp moves. A
// lookup goes from find through the source's table function, which on SQLite reads the schema and
// then the columns, typing each from its declaration. refresh compares stamps and empties the map
// on a change, so a pointer from find lasts only until such a refresh. Call refresh before a round
// of lookups, since find itself doesn't check the stamp.
long long pragmaNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    long long out = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return out;
}

}  // namespace

// Substring tests run in order and the first hit wins: TIMESTAMP is a Date through TIME,
// VARCHAR2(20) is Varchar2 through CHAR. An empty declaration gives Unknown.
OraType oraTypeOfDeclared(const std::string& declared) {
    const std::string t = upperAscii(declared);
    auto has = [&](const char* word) { return t.find(word) != std::string::npos; };
    if (has("DATE") || has("TIME")) return OraType::Date;
    if (has("BLOB") || has("RAW")) return OraType::Blob;
    if (has("CHAR") || has("TEXT") || has("CLOB")) return OraType::Varchar2;
    if (has("INT") || has("REAL") || has("NUM") || has("FLOA") || has("DOUB") || has("DEC"))
        return OraType::Number;
    return OraType::Unknown;
}

namespace {

std::optional<CatalogTable> readSqliteTable(sqlite3* db, const std::string& key) {
    std::optional<CatalogTable> table;
    sqlite3_stmt* st = nullptr;
    // TEMP first, as SQLite resolves an unqualified name.
    const char* sql =
        "SELECT name FROM temp.sqlite_schema WHERE type IN ('table','view') AND lower(name) = ?1 "
        "UNION ALL "
        "SELECT name FROM main.sqlite_schema WHERE type IN ('table','view') AND lower(name) = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            table.emplace();
            table->storedName = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    }
    sqlite3_finalize(st);
    // A name that matched stays a table even when its column query can't be prepared; its column
    // list is then empty.
    if (table) {
        std::string pragma = "SELECT name, type FROM pragma_table_info(?1)";
        if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            // Bound as a value, a stored name with a dot stays one table name instead of splitting
            // into schema and table.
            sqlite3_bind_text(st, 1, table->storedName.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto text = [&](int i) {
                    auto p = sqlite3_column_text(st, i);
                    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
                };
                table->columns.push_back({upperAscii(text(0)), oraTypeOfDeclared(text(1))});
            }
        }
        sqlite3_finalize(st);
    }
    return table;
}

}  // namespace

Catalog::Catalog(sqlite3* db)
    : source_{[db] {
                  // The multiplier keeps the two versions apart in one number: main 5 and temp 2
                  // give 5000017, while main 2 and temp 5 give 2000011.
                  return pragmaNumber(db, "PRAGMA main.schema_version") * 1000003 +
                         pragmaNumber(db, "PRAGMA temp.schema_version");
              },
              [db](const std::string& name) { return readSqliteTable(db, name); }} {}

long long Catalog::refresh() {
    const long long stamp = source_.stamp();
    if (stamp != stamp_) {
        stamp_ = stamp;
        tables_.clear();
    }
    return stamp;
}

const CatalogTable* Catalog::find(const std::string& dottedName) {
    const std::string key = lowerAscii(dottedName);
    auto it = tables_.find(key);
    if (it != tables_.end()) return it->second ? &*it->second : nullptr;
    // A miss is asked of the source again each time.
    std::optional<CatalogTable> table = source_.table(key);
    // Only names that exist are kept: text of any kind must not grow the catalog.
    if (!table) return nullptr;
    auto [pos, _] = tables_.emplace(key, std::move(table));
    // Map nodes don't move on insertion, so pointers returned earlier survive this one.
    return &*pos->second;
}

}  // namespace db::sql
