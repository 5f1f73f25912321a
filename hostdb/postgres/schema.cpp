// The host schema on PostgreSQL, rendered from the SQLite schema's model (schema_model.h):
// INTEGER is bigint, REAL numeric (Oracle's NUMBER, exact), DATE timestamp(0), TEXT text in byte
// order (COLLATE "C") that never holds the empty string, BLOB bytea. The session-private tables
// are views over one table holding every session's rows, each row marked with the server process
// of its session (see session_tables below). Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/schema.h"

#include <map>
#include <set>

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

// The table's columns (after `leading`, when given), keys and checks, unless the database has
// the table; the statement is named `name`.
std::string createTable(const Table& t, const std::string& name, const std::string& leading = {}) {
    std::vector<std::string> parts;
    if (!leading.empty()) parts.push_back(leading);
    for (const auto& c : t.columns) parts.push_back(columnDefinition(c));
    if (!t.primaryKey.empty()) parts.push_back("PRIMARY KEY (" + list(t.primaryKey) + ")");
    for (const auto& u : t.uniqueKeys) parts.push_back("UNIQUE (" + list(u) + ")");
    const auto [from, to] = tableChecks().equal_range(t.name);
    for (auto it = from; it != to; ++it) parts.push_back("CHECK (" + it->second + ")");
    std::string sql = "CREATE TABLE IF NOT EXISTS " + name + " (\n  ";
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
    std::vector<std::string> key = {"sessao"};
    for (const auto& index : t.indexes)
        key.insert(key.end(), index.columns.begin(), index.columns.end());
    // Named as the server names an index of its own.
    std::string index = rows.substr(rows.find('.') + 1);
    for (const auto& column : key) index += "_" + column;
    sql += "CREATE INDEX IF NOT EXISTS " + index + "_idx ON " + rows + " (" + list(key) + ");\n";
    return sql;
}

std::string sessionView(const Table& t) {
    std::vector<std::string> columns;
    for (const auto& c : t.columns) columns.push_back(c.name);
    return "CREATE VIEW " + t.name + " WITH (security_barrier) AS SELECT " + list(columns) +
           " FROM " + t.name +
           "_sessoes WHERE sessao = pg_backend_pid() WITH CASCADED CHECK "
           "OPTION;\n";
}

std::string tablesScript() {
    std::string sql;
    for (const char* schema : kSchemas)
        sql += "CREATE SCHEMA IF NOT EXISTS " + std::string(schema) + ";\n";
    const auto& model = schemaModel();
    for (const auto& t : model.tables) sql += createTable(t, t.name);
    for (const auto& t : model.sessionTables) sql += sessionTable(t) + sessionView(t);
    // The companies a session may see follow its login user directly.
    sql +=
        "CREATE VIEW morva.empresas_permitidas AS SELECT codigo_empresa FROM "
        "morva.usuario_empresa WHERE usuario = upper(session_user);\n"
        "CREATE TABLE IF NOT EXISTS morva.nivel_servidor (\n"
        "  id integer PRIMARY KEY CHECK (id = 1),\n"
        "  nivel integer NOT NULL\n"
        ");\n";
    return sql;
}

// The columns of the tables that the database's tables lack (a table of an earlier version).
std::string missingColumnsScript(Connection& connection) {
    auto found = connection.exec(
        "SELECT table_schema || '.' || table_name, column_name FROM information_schema.columns "
        "WHERE table_schema IN ('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp')");
    std::set<std::pair<std::string, std::string>> present;
    for (int r = 0; r < found.rows(); ++r) present.emplace(found.text(r, 0), found.text(r, 1));
    std::string sql;
    const auto add = [&](const Table& t, const std::string& name) {
        for (const auto& c : t.columns) {
            if (!present.contains({name, c.name}))
                sql += "ALTER TABLE " + name + " ADD COLUMN " + columnDefinition(c) + ";\n";
        }
    };
    const auto& model = schemaModel();
    for (const auto& t : model.tables) add(t, t.name);
    for (const auto& t : model.sessionTables) add(t, t.name + "_sessoes");
    return sql;
}

