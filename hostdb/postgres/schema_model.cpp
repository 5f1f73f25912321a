// Reads the host schema's model from the SQLite schema created in a private in-memory database.
// Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/schema_model.h"

#include <sqlite3.h>

#include <map>

#include "hostdb/schema.h"
#include "platform/db/sqlite/handle.h"

namespace hostdb::postgres {

using db::sqlite::Statement;

namespace {

// The names hold a dot, as in "morva.papel_senha", which SQL would read as schema and table if
// left bare. A double quote inside a name is not escaped, so none may hold one.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Here `schema` is SQLite's own database name, "main" or "temp"; the host's schema stays part of
// `name`.
Table readTable(sqlite3* db, const std::string& schema, const std::string& name) {
    Table table;
    table.name = name;
    const std::string pragma = "PRAGMA " + schema + ".";
    // Keyed by the column's place in the key, which table_info counts from 1 (0 is outside the
    // key). For columns a, b with PRIMARY KEY (b, a), the rows give a=2, b=1, and the map yields
    // b, a.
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
        // The primary key was already taken from table_info, which also covers an INTEGER PRIMARY
        // KEY, for which SQLite makes no index.
        if (origin == "pk") continue;
        std::vector<std::string> keyColumns;
        Statement info(db, pragma + "index_info(" + quoted(index) + ")");
        while (info.step()) keyColumns.push_back(info.text(2));
        // Origin "u" is a UNIQUE constraint, whose index SQLite names itself, so only its columns
        // are kept.
        if (origin == "u") {
            table.uniqueKeys.push_back(keyColumns);
        } else {
            // PostgreSQL puts an index in its table's schema and accepts no schema in the name it
            // is given: "morva.x" becomes "x", and a name without a dot stays whole.
            const auto dot = index.find('.');
            table.indexes.push_back(
                {index.substr(dot == std::string::npos ? 0 : dot + 1), keyColumns});
        }
    }

    Statement keys(db, pragma + "foreign_key_list(" + quoted(name) + ")");
    // A key of two columns comes as two rows with one id, gathered here into a single ForeignKey
    // with its column pairs aligned.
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
    // The dot filter leaves out SQLite's internal tables, and rowid order keeps creation order, on
    // which parents coming before children depends.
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
    Statement read(db, sql);
    std::vector<std::vector<db::Value>> rows;
    while (read.step()) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) row.push_back(read.value(c));
    }
    return rows;
}

SchemaModel readModel() {
    const db::sqlite::Connection memory(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = memory.get();
    createTables(db);
    createIndexes(db);
    createSessionTables(db, "MORVA");
    SchemaModel model;
    model.tables = readTables(db, "main");
    // On the server the companies a session may see follow its login user (a view of
    // morva.usuario_empresa): no session's rows.
    for (auto& t : readTables(db, "temp"))
        if (t.name != "morva.empresas_permitidas") model.sessionTables.push_back(std::move(t));
    model.errorMessageColumns = {"id_mensagem_erro", "prioridade", "codigo_erro_ini",
                                 "codigo_erro_fim",  "padrao",     "mensagem",
                                 "mensagem_es",      "mensagem_en"};
    // The column order is a contract: createTables in schema.cpp skips the id and binds the other
    // seven, in this order, as $1 to $7 of kMergeMessage.
    model.errorMessages = readErrorMessages(
        db,
        "SELECT id_mensagem_erro, prioridade, codigo_erro_ini, codigo_erro_fim, padrao, mensagem, "
        "mensagem_es, mensagem_en FROM \"morva.mensagem_erro\" ORDER BY id_mensagem_erro",
        8);
    return model;
}

}  // namespace

const SchemaModel& schemaModel() {
    // If readModel throws, the static stays uninitialised and the next call tries again.
    static const SchemaModel model = readModel();
    return model;
}

}  // namespace hostdb::postgres
