// The server packages on a real PostgreSQL server against the SQLite backend's packages: the same
// inputs give the same results (messages, traceability codes, the current company, the
// accounting check and its queue), and package state stays with its session.
#include "hostdb/postgres/packages.h"
#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "platform/db/sqlite/handle.h"
#include "server_test_support.h"
#include "tests/hostdb/host_test_support.h"

namespace hostdb::postgres::test {

using db::sqlite::Statement;

namespace {

// Fixture holding one session on each backend. A test sends a call through onServer and its Oracle
// form through onFile and compares the two values. Nothing is copied between the backends, so a
// test that changes a table or package state for a comparison has to change it on both.
class ServerPackages : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the setup would go on with a server that is not ready.
        if (HasFatalFailure()) return;
        auto admin = connect();
        // The schemas and package functions have to exist before the session under test is opened
        // on the same database.
        createHostDatabase(*admin, false);
        server = openHostConnection({.conninfo = uri});
        file = hostdb::test::openHost(dir.file("host.db"));
    }

    // The SQLite backend's result of an Oracle call, and the server's of the same call.
    db::Value onFile(const std::string& oracleSql, const db::Params& params = {}) {
        return hostdb::test::scalar(*file, oracleSql, params);
    }
    db::Value onServer(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return scalar(*server, sql, params);
    }

    // Declared before `file` because members are destroyed in reverse order: the SQLite session on
    // host.db is gone before its directory object is.
    hostdb::test::TempDir dir;
    std::unique_ptr<db::Session> file;
    std::unique_ptr<db::postgres::Connection> server;
};

// The rule behind the function names used in the tests below: the name is lowercased, the schema's
// dot stays and the dot between package and member becomes two underscores. A name with a single
// dot, having no package, is only lowercased.
TEST(ServerFunctionNames, FollowTheOracleNames) {
    EXPECT_EQ(serverFunctionName("MORVA.PKG_MORVA.GET_EMPRESA"), "morva.pkg_morva__get_empresa");
    EXPECT_EQ(serverFunctionName("MORVA.SET_NLS_PARAMETERS"), "morva.set_nls_parameters");
    EXPECT_EQ(serverFunctionName("morva_pcp.Pkg_Parametros.Formata_Cod_Rastreabilidade"),
              "morva_pcp.pkg_parametros__formata_cod_rastreabilidade");
}

// Raw error texts of every kind the message table knows.
const char* const kRawErrors[] = {
    "ORA-00001: unique constraint (MORVA.PK_X) violated",
    "ORA-01722: invalid number",
    "ORA-01979: missing or invalid password for role 'MORVA_USER'",
    "ORA-20001: Empresa bloqueada para movimentação\nORA-06512: at line 1",
    "ORA-06512: at line 3",
    "ORA-20500: CTB_ONLINE: a contabilização on-line encontrou 2 inconsistência(s)",
    "erro ORA-01031: insufficient privileges: permission denied for table lote_entrada",
    "ORA-20123 sem dois-pontos\r\nsegunda linha",
    "ORA-3113 curto demais",
    "Tipo de dado inválido!",
    "",
};

// No message is spelled out here: the SQLite package's answer is the expected value, so another
// kind of raw error needs only a new entry in kRawErrors.
TEST_F(ServerPackages, MensagemErroGivesTheMessagesOfTheSqlitePackage) {
    for (const char* raw : kRawErrors) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(onServer("SELECT morva.pkg_erro__mensagem_erro($1)", {raw}),
                  onFile("select morva.pkg_erro.mensagem_erro(:1) from dual", {{"1", raw}}));
    }
}