// A message of this version: its translations where the database has the same message (the same
// priority, code range, pattern and Portuguese text) without them; the message itself, after the
// others, where the database has no message of that priority, range and pattern. A message whose
// Portuguese text the plant changed keeps it, untranslated.
constexpr const char* kMergeMessage = R"sql(
WITH m (prioridade, ini, fim, padrao, pt, es, en) AS (
  VALUES ($1::bigint, $2::bigint, $3::bigint, $4::text, $5::text, $6::text, $7::text)),
traduzida AS (
  UPDATE morva.mensagem_erro e SET mensagem_es = coalesce(e.mensagem_es, m.es),
                                   mensagem_en = coalesce(e.mensagem_en, m.en)
    FROM m
   WHERE e.prioridade = m.prioridade AND e.codigo_erro_ini IS NOT DISTINCT FROM m.ini
     AND e.codigo_erro_fim IS NOT DISTINCT FROM m.fim AND e.padrao IS NOT DISTINCT FROM m.padrao
     AND e.mensagem = m.pt
     AND ((e.mensagem_es IS NULL AND m.es IS NOT NULL) OR (e.mensagem_en IS NULL AND m.en IS NOT NULL))
  RETURNING 1)
INSERT INTO morva.mensagem_erro
  (id_mensagem_erro, prioridade, codigo_erro_ini, codigo_erro_fim, padrao, mensagem, mensagem_es,
   mensagem_en)
SELECT (SELECT coalesce(max(id_mensagem_erro), 0) + 1 FROM morva.mensagem_erro), m.*
  FROM m
 WHERE NOT EXISTS (SELECT FROM morva.mensagem_erro e
                    WHERE e.prioridade = m.prioridade AND e.codigo_erro_ini IS NOT DISTINCT FROM m.ini
                      AND e.codigo_erro_fim IS NOT DISTINCT FROM m.fim
                      AND e.padrao IS NOT DISTINCT FROM m.padrao)
)sql";

// Indexes first, then statistics, then the foreign keys: each key is checked by one join the
// planner can only choose well with the statistics in place. Only the indexes and keys the
// database lacks (all of them in a new one). The memory settings hold for this transaction only.
std::string keysAndIndexesScript(Connection& connection) {
    auto found = connection.exec(
        "SELECT conrelid::regclass::text || ' (' || array_to_string(ARRAY(SELECT attname "
        "FROM unnest(conkey) WITH ORDINALITY k(n, i) JOIN pg_attribute ON attrelid = conrelid "
        "AND attnum = k.n ORDER BY k.i), ', ') || ') ' || confrelid::regclass::text "
        "FROM pg_constraint WHERE contype = 'f' AND connamespace::regnamespace::text IN "
        "('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp')");
    std::set<std::string> keys;
    for (int r = 0; r < found.rows(); ++r) keys.insert(found.text(r, 0));
    std::string sql =
        "SET LOCAL maintenance_work_mem = '256MB';\n"
        "SET LOCAL work_mem = '64MB';\n";
    for (const auto& t : schemaModel().tables) {
        for (const auto& index : t.indexes) {
            sql += "CREATE INDEX IF NOT EXISTS " + index.name + " ON " + t.name + " (" +
                   list(index.columns) + ");\n";
        }
    }
    std::vector<std::string> tables;
    for (const auto& t : schemaModel().tables) tables.push_back(t.name);
    sql += "ANALYZE " + list(tables) + ";\n";
    for (const auto& t : schemaModel().tables) {
        for (const auto& k : t.foreignKeys) {
            if (keys.contains(t.name + " (" + list(k.columns) + ") " + k.table)) continue;
            sql += "ALTER TABLE " + t.name + " ADD FOREIGN KEY (" + list(k.columns) +
                   ") REFERENCES " + k.table + " (" + list(k.keys) + ");\n";
        }
    }
    return sql;
}

