// The server packages, called through Oracle SQL as the library calls them: the current company,
// the national-language settings, the error messages, the accounting check and its
// inconsistencies, and the traceability code.
#include <gtest/gtest.h>

#include "host_test_support.h"
#include "platform/db/error.h"

namespace hostdb::test {
namespace {

class Packages : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse: the session needs the folder's
    // path to open its file, and closes that file before the folder is removed.
    TempDir dir;
    std::unique_ptr<db::Session> session = openHost(dir.file("host.db"));
};

// The value is written first as a number and then as text, and each time read back in the same
// session. The null before the first call shows that a new session starts without a company.
TEST_F(Packages, SetEmpresaMakesTheCompanyCurrentForThisSessionOnly) {
    const std::string current = "select MORVA.PKG_MORVA.Get_Empresa EMPRESA from dual";
    EXPECT_TRUE(scalar(*session, current).isNull());
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
    EXPECT_EQ(scalar(*session, current).toDouble(), 2);
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", "3"}});
    EXPECT_EQ(scalar(*session, "select MORVA.PKG_MORVA.GET_EMPRESA from dual").toDouble(), 3);
    // The second session opens the same file after company 3 was set. Its null shows that the
    // value lives in the session and not in the database file.
    auto other = openHost(dir.file("host.db"));
    EXPECT_TRUE(scalar(*other, current).isNull());
}

TEST_F(Packages, SetEmpresaRefusesTextThatIsNotANumber) {
    try {
        session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", "um"}});
        // FAIL returns from the test at once, so a call that raises nothing can't slip past the
        // catch block, where the real check is made.
        FAIL() << "accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 6502);
    }
}

// Both settings are first moved away from the expected values, otherwise the checks would also
// pass if the procedure did nothing.
TEST_F(Packages, SetNlsParametersRestoresTheSystemsSettings) {
    session->nls().dateFormat = "YYYY-MM-DD";
    session->nls().numericCharacters = ",.";
    session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(session->nls().dateFormat, "DD/MM/YYYY");
    EXPECT_EQ(session->nls().numericCharacters, ".,");
}

// The cases cover a fixed message per ORA code, a role name carried over from the raw text, and a
// 20001 text kept without its prefix and its ORA-06512 line. ORA-06512 alone gives the general
// message, the CTB_ONLINE text gets its own message, text without a code passes unchanged, and
// empty text gives null.
TEST_F(Packages, MensagemErroTranslatesRawErrorTexts) {
    const struct {
        const char* raw;
        const char* message;  // nullptr: null
    } cases[] = {
        {"ORA-00001: unique constraint (MORVA.PK_X) violated",
         "Registro já cadastrado.\nVerifique os dados informados."},
        {"ORA-01722: invalid number", "Número inválido."},
        {"ORA-01979: missing or invalid password for role 'MORVA_USER'",
         "Senha do papel MORVA_USER inválida ou ausente.\nVerifique a configuração do sistema."},
        {"ORA-20001: Empresa bloqueada para movimentação\nORA-06512: at line 1",
         "Empresa bloqueada para movimentação"},
        {"ORA-06512: at line 3",
         "Erro no banco de dados.\nUse \"Copiar informações técnicas\" e envie ao suporte."},
        {"ORA-20500: CTB_ONLINE: a contabilização on-line encontrou 2 inconsistência(s)",
         "A contabilização on-line encontrou inconsistências.\nConsulte a relação de "
         "inconsistências contábeis."},
        {"Tipo de dado inválido!", "Tipo de dado inválido!"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto message = scalar(
            *session, "select morva.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", c.raw}});
        // A null result needs its own branch, because a db::Value can't be built from the nullptr
        // that marks it in the table.
        if (c.message)
            EXPECT_EQ(message, db::Value(c.message));
        else
            EXPECT_TRUE(message.isNull());
    }
}