// In each language the session sets, the server's messages are the SQLite package's, a message
// without a translation falls back to Portuguese on both, and the language stays with its session.
TEST_F(ServerPackages, MensagemErroInTheSessionsLanguageEqualsTheSqlitePackage) {
    // The row names no translation column, which is what makes it fall back. The same text is used
    // for both backends.
    const std::string untranslated =
        "INSERT INTO morva.mensagem_erro (id_mensagem_erro, prioridade, padrao, mensagem) "
        "VALUES (1000, 5, '*LOTE_FECHADO*', 'O lote já foi fechado.')";
    server->exec(untranslated);
    // SQLite holds the table under one quoted name with the dot inside it. The 31 characters cut
    // off are exactly "INSERT INTO morva.mensagem_erro" (12 + 19), so the number has to follow any
    // change to that prefix.
    file->executeNative("INSERT INTO \"morva.mensagem_erro\"" + untranslated.substr(31));
    // The language lasts as long as the session, so each round sets it on both sides before
    // comparing.
    for (int language : {2, 3, 1, 9}) {
        server->exec("SELECT morva.pkg_morva__set_idioma($1)", {db::Value(language)});
        file->execute("BEGIN MORVA.PKG_MORVA.SET_IDIOMA(:idioma); END;", {{"idioma", language}});
        for (const char* raw : kRawErrors) {
            SCOPED_TRACE(testing::Message() << language << " " << raw);
            EXPECT_EQ(onServer("SELECT morva.pkg_erro__mensagem_erro($1)", {raw}),
                      onFile("select morva.pkg_erro.mensagem_erro(:1) from dual", {{"1", raw}}));
        }
        // Compared with a literal, since two packages that both lost the fallback would still
        // agree with each other.
        EXPECT_EQ(onServer("SELECT morva.pkg_erro__mensagem_erro($1)", {"ORA-20002: LOTE_FECHADO"}),
                  db::Value("O lote já foi fechado."));
    }
    // The loop leaves the session in language 9. The English literal proves that the setting
    // really changes the text, which agreement between the backends alone would not.
    server->exec("SELECT morva.pkg_morva__set_idioma($1)", {db::Value(3)});
    EXPECT_EQ(onServer("SELECT morva.pkg_erro__mensagem_erro($1)", {"ORA-01722: x"}),
              db::Value("Invalid number."));
    // Opened while the first session is still in language 3, so a setting that leaked between
    // sessions would show as English here.
    auto other = openHostConnection({.conninfo = uri});
    EXPECT_EQ(scalar(*other, "SELECT morva.pkg_erro__mensagem_erro($1)", {"ORA-01722: x"}),
              db::Value("Número inválido."));
}

// Uses SQLite's own GLOB operator as the reference for the regular expression that
// morva.glob_regex builds from a pattern. Each pattern meets each text, so the mismatches are
// checked as well as the matches.
TEST_F(ServerPackages, MensagemErroMatchesGlobPatternsAsSqliteDoes) {
    // Mostly characters that are plain in GLOB but special in a regular expression. Unescaped,
    // "a+b*" would match "ab" and "*.*" would match any text that isn't empty. In "[]x]" the first
    // bracket after the opening one is a member of the set, so "tem ] aqui" matches.
    const char* patterns[] = {"*CTB_?NLINE*", "[A-C]*", "*[^0-9]", "*.*",
                              "a+b*",         "*[]x]*", "x\\y*"};
    const char* texts[] = {"CTB_ONLINE falhou", "Bloqueado", "fim 9", "fim x", "a.b", "a+bc", "ab",
                           "tem ] aqui",        "x\\yz"};
    auto admin = connect();
    for (const char* pattern : patterns) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(pattern) + " / " + text);
            // The ~ operator finds a match anywhere in the text, so the expression has to anchor
            // itself: without an end anchor "*[^0-9]" would accept "fim 9" through its earlier
            // characters.
            const auto serverMatch =
                scalar(*admin, "SELECT $1 ~ morva.glob_regex($2)", {text, pattern});
            // GLOB takes the text on the left and the pattern on the right. It yields 0 or 1, so
            // the server's boolean has to arrive as an equal value.
            Statement glob(file->handle(), "SELECT ?1 GLOB ?2");
            glob.bind(1, text).bind(2, pattern);
            ASSERT_TRUE(glob.step());
            EXPECT_EQ(serverMatch, db::Value(glob.integer(0)));
        }
    }
}

