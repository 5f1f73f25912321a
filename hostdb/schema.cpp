// The host database's schema: tables, indexes, the session-private tables and the version check.
// Oracle's `schema.table` is the SQLite table "schema.table"; DATE columns hold the canonical text
// YYYY-MM-DD HH:MM:SS and refuse any other form; text is never the empty string. Part of hostdb
// (DESIGN section 3).
#include "hostdb/schema.h"

#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "hostdb/error_messages.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/handle.h"

namespace hostdb {

using db::sqlite::exec;
using db::sqlite::Statement;
using db::sqlite::Transaction;

namespace {

// Left unscoped so the table lists below can pass a bare NotNull; a column helper called without
// it yields a nullable column.
enum Null { Nullable, NotNull };

// The leading space lets the result be appended straight after a type name; a nullable column adds
// nothing.
std::string notNull(Null null) {
    return null == NotNull ? " NOT NULL" : "";
}

// A DATE column: canonical text of a real calendar date (datetime() gives the text back unchanged).
std::string date(std::string_view name, Null null = Nullable) {
    const std::string n(name);
    // DATE has numeric affinity in SQLite, so typeof keeps numbers out. The round trip through
    // julianday rebuilds the date from a day number: '2024-02-30 00:00:00' comes back as
    // '2024-03-01 00:00:00' and is refused. The comparison must be IS, not =, because unparsable
    // text makes julianday NULL, and a CHECK that evaluates to NULL passes.
    return n + " DATE" + notNull(null) + " CHECK (" + n + " IS NULL OR (typeof(" + n +
           ") = 'text' AND length(" + n + ") = 19 AND datetime(julianday(" + n + ")) IS " + n +
           "))";
}

// A TEXT column that never holds the empty string (Oracle reads it as NULL).
std::string text(std::string_view name, Null null = Nullable) {
    const std::string n(name);
    // A NULL value makes the comparison NULL, which a CHECK accepts, so nullable columns need no
    // separate IS NULL test. Callers append " UNIQUE" or " PRIMARY KEY" to the result, which works
    // because SQLite takes column constraints in any order.
    return n + " TEXT" + notNull(null) + " CHECK (" + n + " <> '')";
}

// A 0/1 flag.
std::string flag(std::string_view name) {
    const std::string n(name);
    // NOT NULL is needed beside the CHECK, since NULL IN (0, 1) is NULL and would pass. The
    // default lets an INSERT leave the flag out.
    return n + " INTEGER NOT NULL DEFAULT 0 CHECK (" + n + " IN (0, 1))";
}

// Builds a table constraint, so it has to stand after the columns in a definition list. The table
// name is quoted because its dot is part of the name, not a schema separator. SQLite enforces the
// key just on connections that have foreign_keys switched on.
std::string references(std::string_view column, std::string_view table, std::string_view key) {
    return "FOREIGN KEY (" + std::string(column) + ") REFERENCES \"" + std::string(table) + "\" (" +
           std::string(key) + ")";
}

// One table as data: createStatement joins the definitions in list order, and SQLite's grammar
// refuses a column that follows a table constraint.
struct Table {
    const char* name;
    std::vector<std::string> definitions;  // columns, then table constraints
};

// Quoting the whole name makes "morva_fis.pais" a single identifier; unquoted, SQLite would look
// for an attached database called morva_fis. The prefix lets the session tables reuse this with
// CREATE TEMP TABLE IF NOT EXISTS, while the default fails on a table that already exists.
std::string createStatement(const Table& table, std::string_view prefix = "CREATE TABLE") {
    std::string sql = std::string(prefix) + " \"" + table.name + "\" (\n  ";
    // The separator goes before each entry except the first, because SQL allows no trailing comma.
    for (std::size_t i = 0; i < table.definitions.size(); ++i)
        sql += (i ? ",\n  " : "") + table.definitions[i];
    return sql + "\n)";
}

// A referenced table stands before the tables that refer to it, so rows loaded in this order find
// their parents; keep that when adding one. The list is used just to create a database: an
// existing file keeps its old columns, and checkSchema compares version numbers, not columns, so a
// changed definition needs a new kSchemaVersion to be noticed.
std::vector<Table> permanentTables() {
    // Some constraints carry rules of their own. CHECK (id = 1) on the primary key limits the
    // version table to one row. An error message needs both ends of its code range or neither, and
    // a pattern when it has no range: a start of 20000 without an end is refused. Text primary
    // keys state NOT NULL because SQLite otherwise admits NULL in them.
    return {
        {"morva.versao_esquema",
         {"id INTEGER PRIMARY KEY CHECK (id = 1)", text("produto", NotNull),
          "versao INTEGER NOT NULL"}},
        {"morva_fis.empresa",
         {"codigo_empresa INTEGER PRIMARY KEY", text("razao_social", NotNull), "logotipo BLOB"}},
        {"morva.usuario_empresa",
         {text("usuario", NotNull), "codigo_empresa INTEGER NOT NULL",
          "PRIMARY KEY (usuario, codigo_empresa)",
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa")}},
        {"morva.papel_senha",
         {text("papel", NotNull) + " PRIMARY KEY", text("algoritmo", NotNull),
          "iteracoes INTEGER NOT NULL CHECK (iteracoes > 0)", "sal BLOB NOT NULL",
          "hash BLOB NOT NULL"}},
        {"morva.mensagem_erro",
         {"id_mensagem_erro INTEGER PRIMARY KEY", "prioridade INTEGER NOT NULL",
          "codigo_erro_ini INTEGER", "codigo_erro_fim INTEGER", text("padrao"),
          text("mensagem", NotNull), text("mensagem_es"), text("mensagem_en"),
          "CHECK ((codigo_erro_ini IS NULL) = (codigo_erro_fim IS NULL))",
          "CHECK (codigo_erro_ini IS NOT NULL OR padrao IS NOT NULL)"}},
        {"morva_fis.pais",
         {"id_pais INTEGER PRIMARY KEY", "codigo_pais INTEGER NOT NULL UNIQUE",
          text("descricao", NotNull)}},
        {"morva_fis.inconsistencia_contabilizacao",
         {"codigo_empresa INTEGER", date("data"), "chave INTEGER", text("especie"),
          text("documento"), text("descricao_erro")}},
        {"morva_mat.camara",
         {"id_camara INTEGER PRIMARY KEY", "codigo_camara INTEGER NOT NULL UNIQUE",
          text("descricao", NotNull)}},
        {"morva_mat.almoxarifado",
         {"codigo_almoxarifado INTEGER PRIMARY KEY", text("descricao", NotNull),
          "codigo_empresa INTEGER",
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa")}},
        {"morva_mat.endereco_almoxarifado",
         {"id_endereco_almoxarifado INTEGER PRIMARY KEY", "busca INTEGER",
          text("descricao", NotNull), "id_camara INTEGER", "codigo_almoxarifado INTEGER NOT NULL",
          references("id_camara", "morva_mat.camara", "id_camara"),
          references("codigo_almoxarifado", "morva_mat.almoxarifado", "codigo_almoxarifado")}},
        {"morva_ven.linha",
         {"sequencial_linha INTEGER PRIMARY KEY", text("descricao", NotNull),
          flag("valida_palletizacao_expedicao")}},
        {"morva_ven.produto",
         {"sequencial_produto INTEGER PRIMARY KEY", text("codigo_produto", NotNull) + " UNIQUE",
          text("descricao", NotNull), "sequencial_linha INTEGER",
          references("sequencial_linha", "morva_ven.linha", "sequencial_linha")}},
        {"morva_ven.produto_mix",
         {"id_produto_mix INTEGER PRIMARY KEY", text("descricao", NotNull)}},
        {"morva_ven.produto_mix_item",
         {"id_produto_mix INTEGER NOT NULL", "sequencial_produto INTEGER NOT NULL",
          "PRIMARY KEY (id_produto_mix, sequencial_produto)",
          references("id_produto_mix", "morva_ven.produto_mix", "id_produto_mix"),
          references("sequencial_produto", "morva_ven.produto", "sequencial_produto")}},
        {"morva_ven.ordem_venda",
         {"id_ordem_venda INTEGER PRIMARY KEY", "codigo_empresa INTEGER NOT NULL",
          date("data_emissao", NotNull), text("cliente", NotNull), "pais_destino INTEGER",
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa"),
          references("pais_destino", "morva_fis.pais", "id_pais")}},
        {"morva_pcp.linha_producao",
         {"id_linha_producao INTEGER PRIMARY KEY", text("descricao", NotNull),
          "codigo_empresa INTEGER NOT NULL",
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa")}},
        {"morva_pcp.parametros",
         {"codigo_empresa INTEGER PRIMARY KEY", text("formato_rastreabilidade", NotNull),
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa")}},
        {"morva_pcp.tabela_pcp",
         {"id_tabela_pcp INTEGER PRIMARY KEY", text("descricao", NotNull),
          "codigo_empresa INTEGER NOT NULL", "id_linha_producao INTEGER",
          date("data_tabela", NotNull),
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa"),
          references("id_linha_producao", "morva_pcp.linha_producao", "id_linha_producao")}},
        {"morva_pcp.item_tabela_pcp",
         {"id_item_tabela_pcp INTEGER PRIMARY KEY", "id_tabela_pcp INTEGER NOT NULL",
          "sequencial_produto INTEGER NOT NULL", "id_ordem_venda INTEGER", text("rastreabilidade"),
          "codigo_empresa INTEGER",
          references("id_tabela_pcp", "morva_pcp.tabela_pcp", "id_tabela_pcp"),
          references("sequencial_produto", "morva_ven.produto", "sequencial_produto"),
          references("id_ordem_venda", "morva_ven.ordem_venda", "id_ordem_venda"),
          references("codigo_empresa", "morva_fis.empresa", "codigo_empresa")}},
        {"morva_pcp.pallet",
         {"id_pallet INTEGER PRIMARY KEY", "id_camara INTEGER", "id_endereco_almoxarifado INTEGER",
          date("data_alocacao"), text("usuario_alocacao"), "sequencial_produto INTEGER",
          references("id_camara", "morva_mat.camara", "id_camara"),
          references("id_endereco_almoxarifado", "morva_mat.endereco_almoxarifado",
                     "id_endereco_almoxarifado"),
          references("sequencial_produto", "morva_ven.produto", "sequencial_produto")}},
        {"morva_pcp.lote_entrada",
         {"id_lote_entrada INTEGER PRIMARY KEY",
          text("numero_caixa", NotNull),
          "sequencial_produto INTEGER NOT NULL",
          "id_pallet INTEGER",
          "id_tabela_pcp INTEGER",
          "id_item_tabela_pcp INTEGER",
          "id_linha_producao INTEGER",
          "codigo_almoxarifado INTEGER",
          "quantidade REAL NOT NULL",
          "peso REAL NOT NULL",
          "tara_total REAL NOT NULL",
          "codigo_sif INTEGER",
          date("data_producao"),
          date("data_impressa", NotNull),
          date("data_etiqueta", NotNull),
          date("data_abate"),
          date("data_movimentacao_saida"),
          flag("expedido"),
          flag("cancelado"),
          references("sequencial_produto", "morva_ven.produto", "sequencial_produto"),
          references("id_pallet", "morva_pcp.pallet", "id_pallet"),
          references("id_tabela_pcp", "morva_pcp.tabela_pcp", "id_tabela_pcp"),
          references("id_item_tabela_pcp", "morva_pcp.item_tabela_pcp", "id_item_tabela_pcp"),
          references("id_linha_producao", "morva_pcp.linha_producao", "id_linha_producao"),
          references("codigo_almoxarifado", "morva_mat.almoxarifado", "codigo_almoxarifado")}},
    };
}

// Indexes of the report statements, the lookups and the foreign keys (a delete of a parent row
// would otherwise scan millions of boxes).
constexpr const char* kIndexes[][3] = {
    {"lote_entrada_pallet", "morva_pcp.lote_entrada", "id_pallet"},
    {"lote_entrada_tabela_pcp", "morva_pcp.lote_entrada", "id_tabela_pcp"},
    {"lote_entrada_item", "morva_pcp.lote_entrada", "id_item_tabela_pcp"},
    {"lote_entrada_produto", "morva_pcp.lote_entrada", "sequencial_produto"},
    {"lote_entrada_linha_producao", "morva_pcp.lote_entrada", "id_linha_producao"},
    {"lote_entrada_almoxarifado", "morva_pcp.lote_entrada", "codigo_almoxarifado"},
    {"lote_entrada_numero_caixa", "morva_pcp.lote_entrada", "numero_caixa"},
    {"lote_entrada_data_producao", "morva_pcp.lote_entrada", "data_producao"},
    {"lote_entrada_data_impressa", "morva_pcp.lote_entrada", "data_impressa"},
    {"lote_entrada_data_etiqueta", "morva_pcp.lote_entrada", "data_etiqueta"},
    {"lote_entrada_data_abate", "morva_pcp.lote_entrada", "data_abate"},
    {"pallet_camara", "morva_pcp.pallet", "id_camara"},
    {"pallet_endereco", "morva_pcp.pallet", "id_endereco_almoxarifado"},
    {"pallet_produto", "morva_pcp.pallet", "sequencial_produto"},
    {"pallet_data_alocacao", "morva_pcp.pallet", "data_alocacao"},
    {"endereco_busca", "morva_mat.endereco_almoxarifado", "busca"},
    {"endereco_camara", "morva_mat.endereco_almoxarifado", "id_camara"},
    {"endereco_almoxarifado", "morva_mat.endereco_almoxarifado", "codigo_almoxarifado"},
    {"almoxarifado_empresa", "morva_mat.almoxarifado", "codigo_empresa"},
    {"item_tabela_pcp_tabela", "morva_pcp.item_tabela_pcp", "id_tabela_pcp"},
    {"item_tabela_pcp_produto", "morva_pcp.item_tabela_pcp", "sequencial_produto"},
    {"item_tabela_pcp_ordem_venda", "morva_pcp.item_tabela_pcp", "id_ordem_venda"},
    {"tabela_pcp_linha_producao", "morva_pcp.tabela_pcp", "id_linha_producao"},
    {"tabela_pcp_empresa", "morva_pcp.tabela_pcp", "codigo_empresa"},
    {"linha_producao_empresa", "morva_pcp.linha_producao", "codigo_empresa"},
    {"produto_linha", "morva_ven.produto", "sequencial_linha"},
    {"produto_mix_item_produto", "morva_ven.produto_mix_item", "sequencial_produto"},
    {"ordem_venda_pais", "morva_ven.ordem_venda", "pais_destino"},
    {"ordem_venda_empresa", "morva_ven.ordem_venda", "codigo_empresa"},
    {"usuario_empresa_empresa", "morva.usuario_empresa", "codigo_empresa"},
};

// An index is named after its table's Oracle schema with "ix_" before the suffix
// ("morva_pcp.ix_lote_entrada_pallet"), so it never takes a table's name.
std::string indexName(const char* table, const char* suffix) {
    const std::string_view name(table);
    // SQLite keeps tables and indexes in one namespace, and the prefix matters here: suffix
    // "endereco_almoxarifado" on "morva_mat.endereco_almoxarifado" gives
    // "morva_mat.ix_endereco_almoxarifado", where without "ix_" it would be the table's own name.
    // Suffixes must differ within one Oracle schema, since index names are unique per database,
    // not per table.
    return std::string(name.substr(0, name.find('.'))) + ".ix_" + suffix;
}

// Tables of the temp schema. They declare no foreign keys, as SQLite looks for a parent table in
// the child's own schema and the parents are in main. The CHECK of "morva.clausula_in" adds three
// 0/1 tests, so exactly one value column is filled: a number alone gives 1 + 0 + 0 = 1, while an
// empty row gives 0 and a number with a date gives 2. "morva.morva_session" has no unique key, so
// the table itself accepts two rows of one name.
std::vector<Table> sessionTables() {
    return {
        {"morva.clausula_in",
         {"chave INTEGER NOT NULL", "numero REAL", date("data"), text("caracter"),
          "CHECK ((numero IS NOT NULL) + (data IS NOT NULL) + (caracter IS NOT NULL) = 1)"}},
        {"morva.morva_session", {text("name", NotNull), text("c_value"), "n_value INTEGER"}},
        {"morva.empresas_permitidas", {"codigo_empresa INTEGER PRIMARY KEY"}},
    };
}

int pragmaInt(sqlite3* db, const char* pragma) {
    Statement s(db, std::string("PRAGMA ") + pragma);
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// Raises ORA-20901 with the reason in parentheses. Being noreturn, it lets checkSchema carry on
// after a failed test without a return or an else.
[[noreturn]] void notHostDatabase(const std::string& path, const std::string& why) {
    throw db::Error(20901, "o arquivo " + path + " não é um banco de dados do host (" + why + ")");
}

}  // namespace

// Opens no transaction itself; without the caller's, a failure midway would leave some tables
// behind. It works once per database, since the plain CREATE TABLE fails on an existing table.
void createTables(sqlite3* db) {
    for (const auto& table : permanentTables()) exec(db, createStatement(table));
    // The same version goes into this row and into user_version below; checkSchema refuses a file
    // in which either one differs from kSchemaVersion.
    Statement marker(db,
                     "INSERT INTO \"morva.versao_esquema\" (id, produto, versao) VALUES (1, ?, ?)");
    marker.bind(1, "MORVA").bind(2, kSchemaVersion).run();
    insertErrorMessages(db);
    exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
    exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void createIndexes(sqlite3* db) {
    // The first entry becomes CREATE INDEX IF NOT EXISTS "morva_pcp.ix_lote_entrada_pallet" ON
    // "morva_pcp.lote_entrada" (id_pallet). An index that already has the name is left alone, even
    // if its columns differ, so changing an entry's column does not rebuild it.
    for (const auto& [suffix, table, columns] : kIndexes) {
        exec(db, "CREATE INDEX IF NOT EXISTS \"" + indexName(table, suffix) + "\" ON \"" + table +
                     "\" (" + columns + ")");
    }
    // Gathers the planner's statistics from the rows present at this moment, another reason for a
    // bulk load to call this last. After createSchema the tables are still nearly empty, so there
    // is little to record.
    exec(db, "ANALYZE");
}

// sqlite_schema lists indexes, views and triggers as well, so one of those alone makes the
// database not empty. A file without objects but with a user_version is not empty either, which
// keeps createSchema from overwriting another program's mark.
bool isEmptyDatabase(sqlite3* db) {
    Statement s(db, "SELECT count(*) FROM sqlite_schema");
    return s.step() && s.integer(0) == 0 && pragmaInt(db, "user_version") == 0;
}

void createSchema(db::Session& session) {
    sqlite3* db = session.handle();
    // Tested before the transaction starts, so a refused database is not written to. The session's
    // path in the message tells the user which file was meant.
    if (!isEmptyDatabase(db))
        throw db::Error(955, "name is already used by an existing object (" + session.path() +
                                 " is not an empty database)");
    // One transaction covers tables, marker, reference rows and indexes, so another connection
    // sees the whole schema or none of it.
    Transaction transaction(db);
    createTables(db);
    createIndexes(db);
    transaction.commit();
}

// Reads but never writes, which lets openServerSession run it as the verify step. The order of the
// tests decides the error: the application id first, so a foreign file's user_version is not taken
// for a schema version; then the version, with its own code 20902; the marker table last, when the
// header already says it should exist.
void checkSchema(sqlite3* db, const std::string& path) {
    int applicationId = 0;
    try {
        // SQLite reads a file lazily, so one that is not a database may show itself at the first
        // query and not at opening. That is why this read has the handler around it.
        applicationId = pragmaInt(db, "application_id");
    } catch (const db::Error& e) {
        // Only a file SQLite cannot read as a database is not one; a locked file or a full disk
        // is reported as what it is.
        if (e.code() != 12154 && e.code() != 1578) throw;
        notHostDatabase(path, e.message());
    }
    // An SQLite file whose application never set an id reads as 0 and stops here.
    if (applicationId != kApplicationId)
        notHostDatabase(path, "identificação de aplicação ausente");
    const int version = pragmaInt(db, "user_version");
    // Any difference is refused, later versions as well as earlier ones, and nothing is upgraded
    // here: a file at 2 with this code at 1 gives ORA-20902 naming both numbers.
    if (version != kSchemaVersion) {
        throw db::Error(20902, "o banco de dados " + path + " tem o esquema versão " +
                                   std::to_string(version) + "; este servidor usa a versão " +
                                   std::to_string(kSchemaVersion));
    }
    Statement marker(db, "SELECT produto, versao FROM \"morva.versao_esquema\" WHERE id = 1");
    // step() has to come first, since the columns can be read only while there is a row; the ||
    // order ensures it.
    if (!marker.step() || marker.text(0) != "MORVA" || marker.integer(1) != kSchemaVersion)
        notHostDatabase(path, "marca de versão do esquema ausente ou divergente");
}

// The tables belong to this connection and vanish when it closes, so sessions do not see one
// another's rows. A repeated call is allowed: it keeps the rows of the first two tables and
// refills the list of companies.
void createSessionTables(sqlite3* db, const std::string& user) {
    for (const auto& table : sessionTables())
        exec(db, createStatement(table, "CREATE TEMP TABLE IF NOT EXISTS"));
    // In CREATE INDEX the schema qualifies the index name, and SQLite looks for the table in that
    // same schema, so this indexes the temp table. With numero as second column, the numbers of
    // one chave can be read from the index alone.
    exec(db,
         "CREATE INDEX IF NOT EXISTS temp.\"morva.clausula_in_chave\" ON \"morva.clausula_in\" "
         "(chave, numero)");
    // Without this, a second call would break the primary key on the companies already copied, and
    // would keep those the user no longer has.
    exec(db, "DELETE FROM temp.\"morva.empresas_permitidas\"");
    // The main and temp qualifiers fix which schema is meant, as an unqualified name resolves to
    // temp first. The list is a snapshot: later changes to "morva.usuario_empresa" do not reach it
    // until this runs again. A user without rows there gets an empty list, and the name is
    // compared with case, as is SQLite's default.
    Statement copy(db,
                   "INSERT INTO temp.\"morva.empresas_permitidas\" (codigo_empresa) "
                   "SELECT codigo_empresa FROM main.\"morva.usuario_empresa\" WHERE usuario = ?");
    copy.bind(1, user).run();
}

}  // namespace hostdb