// Every object of the host's schemas and of schema ora that holds no data, as the code makes
// them: the triggers that call its functions, the views, the functions (the generated
// morva_pcp.formata_para_empresa too) and the composite types, each dropped without CASCADE, so
// that an object of the plant's own that depends on one stops the upgrade instead of going with
// it (ORA-20904 names it). The functions of extensions installed there (pgcrypto) stay.
constexpr const char* kDropCodeObjects = R"sql(
DO $$
DECLARE
  esquemas text[] := ARRAY['morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp', 'ora'];
  lista text;
  g record;
  detalhe text;
BEGIN
  FOR g IN SELECT t.tgname, t.tgrelid::regclass AS tabela FROM pg_trigger t
             JOIN pg_proc p ON p.oid = t.tgfoid
            WHERE NOT t.tgisinternal AND p.pronamespace::regnamespace::text = ANY (esquemas) LOOP
    EXECUTE format('DROP TRIGGER %I ON %s', g.tgname, g.tabela);
  END LOOP;
  SELECT string_agg(c.oid::regclass::text, ', ') INTO lista FROM pg_class c
   WHERE c.relkind = 'v' AND c.relnamespace::regnamespace::text = ANY (esquemas)
     AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_class'::regclass
                       AND d.objid = c.oid AND d.deptype = 'e');
  IF lista IS NOT NULL THEN EXECUTE 'DROP VIEW ' || lista; END IF;
  SELECT string_agg(p.oid::regprocedure::text, ', ') INTO lista FROM pg_proc p
   WHERE p.pronamespace::regnamespace::text = ANY (esquemas)
     AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass
                       AND d.objid = p.oid AND d.deptype = 'e');
  IF lista IS NOT NULL THEN EXECUTE 'DROP ROUTINE ' || lista; END IF;
  SELECT string_agg(c.reltype::regtype::text, ', ') INTO lista FROM pg_class c
   WHERE c.relkind = 'c' AND c.relnamespace::regnamespace::text = ANY (esquemas)
     AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_type'::regclass
                       AND d.objid = c.reltype AND d.deptype = 'e');
  IF lista IS NOT NULL THEN EXECUTE 'DROP TYPE ' || lista; END IF;
EXCEPTION WHEN dependent_objects_still_exist THEN
  GET STACKED DIAGNOSTICS detalhe = PG_EXCEPTION_DETAIL;
  RAISE EXCEPTION USING MESSAGE = format('ORA-20904: the host''s objects cannot be made again, '
    'as objects of the plant''s own depend on them: %s (%s); drop those, upgrade, and make them '
    'again', SQLERRM, replace(detalhe, E'\n', '; '));
END $$;
)sql";

// The objects kDropCodeObjects drops, each as "<kind> <schema>.<name>" (a function by its name,
// whatever its arguments; a trigger with its table).
constexpr const char* kCodeObjects = R"sql(
WITH esquemas (nome) AS (VALUES ('morva'), ('morva_fis'), ('morva_mat'), ('morva_ven'),
                                ('morva_pcp'), ('ora'))
SELECT 'trigger ' || t.tgname || ' on ' || t.tgrelid::regclass::text FROM pg_trigger t
  JOIN pg_proc p ON p.oid = t.tgfoid
 WHERE NOT t.tgisinternal AND p.pronamespace::regnamespace::text IN (SELECT nome FROM esquemas)
UNION
SELECT CASE c.relkind WHEN 'v' THEN 'view ' ELSE 'type ' END || c.relnamespace::regnamespace::text
       || '.' || c.relname FROM pg_class c
 WHERE c.relkind IN ('v', 'c') AND c.relnamespace::regnamespace::text IN (SELECT nome FROM esquemas)
   AND NOT EXISTS (SELECT FROM pg_depend d
                    WHERE d.deptype = 'e' AND ((d.classid = 'pg_class'::regclass AND d.objid = c.oid)
                       OR (d.classid = 'pg_type'::regclass AND d.objid = c.reltype)))
UNION
SELECT 'function ' || p.pronamespace::regnamespace::text || '.' || p.proname FROM pg_proc p
 WHERE p.pronamespace::regnamespace::text IN (SELECT nome FROM esquemas)
   AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass
                     AND d.objid = p.oid AND d.deptype = 'e')
)sql";