// Compares formatting and reformatting of codes over several layouts, then changes the layouts
// under the open sessions and compares again.
TEST_F(ServerPackages, TraceabilityCodesEqualTheSqlitePackages) {
    // Companies 1 and 3 get no row here, so they cover the case without a layout of their own.
    const char* layouts =
        "INSERT INTO %s (codigo_empresa, formato_rastreabilidade) VALUES "
        "(2, 'SSSSS/EEE/DDMMAAAA'), (4, '\"LT\"EEEE-SSS AA.MM.DD \"x'), "
        "(5, 'EE%E-EEEE/A/AAA \"\"D')";  // one letter in two widths, a percent sign
    const char* empresas =
        "INSERT INTO %s (codigo_empresa, razao_social) VALUES (1, 'A'), "
        "(2, 'B'), (3, 'C'), (4, 'D'), (5, 'E')";
    // Replaces only the first %s and is no printf: the percent sign in company 5's layout has to
    // pass through untouched. A text without %s would throw, as find would return npos.
    auto fill = [](const char* sql, const std::string& table) {
        std::string out(sql);
        out.replace(out.find("%s"), 2, table);
        return out;
    };
    file->executeNative(fill(empresas, "\"morva_fis.empresa\"") + ";" +
                        fill(layouts, "\"morva_pcp.parametros\""));
    server->execScript(fill(empresas, "morva_fis.empresa") + ";" +
                       fill(layouts, "morva_pcp.parametros"));
    const db::DateTime dataAbate{2024, 5, 15};
    // Besides plain cases: a null date, a null company, a date with a time of day, and fractions
    // (2.6, 3412.4) on which both backends have to round alike.
    const struct {
        db::Value empresa, sif, abate;
    } formata[] = {
        {1.0, 3412.0, dataAbate},   {2.0, 2518.0, dataAbate},
        {4.0, 123456.0, dataAbate}, {3.0, 7.0, db::DateTime{1999, 12, 31, 23, 59, 59}},
        {1.0, 3412.0, db::Value()}, {db::Value(), 3412.0, dataAbate},
        {2.6, 3412.4, dataAbate},   {5.0, 3412.0, dataAbate},
    };
    for (const auto& c : formata) {
        // -1 marks the null company in the trace, as there is no number to print for it.
        SCOPED_TRACE(testing::PrintToString(c.empresa.isNull() ? -1 : c.empresa.toDouble()));
        EXPECT_EQ(onServer("SELECT morva_pcp.pkg_parametros__formata_cod_rastreabilidade($1, $2, "
                           "$3)",
                           {c.empresa, c.sif, c.abate}),
                  onFile("select MORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(:e, :s, "
                         ":d) from dual",
                         {{"e", c.empresa}, {"s", c.sif}, {"d", c.abate}}));
    }
    // The last eight digits vary as a date: month 13, 30 February, 29 February in 2024 and in
    // 2023, and year 0000. The others are a code that isn't numeric, a null and one of 15 digits
    // instead of 16.
    const struct {
        db::Value empresa, codigo;
    } reformata[] = {
        {2.0, "0010341220240515"},         {3.0, "0010341220240515"}, {4.0, "0010341220240515"},
        {db::Value(), "0010341220240515"}, {1.0, "LT-77/EXT"},        {1.0, "0010341220241315"},
        {1.0, "0010341220240230"},         {5.0, "0010341220240229"}, {1.0, "0010341220230229"},
        {1.0, "0010341200000515"},         {1.0, db::Value()},        {1.0, "001034122024051"},
    };
    for (const auto& c : reformata) {
        SCOPED_TRACE(c.codigo.isNull() ? "(null)" : c.codigo.asText());
        EXPECT_EQ(onServer("SELECT morva_pcp.pkg_parametros__reformata_cod_rastreabilidade($1, $2)",
                           {c.empresa, c.codigo}),
                  onFile("select MORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(:e, :r) "
                         "from dual",
                         {{"e", c.empresa}, {"r", c.codigo}}));
    }
    // A layout changed or removed is printed as changed at once.
    const char* change =
        "UPDATE %s SET formato_rastreabilidade = 'DD/MM/AAAA S-E' WHERE codigo_empresa = 2; "
        "DELETE FROM %s WHERE codigo_empresa = 4";
    // The change holds two statements with one %s each, and fill replaces one per call, hence the
    // two passes.
    auto fillBoth = [&](const std::string& table) {
        return fill(fill(change, table).c_str(), table);
    };
    // Both sessions have already printed codes with the old layouts, so a layout remembered from
    // then would show up in the next comparison.
    file->executeNative(fillBoth("\"morva_pcp.parametros\""));
    server->execScript(fillBoth("morva_pcp.parametros"));
    auto sameCodes = [&](std::initializer_list<double> empresas) {
        for (const double empresa : empresas) {
            EXPECT_EQ(
                onServer("SELECT morva_pcp.pkg_parametros__formata_cod_rastreabilidade($1, 7, $2)",
                         {empresa, dataAbate}),
                onFile("select MORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(:e, 7, :d) "
                       "from dual",
                       {{"e", empresa}, {"d", dataAbate}}));
        }
    };
    sameCodes({2.0, 4.0});
    // Every layout gone at once: each company prints in the default layout.
    file->executeNative("DELETE FROM \"morva_pcp.parametros\"");
    // TRUNCATE fires no row-level DELETE triggers in PostgreSQL, so this reaches a path that the
    // DELETE above does not.
    server->execScript("TRUNCATE morva_pcp.parametros");
    // Companies 2 and 5 still had layouts until now; that of 4 was already gone.
    sameCodes({2.0, 5.0});
}

