// pallet-report upgrade-schema on a real PostgreSQL server: a host database that the version
// before the server level made, holding a demo plant, is refused by every session with a message
// naming the command; upgraded, its objects are those of a database this version makes, its
// plant's rows are unchanged, and the role, the report and the messages in Spanish work. A second
// run changes nothing, a login that does not own the schema is refused, and an object of the
// plant's own that depends on one of the host's, or that lives in the host's schemas, stops the
// upgrade with nothing changed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "hostdb/postgres/schema.h"
#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "platform/db/unicode.h"
#include "report_rows.h"
#include "reports/pallet_production/statements.h"
#include "server_test_support.h"
#include "tests/hostdb/host_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"
#include "tests/platform/db/report_criterios.h"

namespace hostdb::postgres::test {
namespace {

constexpr const char* kRolePassword = "Papel-Antigo-1";
constexpr const char* kUserPassword = "Usuario-Antigo-1";

// What a host database of the version before the server level lacked, from the history of the
// server's objects: the role guard (its tables morva.protecao_papel and morva.falhas_papel, and
// morva.prepara_papel), morva.confere_senha_papel, morva.pkg_morva__set_idioma, the messages'
// Spanish and English columns and the message of ORA-28000 (the others numbered 1 to 39), the
// functions ora.to_number_model, ora.unit_start and ora.next_day, and the server level's marker.
// Its functions whose behaviour the tests look at had their bodies of then: ora.chk kept a number
// below NUMBER's range, the message was the Portuguese one alone, and habilita_papel had no guard.
constexpr const char* kMakeEarlier = R"sql(
DROP TABLE morva.nivel_servidor;
CREATE TEMP TABLE mensagens AS SELECT * FROM morva.mensagem_erro
  WHERE codigo_erro_ini IS DISTINCT FROM 28000;
DELETE FROM morva.mensagem_erro;
INSERT INTO morva.mensagem_erro (id_mensagem_erro, prioridade, codigo_erro_ini, codigo_erro_fim,
                                 padrao, mensagem)
  SELECT row_number() OVER (ORDER BY id_mensagem_erro), prioridade, codigo_erro_ini,
         codigo_erro_fim, padrao, mensagem FROM mensagens;
ALTER TABLE morva.mensagem_erro DROP COLUMN mensagem_es, DROP COLUMN mensagem_en;
DROP FUNCTION morva.prepara_papel(), morva.confere_senha_papel(text, text),
  morva.pkg_morva__set_idioma(numeric),
  ora.to_number_model(text, text), ora.unit_start(timestamp, text),
  ora.next_day(timestamp, text);

CREATE OR REPLACE FUNCTION morva.habilita_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  guardado text;
BEGIN
  IF upper(p_papel) IS DISTINCT FROM 'MORVA_USER' THEN
    RAISE EXCEPTION USING MESSAGE = format('ORA-01919: role ''%s'' does not exist', upper(p_papel));
  END IF;
  SELECT convert_from(hash, 'UTF8') INTO guardado FROM morva.papel_senha
   WHERE papel = 'MORVA_USER' AND algoritmo = 'bcrypt';
  IF guardado IS NULL OR p_senha IS NULL OR p_senha = ''
     OR morva.crypt(p_senha, guardado) <> guardado THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01979: missing or invalid password for role ''MORVA_USER''';
  END IF;
  IF pg_has_role(session_user, 'morva_user', 'MEMBER') THEN RETURN; END IF;
  EXECUTE format('GRANT morva_user TO %I', session_user);
  INSERT INTO morva.concessao_papel DEFAULT VALUES;
END $$;
DROP TABLE morva.protecao_papel, morva.falhas_papel;

CREATE OR REPLACE FUNCTION morva.pkg_erro__mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  ora text[];
  codigo int;
  mensagem text;
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN RETURN NULL; END IF;
  ora := regexp_match(p_texto, 'ORA-([0-9]{5})(: )?([^\r\n]*)');
  IF ora IS NOT NULL THEN codigo := ora[1]::int; END IF;
  SELECT m.mensagem INTO mensagem FROM morva.mensagem_erro m
   WHERE (m.codigo_erro_ini IS NULL OR codigo BETWEEN m.codigo_erro_ini AND m.codigo_erro_fim)
     AND (m.padrao IS NULL OR p_texto ~ morva.glob_regex(m.padrao))
   ORDER BY m.prioridade, m.id_mensagem_erro LIMIT 1;
  IF mensagem IS NULL THEN RETURN NULL; END IF;
  RETURN replace(mensagem, '{texto}', coalesce(ora[3], p_texto));
END $$;

CREATE OR REPLACE FUNCTION ora.chk(p numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN abs(p) < 1e126 OR p IS NULL THEN p
              ELSE ora.fail(1426, 'numeric overflow', NULL::numeric) END
$$;
)sql";

// The host's objects as the catalog describes them, one line each, sorted: schemas, tables,
// views, sequences and types with their privileges, columns, constraints, indexes, triggers and
// functions with their definitions and privileges. The counters of logins that tried the role
// are the plant's rows, not objects, and pgcrypto's functions are the extension's.
constexpr const char* kObjects = R"sql(
WITH esquema AS (
  SELECT oid, nspname FROM pg_namespace
   WHERE nspname IN ('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp', 'ora'))
SELECT string_agg(linha, E'\n' ORDER BY linha) FROM (
  SELECT 'schema ' || nspname || ' ' || coalesce(nspacl::text, '') FROM pg_namespace
   WHERE oid IN (SELECT oid FROM esquema)
  UNION ALL
  SELECT 'relation ' || c.oid::regclass || ' ' || c.relkind::text || ' ' || coalesce(c.relacl::text, '')
         || ' ' || coalesce(pg_get_viewdef(c.oid), '')
    FROM pg_class c WHERE c.relnamespace IN (SELECT oid FROM esquema)
     AND c.relname NOT LIKE 'falhas\_papel\_%'
  UNION ALL
  SELECT 'column ' || a.attrelid::regclass || '.' || a.attname || ' '
         || format_type(a.atttypid, a.atttypmod) || ' ' || a.attnotnull || ' '
         || coalesce(pg_get_expr(d.adbin, d.adrelid), '')
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE c.relnamespace IN (SELECT oid FROM esquema) AND a.attnum > 0 AND NOT a.attisdropped
  UNION ALL
  SELECT 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid)
    FROM pg_constraint WHERE connamespace IN (SELECT oid FROM esquema)
  UNION ALL
  SELECT 'index ' || pg_get_indexdef(indexrelid) FROM pg_index
   WHERE indrelid IN (SELECT oid FROM pg_class WHERE relnamespace IN (SELECT oid FROM esquema))
  UNION ALL
  SELECT 'trigger ' || pg_get_triggerdef(oid) FROM pg_trigger
   WHERE NOT tgisinternal
     AND tgrelid IN (SELECT oid FROM pg_class WHERE relnamespace IN (SELECT oid FROM esquema))
  UNION ALL
  SELECT 'function ' || pg_get_functiondef(oid) || ' ' || coalesce(proacl::text, '') FROM pg_proc
   WHERE pronamespace IN (SELECT oid FROM esquema)
     AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass
                       AND d.objid = pg_proc.oid AND d.deptype = 'e')
) AS objetos(linha)
)sql";

// The plant's rows: the count of each table of the host's schemas but the messages and the tables
// the upgrade adds, and a checksum of the boxes, the pallets and the role's password.
constexpr const char* kPlantRows = R"sql(
SELECT (SELECT string_agg(format('%s %s', t, (xpath('/row/n/text()',
          query_to_xml(format('SELECT count(*) AS n FROM %s', t), false, true, '')))[1]::text),
          E'\n' ORDER BY t)
          FROM (SELECT c.oid::regclass::text AS t FROM pg_class c
                 WHERE c.relkind = 'r' AND c.relnamespace::regnamespace::text IN
                       ('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp')
                   AND c.relname NOT IN ('mensagem_erro', 'nivel_servidor', 'protecao_papel',
                                         'falhas_papel')) AS tabelas)
    || E'\n' || (SELECT md5(string_agg(b::text, '|' ORDER BY b.id_lote_entrada))
                   FROM morva_pcp.lote_entrada b)
    || E'\n' || (SELECT md5(string_agg(p::text, '|' ORDER BY p.id_pallet)) FROM morva_pcp.pallet p)
    || E'\n' || (SELECT md5(string_agg(s::text, '|')) FROM morva.papel_senha s)
)sql";

// pallet-report's exit status and output (standard output and error), with the login password
// `password` (when given) in PGPASSWORD.
std::pair<int, std::string> tool(const std::string& arguments, const std::string& password = {}) {
    hostdb::test::TempDir dir;
    const std::string command = (password.empty() ? "" : "PGPASSWORD='" + password + "' ") +
                                std::string(PALLET_REPORT_TOOL) + " " + arguments +
                                " </dev/null > " + dir.file("out") + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir.file("out"));
    return {WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(in), {})};
}

std::string text(db::postgres::Connection& connection, const std::string& sql) {
    return scalar(connection, sql).asText();
}

class ServerUpgrade : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        user_ = createLoginUser(kUserPassword);
        options_ = {.caixas = 400, .seed = 23, .user = db::upperAscii(user_)};
        makeEarlierPlant(*connect());
    }

    // The demo plant, with the role's password, in a host database of the earlier version made
    // on `connection`.
    void makeEarlierPlant(db::postgres::Connection& connection) const {
        loadDemoDatabase(connection, options_);
        setRolePassword(connection, "MORVA_USER", kRolePassword);
        connection.execScript(kMakeEarlier);
    }

    void TearDown() override {
        if (!fresh_.empty()) {
            auto admin = std::make_unique<db::postgres::Connection>(
                db::postgres::ConnectOptions{.conninfo = db::postgres::test::testClusterUri()});
            admin->exec("DROP DATABASE IF EXISTS " + fresh_ + " WITH (FORCE)");
        }
        ServerTest::TearDown();
    }

    // A database this version makes, with the same plant.
    std::unique_ptr<db::postgres::Connection> freshDatabase() {
        const std::string cluster = db::postgres::test::testClusterUri();
        fresh_ = database + "_novo";
        db::postgres::Connection(db::postgres::ConnectOptions{.conninfo = cluster})
            .exec("CREATE DATABASE " + fresh_ + " TEMPLATE template0 ENCODING 'UTF8'");
        auto connection = std::make_unique<db::postgres::Connection>(db::postgres::ConnectOptions{
            .conninfo = db::postgres::test::withDatabase(cluster, fresh_)});
        loadDemoDatabase(*connection, options_);
        return connection;
    }

    // A report session of the plain login, as the library opens one: the role enabled with its
    // password, the user's language set.
    std::unique_ptr<db::Session> reportSession(int language) const {
        auto s = db::openServerSession({.path = userUri(user_, kUserPassword)});
        s->execute(std::string("SET ROLE MORVA_USER IDENTIFIED BY \"") + kRolePassword + "\"");
        s->execute("BEGIN MORVA.PKG_MORVA.SET_IDIOMA(:idioma); END;", {{"idioma", language}});
        s->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");
        return s;
    }

    // The message of opening a session of the plain login (the library's) and a host
    // connection; empty when it opened.
    std::vector<std::string> openingErrors() const {
        std::vector<std::string> errors;
        for (int kind = 0; kind < 2; ++kind) {
            try {
                if (kind == 0)
                    db::openServerSession({.path = userUri(user_, kUserPassword)});
                else
                    openHostConnection({.conninfo = uri});
                errors.emplace_back();
            } catch (const db::Error& e) {
                errors.push_back(e.what());
            }
        }
        return errors;
    }

    std::string quotedUri() const { return "'" + uri + "'"; }

    std::string user_;
    DemoOptions options_;
    std::string fresh_;
};

TEST_F(ServerUpgrade, AnEarlierDatabaseIsRefusedClearlyAndUpgradedInPlaceWithItsRowsKept) {
    auto admin = connect();
    const std::string plant = text(*admin, kPlantRows);
    const std::string earlier = text(*admin, kObjects);
    const auto errors = openingErrors();
    // The library's session reaches the server over TCP: the command names it by a URI.
    EXPECT_NE(errors[0].find("upgrade-schema --db postgresql://" + user_ + "@127.0.0.1:"),
              std::string::npos)
        << errors[0];
    for (const auto& error : errors) {
        EXPECT_NE(error.find("ORA-20902"), std::string::npos) << error;
        EXPECT_NE(error.find("foi criado por uma versão anterior deste sistema"), std::string::npos)
            << error;
        EXPECT_NE(error.find("o dono do banco de dados o atualiza com pallet-report upgrade-schema "
                             "--db "),
                  std::string::npos)
            << error;
    }

    const auto [status, output] = tool("upgrade-schema --db " + quotedUri());
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("upgraded from server level 1 to 2"), std::string::npos) << output;

    EXPECT_EQ(openingErrors(), std::vector<std::string>(2));
    EXPECT_EQ(text(*admin, kPlantRows), plant);
    EXPECT_EQ(text(*admin, kObjects), text(*freshDatabase(), kObjects));
    EXPECT_NE(text(*admin, kObjects), earlier);

    // The report gives the rows the same plant gives in a file.
    dbtest::TempFile file;
    generateDemoDatabase(file.path(), options_);
    auto local = db::openServerSession({.path = file.path(), .user = options_.user});
    local->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");
    auto server = reportSession(2);
    const dbtest::CriteriosPool pool(*local);
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {
        const dbtest::RandomCriterios c = pool.draw(rng);
        EXPECT_EQ(rowsOf(*server, pallet_production::kRelatorioAna, c, kDetailedOrder),
                  rowsOf(*local, pallet_production::kRelatorioAna, c, kDetailedOrder));
        EXPECT_EQ(rowsOf(*server, pallet_production::kRelatorioSint, c, kSummaryOrder),
                  rowsOf(*local, pallet_production::kRelatorioSint, c, kSummaryOrder));
    }

    // Messages in the session's language, the one the earlier version lacked included; the
    // functions of this version.
    const struct {
        const char* raw;
        const char* message;
    } messages[] = {
        {"ORA-01476: divisor is equal to zero", "División por cero."},
        {"ORA-28000: the account is locked",
         "El rol MORVA_USER está bloqueado para este usuario tras varias contraseñas "
         "erróneas.\nIntente más tarde o hable con soporte."},
    };
    for (const auto& m : messages) {
        EXPECT_EQ(dbtest::scalar(*server, "select morva.pkg_erro.mensagem_erro(:1) from dual",
                                 {{"1", m.raw}}),
                  m.message);
    }
    EXPECT_EQ(text(*admin, "SELECT ora.chk(1e-200 * 1e-200)::text"), "0");
    EXPECT_EQ(text(*admin, "SELECT count(*)::text FROM morva.falhas_papel"), "1");

    const std::string objects = text(*admin, kObjects);
    const std::string rows = text(*admin, kPlantRows);
    const auto [again, said] = tool("upgrade-schema --db " + quotedUri());
    EXPECT_EQ(again, 0) << said;
    EXPECT_NE(said.find("already at server level 2: nothing to upgrade"), std::string::npos)
        << said;
    EXPECT_EQ(text(*admin, kObjects), objects);
    EXPECT_EQ(text(*admin, kPlantRows), rows);
    // Nothing was made again: the functions are the same objects.
    const char* functions =
        "SELECT string_agg(oid::text, ',' ORDER BY oid) FROM pg_proc "
        "WHERE pronamespace = 'morva'::regnamespace";
    const std::string before = text(*admin, functions);
    EXPECT_EQ(tool("upgrade-schema --db " + quotedUri()).first, 0);
    EXPECT_EQ(text(*admin, functions), before);
}

// A plant's database belongs to a login of its own, not to a superuser, which made the host
// schema (pgcrypto included) and upgrades it. It holds the role with its admin option, as the
// login that made the role does.
TEST_F(ServerUpgrade, TheOwnerOfTheHostSchemaUpgradesIt) {
    const std::string owner = createLoginUser("Dono-da-Planta-1");
    auto admin = connect();
    dropSchema(*admin);
    admin->exec("ALTER DATABASE " + database + " OWNER TO " + owner);
    admin->exec("GRANT morva_user TO " + owner + " WITH ADMIN OPTION");
    makeEarlierPlant(*connect(owner, "Dono-da-Planta-1"));
    const std::string plant = text(*admin, kPlantRows);

    const auto [status, output] =
        tool("upgrade-schema --db '" + userUri(owner, "") + "'", "Dono-da-Planta-1");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(openingErrors(), std::vector<std::string>(2));
    EXPECT_EQ(text(*admin, kPlantRows), plant);
    auto session = reportSession(3);
    EXPECT_EQ(dbtest::scalar(*session, "select morva.pkg_erro.mensagem_erro(:1) from dual",
                             {{"1", "ORA-01476: divisor is equal to zero"}}),
              "Division by zero.");
}

// What stops the upgrade leaves the database as it was: a login that does not own the host's
// objects, an object of the plant's own on one of them, a database of a later level.
TEST_F(ServerUpgrade, WhatStopsTheUpgradeLeavesTheDatabaseAsItWas) {
    auto admin = connect();
    const std::string objects = text(*admin, kObjects);
    const std::string plant = text(*admin, kPlantRows);

    const auto [status, output] =
        tool("upgrade-schema --db '" + userUri(user_, "") + "'", kUserPassword);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("ORA-01031: insufficient privileges (the host schema of "),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("belongs to postgres: only its owner may upgrade it"), std::string::npos)
        << output;

    admin->exec("CREATE VIEW public.numeros_da_planta AS SELECT ora.num_txt(1.5) AS n");
    const auto [blocked, why] = tool("upgrade-schema --db " + quotedUri());
    EXPECT_EQ(blocked, 1) << why;
    EXPECT_NE(why.find("ORA-20904: the host's objects cannot be made again"), std::string::npos)
        << why;
    EXPECT_NE(why.find("view numeros_da_planta depends on function ora.num_txt(numeric)"),
              std::string::npos)
        << why;
    admin->exec("DROP VIEW public.numeros_da_planta");
    EXPECT_EQ(text(*admin, kObjects), objects);
    EXPECT_EQ(text(*admin, kPlantRows), plant);

    // The plant's own objects in the host's schemas are not the host's to make again: they
    // stop the upgrade, named, instead of going with the host's.
    admin->execScript(
        "CREATE VIEW morva_pcp.paletes_da_planta AS SELECT id_pallet FROM morva_pcp.pallet;\n"
        "CREATE FUNCTION morva.funcao_da_planta() RETURNS int LANGUAGE sql AS 'SELECT 1';\n");
    const auto [own, named] = tool("upgrade-schema --db " + quotedUri());
    EXPECT_EQ(own, 1) << named;
    EXPECT_NE(named.find("ORA-20904"), std::string::npos) << named;
    EXPECT_NE(named.find("function morva.funcao_da_planta, view morva_pcp.paletes_da_planta"),
              std::string::npos)
        << named;
    EXPECT_EQ(text(*admin, "SELECT to_regclass('morva_pcp.paletes_da_planta')::text"),
              "morva_pcp.paletes_da_planta");
    admin->execScript(
        "DROP VIEW morva_pcp.paletes_da_planta;\nDROP FUNCTION morva.funcao_da_planta();\n");
    EXPECT_EQ(text(*admin, kObjects), objects);
    EXPECT_EQ(text(*admin, kPlantRows), plant);

    ASSERT_EQ(tool("upgrade-schema --db " + quotedUri()).first, 0);
    admin->exec("UPDATE morva.nivel_servidor SET nivel = 3");
    const auto [later, refused] = tool("upgrade-schema --db " + quotedUri());
    EXPECT_EQ(later, 1) << refused;
    EXPECT_NE(refused.find("foi atualizado por uma versão posterior deste sistema (nível 3"),
              std::string::npos)
        << refused;
    for (const auto& error : openingErrors())
        EXPECT_NE(error.find("versão posterior"), std::string::npos) << error;
}

}  // namespace
}  // namespace hostdb::postgres::test