// What earlier versions made that this one no longer does.
const std::set<std::string>& earlierCodeObjects() {
    static const std::set<std::string> objects = {
        "function morva_pcp.formata_rastreabilidade",
        "function morva_pcp.layout_rastreabilidade",
        "trigger prepara_layout_truncate on morva_pcp.parametros",
    };
    return objects;
}

// The database `server` names (Connection::server: user@host:port/dbname) as a URI to give --db,
// where its host is a name or an address (a socket's folder is not one of a URI).
std::string asUri(const std::string& server) {
    const auto at = server.find('@');
    const auto host = at == std::string::npos ? 0 : at + 1;
    return server.compare(host, 1, "/") == 0 ? server : "postgresql://" + server;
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
    if (const std::string columns = missingColumnsScript(connection); !columns.empty())
        connection.execScript(columns);
    connection.exec(
        "INSERT INTO morva.versao_esquema (id, produto, versao) VALUES (1, 'MORVA', $1) "
        "ON CONFLICT (id) DO NOTHING",
        std::vector<db::Value>{db::Value(kSchemaVersion)});
    // Columns 1 to 7 of a row: all but its id.
    for (const auto& row : schemaModel().errorMessages)
        connection.exec(kMergeMessage, std::vector<db::Value>(row.begin() + 1, row.end()));
    connection.exec(
        "INSERT INTO morva.nivel_servidor (id, nivel) VALUES (1, $1) "
        "ON CONFLICT (id) DO UPDATE SET nivel = excluded.nivel",
        std::vector<db::Value>{db::Value(kServerLevel)});
}

void createKeysAndIndexes(Connection& connection) {
    connection.execScript(keysAndIndexesScript(connection));
}

std::set<std::string> codeObjects(Connection& connection) {
    auto found = connection.exec(kCodeObjects);
    std::set<std::string> objects;
    for (int r = 0; r < found.rows(); ++r) objects.insert(found.text(r, 0));
    return objects;
}

void dropCodeObjects(Connection& connection) {
    connection.execScript(kDropCodeObjects);
}

void requireMadeAgain(Connection& connection, const std::set<std::string>& before) {
    const std::set<std::string> after = codeObjects(connection);
    std::string lost;
    for (const auto& object : before) {
        if (after.contains(object) || earlierCodeObjects().contains(object)) continue;
        lost += (lost.empty() ? "" : ", ") + object;
    }
    if (!lost.empty()) {
        throw db::Error(20904,
                        "the host's objects cannot be made again, as the host's schemas hold "
                        "objects of the plant's own, which would be dropped with them: " +
                            lost +
                            "; move those to a schema of the plant's own, upgrade, and make "
                            "them again");
    }
}

void checkSchemaVersion(Connection& connection, const std::string& server) {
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

int serverLevel(Connection& connection) {
    auto table = connection.exec("SELECT to_regclass('morva.nivel_servidor') IS NOT NULL");
    if (table.text(0, 0) != "t") return 1;
    auto level = connection.exec("SELECT nivel FROM morva.nivel_servidor WHERE id = 1");
    return level.rows() == 1 ? std::stoi(level.text(0, 0)) : 1;
}

void checkSchema(Connection& connection, const std::string& server) {
    checkSchemaVersion(connection, server);
    const int level = serverLevel(connection);
    if (level < kServerLevel) {
        throw db::Error(20902, "o banco de dados " + server +
                                   " foi criado por uma versão anterior deste sistema e não tem "
                                   "os objetos de servidor desta (nível " +
                                   std::to_string(level) + "; esta versão usa o nível " +
                                   std::to_string(kServerLevel) +
                                   "): o dono do banco de dados o atualiza com pallet-report "
                                   "upgrade-schema --db " +
                                   asUri(server));
    }
    if (level > kServerLevel) refuseLaterLevel(server, level);
}

void refuseLaterLevel(const std::string& server, int level) {
    throw db::Error(20902, "o banco de dados " + server +
                               " foi atualizado por uma versão posterior deste sistema (nível " +
                               std::to_string(level) +
                               " dos objetos de servidor; esta versão usa "
                               "o nível " +
                               std::to_string(kServerLevel) + ")");
}

}  // namespace hostdb::postgres