TEST_F(ServerPackages, CurrentCompanyIsPrivateToTheSession) {
    const std::string get = "SELECT morva.pkg_morva__get_empresa()";
    EXPECT_TRUE(onServer(get).isNull());
    server->exec("SELECT morva.pkg_morva__set_empresa($1)", {db::Value(2.0)});
    EXPECT_EQ(onServer(get), db::Value(2));
    // A fractional company: the expected value comes from the SQLite session, which has to be
    // given the same 2.5 first.
    server->exec("SELECT morva.pkg_morva__set_empresa($1)", {db::Value(2.5)});
    file->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:e); END;", {{"e", 2.5}});
    EXPECT_EQ(onServer(get), onFile("select MORVA.PKG_MORVA.GET_EMPRESA from dual"));
    // Opened while the first session has a company set, so the null it reads shows that nothing is
    // shared.
    auto other = openHostConnection({.conninfo = uri});
    EXPECT_TRUE(scalar(*other, get).isNull());
    server->exec("SELECT morva.pkg_morva__set_empresa(NULL)");
    EXPECT_TRUE(onServer(get).isNull());
}

// Follows the queue through its life: empty, filled by registra, reported by verifica, written by
// grava and emptied by zera, with a second session beside it whose queue stays empty.
TEST_F(ServerPackages, AccountingCheckQueuesPerSessionAndWritesLikeTheSqlitePackage) {
    const std::string registra =
        "SELECT morva_fis.pkg_inconsistencia_contabil__registra_inconsistencia($1, $2, $3, $4, "
        "$5, $6)";
    const std::string verifica =
        "SELECT morva_fis.pkg_inconsistencia_contabil__verifica_contabilizacao()";
    const std::string count = "SELECT count(*) FROM morva_fis.inconsistencia_contabilizacao";
    auto other = openHostConnection({.conninfo = uri});
    EXPECT_NO_THROW(server->exec(verifica));
    // The later date is queued first, so the ordered read below has to return the second entry,
    // 000777, as its first row.
    server->exec(registra, {1, db::DateTime{2024, 5, 2}, 101, "NF-e", "000123",
                            "Conta contábil não informada"});
    server->exec(registra,
                 {1, db::DateTime{2024, 5, 1}, 102, "CT-e", "000777", "Centro de custo inativo"});
    EXPECT_NO_THROW(other->exec(verifica));  // another session's queue is its own
    try {
        server->exec(verifica);
        FAIL() << "the check passed";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 20500);
        // The server's real error text goes through both message packages, so its format has to
        // suit them too.
        EXPECT_EQ(onServer("SELECT morva.pkg_erro__mensagem_erro($1)", {std::string(e.what())}),
                  onFile("select morva.pkg_erro.mensagem_erro(:1) from dual",
                         {{"1", std::string(e.what())}}));
    }
    // The failed check writes nothing to the table, yet the queue has to survive the error: the
    // grava of this session below still finds both entries.
    EXPECT_EQ(onServer(count), db::Value(0));
    // Writes only the caller's queue, which is empty in this session, so the count stays 0.
    other->exec("SELECT morva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(onServer(count), db::Value(0));
    server->exec("SELECT morva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(onServer(count), db::Value(2));
    auto first = server->exec(
        "SELECT data, documento FROM morva_fis.inconsistencia_contabilizacao ORDER BY data");
    EXPECT_EQ(first.value(0, 0), db::Value(db::DateTime{2024, 5, 1}));
    EXPECT_EQ(first.value(0, 1), db::Value("000777"));
    // Once the queue is emptied, the check that raised 20500 passes again in the same session.
    server->exec("SELECT morva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()");
    EXPECT_NO_THROW(server->exec(verifica));
}

}  // namespace
}  // namespace hostdb::postgres::test