// The message in the language MORVA.PKG_MORVA.SET_IDIOMA set for the session: Spanish and
// English where the message has them, Portuguese for a message without a translation, for 1 and for
// any other number, and in a session that never set one.
TEST_F(Packages, MensagemErroSpeaksTheSessionsLanguageAndFallsBackToPortuguese) {
    session->executeNative(
        "INSERT INTO \"morva.mensagem_erro\" (prioridade, padrao, mensagem) "
        "VALUES (5, '*LOTE_FECHADO*', 'O lote já foi fechado.')");
    const char* duplicate = "ORA-00001: unique constraint (MORVA.PK_X) violated";
    const char* userText = "ORA-20001: Empresa bloqueada para movimentação\nORA-06512: at line 1";
    const char* closed = "ORA-20002: LOTE_FECHADO";
    const struct {
        int language;
        const char* raw;
        const char* message;
    } cases[] = {
        {2, duplicate, "Registro ya existente.\nVerifique los datos informados."},
        {3, duplicate, "This record already exists.\nCheck the data entered."},
        {1, duplicate, "Registro já cadastrado.\nVerifique os dados informados."},
        {7, duplicate, "Registro já cadastrado.\nVerifique os dados informados."},
        {3, "ORA-06512: at line 3",
         "Database error.\nUse \"Copy technical details\" and send it to support."},
        {2, userText, "Empresa bloqueada para movimentação"},
        {2, closed, "O lote já foi fechado."},
        {3, closed, "O lote já foi fechado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.raw);
        session->execute("BEGIN MORVA.PKG_MORVA.SET_IDIOMA(:idioma); END;",
                         {{"idioma", c.language}});
        EXPECT_EQ(
            scalar(*session, "select morva.pkg_erro.mensagem_erro(:1) from dual", {{"1", c.raw}}),
            db::Value(c.message));
    }
    auto other = openHost(dir.file("host.db"));
    EXPECT_EQ(
        scalar(*other, "select morva.pkg_erro.mensagem_erro(:1) from dual", {{"1", duplicate}}),
        db::Value("Registro já cadastrado.\nVerifique os dados informados."));
}

TEST_F(Packages, MensagemErroOfAFileWithoutTranslatedMessagesReadsThePortugueseOne) {
    // A host file made before the messages had their Spanish and English texts.
    session->executeNative("ALTER TABLE \"morva.mensagem_erro\" DROP COLUMN mensagem_es");
    session->executeNative("ALTER TABLE \"morva.mensagem_erro\" DROP COLUMN mensagem_en");
    session->execute("BEGIN MORVA.PKG_MORVA.SET_IDIOMA(2); END;");
    EXPECT_EQ(scalar(*session, "select morva.pkg_erro.mensagem_erro(:1) from dual",
                     {{"1", "ORA-00001: unique constraint (MORVA.PK_X) violated"}}),
              db::Value("Registro já cadastrado.\nVerifique os dados informados."));
}

// The queue and the table are separate stores. Registering fills the session's queue, the check
// raises while the queue holds entries, grava_inconsistencia writes them to the table, and
// zera_inconsistencia empties the queue. The order of the steps matters, since each count depends
// on the calls before it.
TEST_F(Packages, FailedAccountingCheckWritesItsInconsistenciesUntilReset) {
    const std::string registra =
        "BEGIN MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(:e, :d, :c, :s, :doc, "
        ":m); END;";
    const std::string verifica =
        "BEGIN MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.VERIFICA_CONTABILIZACAO; END;";
    const std::string count = "select count(*) from morva_fis.inconsistencia_contabilizacao";
    EXPECT_NO_THROW(session->execute(verifica));
    session->execute(registra, {{"e", 1},
                                {"d", db::DateTime{2024, 5, 2}},
                                {"c", 101},
                                {"s", "NF-e"},
                                {"doc", "000123"},
                                {"m", "Conta contábil não informada"}});
    // This entry is registered second but dated a day earlier, so the ordered query below must
    // return it first: 2024-05-01 with document 000777.
    session->execute(registra, {{"e", 1},
                                {"d", db::DateTime{2024, 5, 1}},
                                {"c", 102},
                                {"s", "CT-e"},
                                {"doc", "000777"},
                                {"m", "Centro de custo inativo"}});
    try {
        session->execute(verifica);
        FAIL() << "the check passed";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("CTB_ONLINE"), std::string::npos) << e.what();
    }
    // The failed check has only raised its error; the rows reach the table with the separate call
    // that follows.
    EXPECT_EQ(scalar(*session, count).toDouble(), 0);
    // The doubled space, the lower-case routine name and the missing space before END are part of
    // the case: the block must be understood in this form too.
    session->execute("BEGIN  MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(scalar(*session, count).toDouble(), 2);
    // With i.* first, the positions below are those of the table's own columns: 1 is the date and
    // 4 the document. A column added ahead of them would shift both.
    auto first = session->query(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
        "morva_fis.inconsistencia_contabilizacao i "
        "order by i.data, i.especie");
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(1), db::Value(db::DateTime{2024, 5, 1}));
    EXPECT_EQ(first->value(4), db::Value("000777"));

    // One block mixes a package call with a plain DELETE: the call clears the queue, the DELETE
    // clears the rows already written. The check passes afterwards because no entry is left
    // waiting.
    session->execute(
        "BEGIN  MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "MORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(scalar(*session, count).toDouble(), 0);
    EXPECT_NO_THROW(session->execute(verifica));
}

// Only company 2 has a layout row; companies 1 and 3 print in the default one. Plant number 2518
// on 15 May 2024 for company 2 gives 02518/002/15052024. Reformatting splits 0010341220240515 into
// 001, 03412 and 20240515. The company printed is the 001 inside the code, while :e only selects
// the layout, hence 03412/001/15052024 for :e = 2. Text of another shape comes back unchanged, and
// a null date or code gives null.
TEST_F(Packages, TraceabilityCodesFollowTheCompanysLayout) {
    // executeNative takes SQLite's own SQL, where the owner and table name together form one
    // quoted table name.
    session->executeNative(
        "INSERT INTO \"morva_fis.empresa\" (codigo_empresa, razao_social) VALUES (1, 'A'), (2, "
        "'B');"
        "INSERT INTO \"morva_pcp.parametros\" VALUES (2, 'SSSSS/EEE/DDMMAAAA')");
    const db::DateTime dataAbate{2024, 5, 15};
    const struct {
        const char* sql;
        db::Params params;
        db::Value expected;
    } cases[] = {
        {"FORMATA_COD_RASTREABILIDADE(:e, :s, :d)",
         {{"e", 1.0}, {"s", 3412.0}, {"d", dataAbate}},
         "001.03412.240515"},
        {"FORMATA_COD_RASTREABILIDADE(:e, :s, :d)",
         {{"e", 2.0}, {"s", 2518.0}, {"d", dataAbate}},
         "02518/002/15052024"},
        {"FORMATA_COD_RASTREABILIDADE(:e, :s, :d)",
         {{"e", 1.0}, {"s", 3412.0}, {"d", db::Value()}},
         db::Value()},
        {"REFORMATA_COD_RASTREABILIDADE(:e, :r)",
         {{"e", 2.0}, {"r", "0010341220240515"}},
         "03412/001/15052024"},
        {"REFORMATA_COD_RASTREABILIDADE(:e, :r)",
         {{"e", 3.0}, {"r", "0010341220240515"}},
         "001.03412.240515"},
        {"REFORMATA_COD_RASTREABILIDADE(:e, :r)", {{"e", 1.0}, {"r", "LT-77/EXT"}}, "LT-77/EXT"},
        {"REFORMATA_COD_RASTREABILIDADE(:e, :r)", {{"e", 1.0}, {"r", db::Value()}}, db::Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(
            scalar(*session, std::string("select morva_pcp.pkg_parametros.") + c.sql + " from dual",
                   c.params),
            c.expected);
    }
}

// The layout is read as the table stands at each call: changed by the session itself, or by
// another session on the same file, the next code follows it; one statement over boxes of two
// companies prints each in its company's layout.
TEST_F(Packages, TraceabilityCodesFollowTheLayoutAsItIsChanged) {
    session->executeNative(
        "INSERT INTO \"morva_fis.empresa\" (codigo_empresa, razao_social) VALUES (1, 'A'), (2, "
        "'B')");
    const std::string formata =
        "select morva_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(2, 2518, :d) from dual";
    const std::string reformata =
        "select morva_pcp.pkg_parametros.REFORMATA_COD_RASTREABILIDADE(2, '0010341220240515') "
        "from dual";
    const db::Params params{{"d", db::DateTime{2024, 5, 15}}};
    EXPECT_EQ(scalar(*session, formata, params), db::Value("002.02518.240515"));

    session->execute(
        "INSERT INTO MORVA_PCP.PARAMETROS (CODIGO_EMPRESA, FORMATO_RASTREABILIDADE) VALUES (2, "
        "'SSSSS/EEE/DDMMAAAA')");
    EXPECT_EQ(scalar(*session, formata, params), db::Value("02518/002/15052024"));
    EXPECT_EQ(scalar(*session, reformata), db::Value("03412/001/15052024"));
    session->execute("COMMIT");

    auto other = openHost(dir.file("host.db"));
    other->execute(
        "UPDATE MORVA_PCP.PARAMETROS SET FORMATO_RASTREABILIDADE = 'DDMMAAAA-SSSSS' WHERE "
        "CODIGO_EMPRESA = 2");
    other->execute("COMMIT");
    EXPECT_EQ(scalar(*session, formata, params), db::Value("15052024-02518"));
    EXPECT_EQ(scalar(*session, reformata), db::Value("15052024-03412"));

    auto codes = session->query(
        "select morva_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(e, 2518, :d) from (select 1 "
        "e from dual union all select 2 from dual union all select 1 from dual) order by 1",
        params);
    std::vector<std::string> printed;
    while (codes->next()) printed.push_back(codes->value(0).asText());
    EXPECT_EQ(printed,
              (std::vector<std::string>{"001.02518.240515", "001.02518.240515", "15052024-02518"}));
}

// A routine's DATE parameter takes a date, or text in the session's date format only: text that
// merely looks like a date in another form is refused, as Oracle refuses it.
TEST_F(Packages, DateParametersTakeDatesAndTextInTheSessionsFormatOnly) {
    const std::string sql =
        "select morva_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(1, 3412, :d) from dual";
    // The session format is DD/MM/YYYY. 2024-05-15 doesn't fit it and gives ORA-01861, while
    // 15/05/2024 10:00 fits but has text left over and gives ORA-01830. A time of day in a real
    // date has no effect on the code.
    const struct {
        db::Value date;
        const char* expected;  // the code, or the ORA code of the error
    } cases[] = {
        {db::DateTime{2024, 5, 15}, "001.03412.240515"},
        {db::DateTime{2024, 5, 15, 23, 59, 59}, "001.03412.240515"},
        {db::Value("15/05/2024"), "001.03412.240515"},
        {db::Value("2024-05-15"), "ORA-01861"},
        {db::Value("2024-05-15 00:00:00"), "ORA-01861"},
        {db::Value("15/05/2024 10:00"), "ORA-01830"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            // The expected field serves both outcomes. If a date that should be refused were
            // accepted, the returned code would differ from the ORA text and fail here.
            EXPECT_EQ(scalar(*session, sql, {{"d", c.date}}), db::Value(c.expected));
        } catch (const db::Error& e) {
            // An ORA code with its prefix is nine characters long, as in ORA-01861, so the rest of
            // the message is left out of the comparison.
            EXPECT_EQ(std::string(e.what()).substr(0, 9), c.expected) << e.what();
        }
    }
}

}  // namespace
}  // namespace hostdb::test
