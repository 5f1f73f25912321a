// The host schema on PostgreSQL, rendered from the SQLite schema's model (schema_model.h):
// INTEGER is bigint, REAL numeric (Oracle's NUMBER, exact), DATE timestamp(0), TEXT text in byte
// order (COLLATE "C") that never holds the empty string, BLOB bytea. The session-private tables
// are views over one table holding every session's rows, each row marked with the server process
// of its session (see session_tables below). Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/schema.h"

#include <map>

#include "hostdb/postgres/schema_model.h"
#include "hostdb/schema.h"
#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"

namespace hostdb::postgres {
namespace {

using db::postgres::Connection;

constexpr const char* kSchemas[] = {"morva", "morva_fis", "morva_mat", "morva_ven", "morva_pcp"};

// Checks the SQLite schema states in its own dialect; a PostgreSQL type already holds the DATE
// form and the never-empty text check is rendered with each text column.
const std::multimap<std::string, std::string>& tableChecks() {
    static const std::multimap<std::string, std::string> checks = {
        {"morva.versao_esquema", "id = 1"},
        {"morva.papel_senha", "iteracoes > 0"},
        {"morva.mensagem_erro", "(codigo_erro_ini IS NULL) = (codigo_erro_fim IS NULL)"},
        {"morva.mensagem_erro", "codigo_erro_ini IS NOT NULL OR padrao IS NOT NULL"},
        {"morva_ven.linha", "valida_palletizacao_expedicao IN (0, 1)"},
        {"morva_pcp.lote_entrada", "expedido IN (0, 1)"},
        {"morva_pcp.lote_entrada", "cancelado IN (0, 1)"},
        {"morva.clausula_in", "num_nonnulls(numero, data, caracter) = 1"},
    };
    return checks;
}

std::string list(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string columnDefinition(const Column& c) {
    std::string sql = c.name + " ";
    if (c.type == "INTEGER")
        sql += "bigint";
    else if (c.type == "REAL")
        sql += "numeric";
    else if (c.type == "DATE")
        sql += "timestamp(0)";
    else if (c.type == "BLOB")
        sql += "bytea";
    else
        sql += "text COLLATE \"C\" CHECK (" + c.name + " <> '')";
    if (c.notNull) sql += " NOT NULL";
    if (!c.defaultValue.empty()) sql += " DEFAULT " + c.defaultValue;
    return sql;
}

// The table's columns (after `leading`, when given), keys and checks; the statement is named
// `name`.
std::string createTable(const Table& t, const std::string& name, const std::string& leading = {}) {
    std::vector<std::string> parts;
    if (!leading.empty()) parts.push_back(leading);
    for (const auto& c : t.columns) parts.push_back(columnDefinition(c));
    if (!t.primaryKey.empty()) parts.push_back("PRIMARY KEY (" + list(t.primaryKey) + ")");
    for (const auto& u : t.uniqueKeys) parts.push_back("UNIQUE (" + list(u) + ")");
    const auto [from, to] = tableChecks().equal_range(t.name);
    for (auto it = from; it != to; ++it) parts.push_back("CHECK (" + it->second + ")");
    std::string sql = "CREATE TABLE " + name + " (\n  ";
    for (std::size_t i = 0; i < parts.size(); ++i) sql += (i ? ",\n  " : "") + parts[i];
    return sql + "\n);\n";
}

// A session-private table: the rows of every session in "<name>_sessoes", each marked with the
// process id of its server session, and the view "<name>" showing a session its own rows only.
// Inserting through the view marks the row; other sessions' rows cannot be read, changed or
// deleted through it, and the table itself is granted to no one. Rows a session left behind
// (a crash) are removed when a new session opens (morva.abre_sessao). Being ordinary tables, they
// need no creation per session, and a statement names them as on Oracle.
std::string sessionTable(const Table& t) {
    const std::string rows = t.name + "_sessoes";
    std::string sql = createTable(t, rows, "sessao integer NOT NULL DEFAULT pg_backend_pid()");
    std::vector<std::string> columns;
    for (const auto& c : t.columns) columns.push_back(c.name);
    sql += "CREATE INDEX ON " + rows + " (sessao";
    for (const auto& index : t.indexes) sql += ", " + list(index.columns);
    sql += ");\n";
    sql += "CREATE VIEW " + t.name + " WITH (security_barrier) AS SELECT " + list(columns) +
           " FROM " + rows + " WHERE sessao = pg_backend_pid() WITH CASCADED CHECK OPTION;\n";
    return sql;
}

std::string tablesScript() {
    std::string sql;
    for (const char* schema : kSchemas) sql += "CREATE SCHEMA " + std::string(schema) + ";\n";
    const auto& model = schemaModel();
    for (const auto& t : model.tables) sql += createTable(t, t.name);
    for (const auto& t : model.sessionTables) sql += sessionTable(t);
    // The companies a session may see follow its login user directly.
    sql +=
        "CREATE VIEW morva.empresas_permitidas AS SELECT codigo_empresa FROM "
        "morva.usuario_empresa WHERE usuario = upper(session_user);\n";
    return sql;
}

// Indexes first, then statistics, then the foreign keys: each key is checked by one join the
// planner can only choose well with the statistics in place. The memory settings hold for this
// transaction only.
std::string keysAndIndexesScript() {
    std::string sql =
        "SET LOCAL maintenance_work_mem = '256MB';\n"
        "SET LOCAL work_mem = '64MB';\n";
    for (const auto& t : schemaModel().tables) {
        for (const auto& index : t.indexes) {
            sql += "CREATE INDEX " + index.name + " ON " + t.name + " (" + list(index.columns) +
                   ");\n";
        }
    }
    sql += "ANALYZE;\n";
    for (const auto& t : schemaModel().tables) {
        for (const auto& k : t.foreignKeys) {
            sql += "ALTER TABLE " + t.name + " ADD FOREIGN KEY (" + list(k.columns) +
                   ") REFERENCES " + k.table + " (" + list(k.keys) + ");\n";
        }
    }
    return sql;
}

[[noreturn]] void notHostDatabase(const std::string& server, const std::string& why) {
    throw db::Error(
        20901, "o banco de dados " + server + " não é um banco de dados do host (" + why + ")");
}

}  // namespace

bool holdsSchema(Connection& connection) {
    auto found = connection.exec(
        "SELECT count(*) FROM pg_namespace WHERE nspname IN ('morva', 'morva_fis', 'morva_mat', "
        "'morva_ven', 'morva_pcp')");
    return found.text(0, 0) != "0";
}

void dropSchema(Connection& connection) {
    std::string sql;
    for (const char* schema : kSchemas)
        sql += "DROP SCHEMA IF EXISTS " + std::string(schema) + " CASCADE;\n";
    sql += "DROP SCHEMA IF EXISTS ora CASCADE;\n";
    connection.execScript(sql);
}

void createTables(Connection& connection) {
    connection.execScript(tablesScript());
    connection.exec(
        "INSERT INTO morva.versao_esquema (id, produto, versao) VALUES (1, 'MORVA', $1)",
        std::vector<db::Value>{db::Value(kSchemaVersion)});
    const auto& model = schemaModel();
    std::vector<std::string> placeholders;
    for (std::size_t i = 1; i <= model.errorMessageColumns.size(); ++i)
        placeholders.push_back("$" + std::to_string(i));
    const std::string insert = "INSERT INTO morva.mensagem_erro (" +
                               list(model.errorMessageColumns) + ") VALUES (" + list(placeholders) +
                               ")";
    for (const auto& row : model.errorMessages) connection.exec(insert, row);
}

void createKeysAndIndexes(Connection& connection) {
    connection.execScript(keysAndIndexesScript());
}

void checkSchema(Connection& connection, const std::string& server) {
    auto table = connection.exec("SELECT to_regclass('morva.versao_esquema') IS NOT NULL");
    if (table.text(0, 0) != "t") notHostDatabase(server, "esquema morva ausente");
    auto marker = connection.exec("SELECT produto, versao FROM morva.versao_esquema WHERE id = 1");
    if (marker.rows() != 1 || marker.text(0, 0) != "MORVA")
        notHostDatabase(server, "marca de versão do esquema ausente ou divergente");
    const int version = std::stoi(marker.text(0, 1));
    if (version != kSchemaVersion) {
        throw db::Error(20902, "o banco de dados " + server + " tem o esquema versão " +
                                   std::to_string(version) + "; este servidor usa a versão " +
                                   std::to_string(kSchemaVersion));
    }
}

}  // namespace hostdb::postgres
