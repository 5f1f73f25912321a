// The host schema as data, read from the SQLite schema itself (created in a private in-memory
// database): tables with their columns, keys and indexes, the session-private tables, and the
// rows of the error message table. The PostgreSQL schema is rendered from it, so the two backends
// cannot drift apart. Part of hostdb/postgres (DESIGN section 3).
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

namespace hostdb::postgres {

struct Column {
    std::string name;
    std::string type;  // the SQLite declared type: INTEGER, REAL, TEXT, DATE, BLOB
    bool notNull = false;
    std::string defaultValue;  // SQL text; empty: none
};

struct ForeignKey {
    std::vector<std::string> columns;
    std::string table;  // "schema.table"
    std::vector<std::string> keys;
};

struct Index {
    std::string name;  // without schema
    std::vector<std::string> columns;
};

struct Table {
    std::string name;  // "schema.table"
    std::vector<Column> columns;
    std::vector<std::string> primaryKey;
    std::vector<std::vector<std::string>> uniqueKeys;
    std::vector<ForeignKey> foreignKeys;
    std::vector<Index> indexes;
};

struct SchemaModel {
    std::vector<Table> tables;  // in creation order: parents before children
    // Private to each session: each session's rows (morva.empresas_permitidas follows the login
    // user on the server, and is none of them).
    std::vector<Table> sessionTables;
    std::vector<std::vector<db::Value>> errorMessages;  // rows of morva.mensagem_erro
    std::vector<std::string> errorMessageColumns;
};

// The model of the current schema version (built once, then shared).
const SchemaModel& schemaModel();

}  // namespace hostdb::postgres
