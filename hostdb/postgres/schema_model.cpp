// Reads the host schema's model from the SQLite schema created in a private in-memory database.
// Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/schema_model.h"

#include <sqlite3.h>

#include <map>

#include "hostdb/schema.h"
#include "hostdb/sqlite_util.h"

namespace hostdb::postgres {
namespace {

class MemoryDatabase {
  public:
    MemoryDatabase() {
        const int rc = sqlite3_open(":memory:", &db_);
        if (rc != SQLITE_OK) throwSqlite(db_, rc, "opening the schema model");
    }
    ~MemoryDatabase() { sqlite3_close(db_); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

Table readTable(sqlite3* db, const std::string& schema, const std::string& name) {
    Table table;
    table.name = name;
    const std::string pragma = "PRAGMA " + schema + ".";
    std::map<std::int64_t, std::string> primaryKey;
    Statement columns(db, pragma + "table_info(" + quoted(name) + ")");
    while (columns.step()) {
        table.columns.push_back({.name = columns.text(1),
                                 .type = columns.text(2),
                                 .notNull = columns.integer(3) != 0,
                                 .defaultValue = columns.text(4)});
        if (columns.integer(5) > 0) primaryKey[columns.integer(5)] = columns.text(1);
    }
    for (const auto& [_, column] : primaryKey) table.primaryKey.push_back(column);

    Statement indexes(db, pragma + "index_list(" + quoted(name) + ")");
    std::vector<std::pair<std::string, std::string>> found;  // name, origin
    while (indexes.step()) found.emplace_back(indexes.text(1), indexes.text(3));
    for (auto it = found.rbegin(); it != found.rend(); ++it) {  // index_list lists newest first
        const auto& [index, origin] = *it;
        if (origin == "pk") continue;
        std::vector<std::string> keyColumns;
        Statement info(db, pragma + "index_info(" + quoted(index) + ")");
        while (info.step()) keyColumns.push_back(info.text(2));
        if (origin == "u") {
            table.uniqueKeys.push_back(keyColumns);
        } else {
            const auto dot = index.find('.');
            table.indexes.push_back(
                {index.substr(dot == std::string::npos ? 0 : dot + 1), keyColumns});
        }
    }

    Statement keys(db, pragma + "foreign_key_list(" + quoted(name) + ")");
    std::map<std::int64_t, ForeignKey> byId;
    while (keys.step()) {
        auto& key = byId[keys.integer(0)];
        key.table = keys.text(2);
        key.columns.push_back(keys.text(3));
        key.keys.push_back(keys.text(4));
    }
    for (auto& [_, key] : byId) table.foreignKeys.push_back(std::move(key));
    return table;
}

std::vector<Table> readTables(sqlite3* db, const std::string& schema) {
    std::vector<std::string> names;
    Statement list(db,
                   "SELECT name FROM " + schema +
                       ".sqlite_schema WHERE type = 'table' AND name LIKE '%.%' ORDER BY rowid");
    while (list.step()) names.push_back(list.text(0));
    std::vector<Table> tables;
    for (const auto& name : names) tables.push_back(readTable(db, schema, name));
    return tables;
}

// The rows of the error message table, as the SQLite schema fills it.
std::vector<std::vector<db::Value>> readErrorMessages(sqlite3* db, const char* sql, int columns) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) throwSqlite(db, rc, "reading the error messages");
    std::vector<std::vector<db::Value>> rows;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            const auto type = sqlite3_column_type(raw, c);
            if (type == SQLITE_NULL)
                row.emplace_back();
            else if (type == SQLITE_INTEGER)
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, c)));
            else
                row.emplace_back(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, c))));
        }
    }
    sqlite3_finalize(raw);
    return rows;
}

SchemaModel readModel() {
    MemoryDatabase memory;
    sqlite3* db = memory.get();
    createTables(db);
    createIndexes(db);
    createSessionTables(db, "MORVA");
    SchemaModel model;
    model.tables = readTables(db, "main");
    model.sessionTables = readTables(db, "temp");
    model.errorMessageColumns = {"id_mensagem_erro", "prioridade", "codigo_erro_ini",
                                 "codigo_erro_fim",  "padrao",     "mensagem"};
    model.errorMessages = readErrorMessages(
        db,
        "SELECT id_mensagem_erro, prioridade, codigo_erro_ini, codigo_erro_fim, padrao, mensagem "
        "FROM \"morva.mensagem_erro\" ORDER BY id_mensagem_erro",
        6);
    return model;
}

}  // namespace

const SchemaModel& schemaModel() {
    static const SchemaModel model = readModel();
    return model;
}

}  // namespace hostdb::postgres
