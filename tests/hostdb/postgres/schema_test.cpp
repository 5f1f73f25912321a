// The host schema on a real PostgreSQL server: the same tables, columns, keys and indexes as the
// SQLite file, the version check, a database holding the schema refused unless replaced, and the
// session-private tables private to each session.
#include <sqlite3.h>

#include <map>
#include <set>

#include "hostdb/postgres/packages.h"
#include "hostdb/postgres/schema.h"
#include "hostdb/postgres/server.h"
#include "hostdb/schema.h"
#include "platform/db/error.h"
#include "platform/db/sqlite/handle.h"
#include "server_test_support.h"
#include "tests/hostdb/host_test_support.h"

namespace hostdb::postgres::test {

using db::sqlite::Statement;

namespace {

using Catalog = std::map<std::string, std::set<std::string>>;  // table: its facts

// Columns (name, nullability), primary key, unique keys, foreign keys and indexes of every
// table of a SQLite host file, in words both backends can give.
Catalog sqliteCatalog(sqlite3* db) {
    Catalog catalog;
    std::vector<std::string> tables;
    // Host tables carry their schema in the name, as in "morva_fis.empresa". The dot selects them
    // and leaves out SQLite's own tables, and the names match those serverCatalog builds.
    Statement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE '%.%'");
    while (list.step()) tables.push_back(list.text(0));
    for (const auto& t : tables) {
        auto& facts = catalog[t];
        // The pk column is 0 for a column outside the primary key, otherwise its position in the
        // key counted from 1.
        Statement columns(db, "SELECT name, \"notnull\", pk FROM pragma_table_info(?)");
        columns.bind(1, t);
        // Keyed by position because table_info lists columns in table order: if A is declared
        // before B but the key is (B, A), A has pk 2 and B has pk 1, and the map gives "B,A".
        std::map<std::int64_t, std::string> pk;
        while (columns.step()) {
            // A key column is never null, though SQLite's table_info says so for a rowid key.
            const bool notNull = columns.integer(1) || columns.integer(2);
            facts.insert("column " + columns.text(0) + (notNull ? " not null" : ""));
            if (columns.integer(2)) pk[columns.integer(2)] = columns.text(0);
        }
        std::string key;
        for (const auto& [_, c] : pk) key += (key.empty() ? "" : ",") + c;
        if (!key.empty()) facts.insert("primary key " + key);
        // Primary key indexes are left out because the key was recorded above, and a rowid key has
        // no index to list. Origin "u" marks a UNIQUE constraint; an index made by CREATE INDEX
        // has origin "c". Grouping by name gives one row for each index.
        Statement indexes(
            db,
            "SELECT il.origin, group_concat(ii.name, ',') FROM pragma_index_list(?1) il, "
            "pragma_index_info(il.name) ii WHERE il.origin <> 'pk' GROUP BY il.name");
        indexes.bind(1, t);
        while (indexes.step())
            facts.insert((indexes.text(0) == "u" ? "unique " : "index ") + indexes.text(1));
        // A foreign key over several columns has one row per column, all with the same id, so
        // grouping by id gives one fact per key.
        Statement keys(db,
                       "SELECT \"table\", group_concat(\"from\", ','), group_concat(\"to\", ',') "
                       "FROM pragma_foreign_key_list(?) GROUP BY id");
        keys.bind(1, t);
        while (keys.step())
            facts.insert("foreign key " + keys.text(1) + " references " + keys.text(0) + " " +
                         keys.text(2));
    }
    return catalog;
}

// Words each fact exactly as sqliteCatalog does, since the test compares the two maps as strings.
// A change of wording or separator in one function must be made in the other too.
Catalog serverCatalog(db::postgres::Connection& c) {
    Catalog catalog;
    // information_schema.columns lists the columns of views as well; the BASE TABLE condition is
    // there to keep views out.
    auto columns = c.exec(
        "SELECT table_schema || '.' || table_name, column_name, is_nullable FROM "
        "information_schema.columns WHERE table_schema LIKE 'morva%' AND table_name IN (SELECT "
        "table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE')");
    for (int r = 0; r < columns.rows(); ++r) {
        catalog[columns.text(r, 0)].insert("column " + columns.text(r, 1) +
                                           (columns.text(r, 2) == "NO" ? " not null" : ""));
    }
    // Keys and indexes: pg_index with the columns in key order.
    auto indexes = c.exec(
        "SELECT n.nspname || '.' || t.relname, x.indisprimary, x.indisunique, "
        "  (SELECT string_agg(a.attname, ',' ORDER BY k.ord) FROM unnest(x.indkey) WITH "
        "   ORDINALITY k(attnum, ord) JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = "
        "   k.attnum) "
        "FROM pg_index x JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = "
        "t.relnamespace WHERE n.nspname LIKE 'morva%'");
    for (int r = 0; r < indexes.rows(); ++r) {
        // The index of a primary key is also unique, so the primary flag has to be tested first or
        // every key would be recorded as "unique".
        const std::string kind = indexes.text(r, 1) == "t"   ? "primary key "
                                 : indexes.text(r, 2) == "t" ? "unique "
                                                             : "index ";
        catalog[indexes.text(r, 0)].insert(kind + indexes.text(r, 3));
    }
    // conkey and confkey are parallel arrays of column numbers. Numbering their elements with
    // ORDINALITY keeps both lists in key order, so the first column on the left refers to the
    // first on the right.
    auto keys = c.exec(
        "SELECT n.nspname || '.' || t.relname, "
        "  (SELECT string_agg(a.attname, ',' ORDER BY k.ord) FROM unnest(f.conkey) WITH "
        "   ORDINALITY k(attnum, ord) JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = "
        "   k.attnum), "
        "  rn.nspname || '.' || r.relname, "
        "  (SELECT string_agg(a.attname, ',' ORDER BY k.ord) FROM unnest(f.confkey) WITH "
        "   ORDINALITY k(attnum, ord) JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum = "
        "   k.attnum) "
        "FROM pg_constraint f JOIN pg_class t ON t.oid = f.conrelid JOIN pg_namespace n ON n.oid "
        "= t.relnamespace JOIN pg_class r ON r.oid = f.confrelid JOIN pg_namespace rn ON rn.oid "
        "= r.relnamespace WHERE f.contype = 'f' AND n.nspname LIKE 'morva%'");
    for (int r = 0; r < keys.rows(); ++r) {
        catalog[keys.text(r, 0)].insert("foreign key " + keys.text(r, 1) + " references " +
                                        keys.text(r, 2) + " " + keys.text(r, 3));
    }
    return catalog;
}

class ServerSchema : public ServerTest {};

// Waits until the server process `pid` has gone (a closed connection's process ends shortly
// after the client leaves).
void waitUntilEnded(db::postgres::Connection& admin, const db::Value& pid) {
    // Up to 600 rounds with a pause of 0.05 s, so it gives up after about 30 seconds.
    for (int i = 0; i < 600; ++i) {
        if (scalar(admin, "SELECT count(*) FROM pg_stat_activity WHERE pid = $1", {pid}) ==
            db::Value(0))
            return;
        admin.exec("SELECT pg_sleep(0.05)");
    }
    // FAIL returns from this function only; the calling test goes on and reports its own failures
    // too.
    FAIL() << "server process " << pid.asInteger() << " did not end";
}

TEST_F(ServerSchema, HoldsTheTablesColumnsKeysAndIndexesOfTheSqliteFile) {
    hostdb::test::TempDir dir;
    auto file = hostdb::test::openHost(dir.file("host.db"));
    Catalog expected = sqliteCatalog(file->handle());
    auto c = connect();
    createHostDatabase(*c, false);
    Catalog actual = serverCatalog(*c);
    // Kept by the server alone: the rows behind the session-private views, the accounting
    // check's queue, the role's per-transaction grant marker, its guard against guessing, the
    // prepared traceability layouts and the level of the server's objects.
    for (const char* own :
         {"morva.clausula_in_sessoes", "morva.morva_session_sessoes",
          "morva_fis.fila_inconsistencia", "morva.concessao_papel", "morva.protecao_papel",
          "morva.falhas_papel", "morva_pcp.layout_empresa", "morva.nivel_servidor"}) {
        EXPECT_EQ(actual.erase(own), 1u) << own;
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(ServerSchema, RefusesADatabaseHoldingTheSchemaUnlessReplaced) {
    auto c = connect();
    createHostDatabase(*c, false);
    // This row tells the two outcomes apart: it must survive the refused creation (count 1) and be
    // gone after the replacement (count 0).
    c->exec("INSERT INTO morva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Sete')");
    try {
        createHostDatabase(*c, false);
        FAIL() << "created twice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 955) << e.what();
    }
    EXPECT_EQ(scalar(*c, "SELECT count(*) FROM morva_fis.empresa"), db::Value(1));
    createHostDatabase(*c, true);
    EXPECT_EQ(scalar(*c, "SELECT count(*) FROM morva_fis.empresa"), db::Value(0));
}

TEST_F(ServerSchema, VersionCheckRefusesOtherDatabasesAndVersions) {
    const struct {
        const char* setup;
        int code;
    } cases[] = {
        {"", 20901},  // an empty database
        {"CREATE SCHEMA morva; CREATE TABLE morva.versao_esquema (id int, produto text, versao "
         "int); INSERT INTO morva.versao_esquema VALUES (1, 'OUTRO', 1)",
         20901},
        {"UPDATE morva.versao_esquema SET versao = versao + 1", 20902},
        // Server objects of an earlier version (made before the level was recorded), of a later
        // one.
        {"DROP TABLE morva.nivel_servidor", 20902},
        {"UPDATE morva.nivel_servidor SET nivel = nivel + 1", 20902},
        {nullptr, 0},  // the schema as created
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup ? c.setup : "(as created)");
        auto admin = connect();
        dropSchema(*admin);
        if (!c.setup || std::string(c.setup).starts_with("UPDATE") ||
            std::string(c.setup).starts_with("DROP"))
            createHostDatabase(*admin, true);
        if (c.setup && *c.setup) admin->execScript(c.setup);
        try {
            openHostConnection({.conninfo = uri});
            EXPECT_EQ(c.code, 0);
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
        }
    }
}

TEST_F(ServerSchema, SessionTablesArePrivateAndLeftoversGoWhenASessionOpens) {
    auto admin = connect();
    createHostDatabase(*admin, false);
    auto first = openHostConnection({.conninfo = uri});
    auto second = openHostConnection({.conninfo = uri});
    first->exec("INSERT INTO morva.clausula_in (chave, numero) VALUES (1, 10), (1, 11)");
    first->exec(
        "INSERT INTO morva.morva_session (name, c_value, n_value) VALUES ('*BDE*1', 'x', 1)");
    // Uses the same key as the first session on purpose: the counts of 2 and 1 below show that the
    // session, not the key, separates the rows.
    second->exec("INSERT INTO morva.clausula_in (chave, caracter) VALUES (1, 'A')");
    EXPECT_EQ(scalar(*first, "SELECT count(*) FROM morva.clausula_in"), db::Value(2));
    EXPECT_EQ(scalar(*second, "SELECT count(*) FROM morva.clausula_in"), db::Value(1));
    EXPECT_EQ(scalar(*second, "SELECT count(*) FROM morva.morva_session"), db::Value(0));
    // Without a WHERE, the delete must still touch this session's row alone. It also leaves the
    // second session, which stays open, with no rows for the final counts.
    second->exec("DELETE FROM morva.clausula_in");
    EXPECT_EQ(scalar(*first, "SELECT count(*) FROM morva.clausula_in"), db::Value(2));
    // A row must hold exactly one of number, date and text, as in the file.
    EXPECT_THROW(first->exec("INSERT INTO morva.clausula_in (chave) VALUES (2)"), db::Error);

    // The process id has to be read while the connection is open, as it cannot be asked for after
    // the reset.
    const db::Value pid = scalar(*first, "SELECT pg_backend_pid()");
    first.reset();  // ends without cleaning up, as a crashed workstation would
    // The server may still list the old process for a moment after the client leaves; opening the
    // third session before it has gone would make the result depend on timing.
    waitUntilEnded(*admin, pid);
    auto third = openHostConnection({.conninfo = uri});
    // Counts the table behind the view, which holds the rows of all sessions, so 0 means that the
    // first session's rows were removed when the third opened.
    EXPECT_EQ(scalar(*admin, "SELECT count(*) FROM morva.clausula_in_sessoes"), db::Value(0));
    EXPECT_EQ(scalar(*admin, "SELECT count(*) FROM morva.morva_session_sessoes"), db::Value(0));
}

}  // namespace
}  // namespace hostdb::postgres::test
