// The report, its lookups and the host's session on a hot standby: a demo plant made on the
// primary and replayed, read by a login that holds the role. The standby's session holds what it
// writes for itself (the product-mix list under key 4 of MORVA.CLAUSULA_IN, the host's session
// rows in morva.morva_session) and runs the statements as written: it gives the primary's rows,
// sees a box written on the primary once replayed, and writes nothing to either server.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "platform/db/unicode.h"
#include "report_rows.h"
#include "reports/pallet_production/statements.h"
#include "server_test_support.h"
#include "standby_test_support.h"
#include "tests/hostdb/host_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/db/lookup_statements.h"
#include "tests/platform/db/postgres/test_cluster.h"
#include "tests/platform/db/report_criterios.h"

namespace hostdb::postgres::test {
namespace {

using db::postgres::test::overTcp;
using db::postgres::test::withDatabase;

constexpr const char* kRolePassword = "Papel-Reserva-1";
constexpr const char* kUserPassword = "Usuario-Reserva-1";

// The statements the library sends to write and read the key table and the session rows, as
// session/routines.cpp and the host write them.
constexpr const char* kLimpaClausulaIn = "DELETE MORVA.CLAUSULA_IN WHERE CHAVE = :Chave";
constexpr const char* kGravaClausulaIn =
    "INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )";
constexpr const char* kGravaSessao =
    "insert into morva.morva_session (name, c_value, n_value) values (:n, :v, :p)";
constexpr const char* kLeSessao =
    "select * from morva.morva_session where name like '*BDE*%' order by n_value";
constexpr const char* kApagaSessao = "delete morva.morva_session where name like '*BDE*%'";

class ReportOnStandby : public StandbyTest {
  protected:
    void TearDown() override {
        StandbyTest::TearDown();
        for (const auto& user : users_)
            db::postgres::Connection({.conninfo = pair->primary()})
                .exec("DROP ROLE IF EXISTS " + user);
    }

    // A connection that writes on the primary, each commit flushed before it returns: the
    // standby's replay is awaited up to the primary's written WAL (StandbyPair::replay), which
    // an unflushed commit is not part of yet.
    std::unique_ptr<db::postgres::Connection> primaryWriter() const {
        auto primary = connectPrimary();
        primary->exec("SET synchronous_commit = on");
        return primary;
    }

    // A new login of this test on the primary, dropped after it.
    std::string createLogin(const std::string& suffix) {
        const std::string user = database + "_" + suffix;
        primaryWriter()->exec("CREATE ROLE " + user + " LOGIN PASSWORD '" + kUserPassword + "'");
        users_.push_back(user);
        return user;
    }

    // The demo plant on the primary with a login allowed to see its companies, holding the role
    // (as the logins that read a standby do) and knowing its password; replayed on the standby.
    void makePlant(std::int64_t boxes) {
        user_ = createLogin("leitor");
        auto primary = primaryWriter();
        DemoOptions options{.caixas = boxes, .seed = 11, .user = db::upperAscii(user_)};
        loadDemoDatabase(*primary, options);
        setRolePassword(*primary, "MORVA_USER", kRolePassword);
        primary->exec(std::string("GRANT ") + kServerRole + " TO " + user_);
        pair->replay();
    }

    std::string loginUri(const std::string& server) const {
        return overTcp(withDatabase(server, database, user_, kUserPassword));
    }

    // A report session as the report opens one: the role enabled by its password, the mix list
    // of every product under key 4.
    std::unique_ptr<db::Session> session(const std::string& server) const {
        auto s = db::openServerSession({.path = loginUri(server)});
        s->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
        writeMix(*s, {0});
        return s;
    }
    std::unique_ptr<db::Session> onPrimary() const { return session(pair->primary()); }
    std::unique_ptr<db::Session> onStandby() const { return session(pair->standby()); }

    // Key 4 cleared and written member by member, the members as text, as the run writes them.
    static void writeMix(db::Session& s, const std::vector<std::int64_t>& members) {
        s.execute(kLimpaClausulaIn, {{"Chave", 4}});
        for (auto m : members)
            s.execute(kGravaClausulaIn, {{"CHAVE", 4}, {"DADOS", std::to_string(m)}});
    }

    // Rows inserted, updated or deleted in the session tables of this database on `connection`'s
    // server, as its statistics count them.
    static std::int64_t sessionRowChanges(db::postgres::Connection& connection) {
        return scalar(connection,
                      "SELECT coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) FROM "
                      "pg_stat_user_tables WHERE relname IN ('clausula_in_sessoes', "
                      "'morva_session_sessoes')")
            .asInteger();
    }

    std::string user_;
    std::vector<std::string> users_;
};

TEST_F(ReportOnStandby, BothStatementsGiveTheSameRowsOnTheStandbyAsOnThePrimary) {
    makePlant(6000);
    auto primary = onPrimary();
    auto standby = onStandby();
    EXPECT_FALSE(primary->readOnly());
    EXPECT_TRUE(standby->readOnly());
    EXPECT_EQ(scalar(*standby->server(), "SELECT pg_is_in_recovery()::int").asInteger(), 1);

    const dbtest::CriteriosPool pool(*primary);
    std::mt19937 rng(2024);
    int nonEmpty = 0;
    for (int i = 0; i < 150; ++i) {
        const dbtest::RandomCriterios c = pool.draw(rng);
        SCOPED_TRACE("combination " + std::to_string(i));
        const auto detailed = rowsOf(*primary, pallet_production::kRelatorioAna, c, kDetailedOrder);
        EXPECT_EQ(rowsOf(*standby, pallet_production::kRelatorioAna, c, kDetailedOrder), detailed);
        EXPECT_EQ(rowsOf(*standby, pallet_production::kRelatorioSint, c, kSummaryOrder),
                  rowsOf(*primary, pallet_production::kRelatorioSint, c, kSummaryOrder));
        nonEmpty += !detailed.empty();
    }
    EXPECT_GT(nonEmpty, 30);  // the combinations must reach rows, or they compare nothing
}

TEST_F(ReportOnStandby, AMixCriterionReadsTheKeyTableTheStandbySessionWrote) {
    makePlant(3000);
    auto primary = onPrimary();
    auto standby = onStandby();
    // The mixes with products in boxes of the plant, each written as the run writes it.
    const auto mixes = dbtest::rows(*primary,
                                    "select distinct m.id_produto_mix from "
                                    "morva_ven.produto_mix_item m order by 1");
    ASSERT_FALSE(mixes.empty());
    const dbtest::RandomCriterios every;
    const auto all = rowsOf(*standby, pallet_production::kRelatorioAna, every, kDetailedOrder);
    int narrowed = 0;
    std::vector<std::size_t> translated;  // the standby's translations after each mix
    for (const auto& mix : mixes) {
        SCOPED_TRACE("mix " + mix);
        std::vector<std::int64_t> products;
        for (const auto& p :
             dbtest::rows(*standby,
                          "SELECT SEQUENCIAL_PRODUTO FROM MORVA_VEN.PRODUTO_MIX_ITEM "
                          "WHERE ID_PRODUTO_MIX = :mix",
                          {{"mix", static_cast<std::int64_t>(std::stoll(mix))}}))
            products.push_back(std::stoll(p));
        writeMix(*primary, products);
        writeMix(*standby, products);
        EXPECT_EQ(dbtest::rows(*standby,
                               "select numero from morva.clausula_in where chave = 4 "
                               "order by numero"),
                  dbtest::rows(*primary,
                               "select numero from morva.clausula_in where chave = 4 "
                               "order by numero"));
        const auto detailed =
            rowsOf(*standby, pallet_production::kRelatorioAna, every, kDetailedOrder);
        EXPECT_EQ(detailed,
                  rowsOf(*primary, pallet_production::kRelatorioAna, every, kDetailedOrder));
        EXPECT_EQ(rowsOf(*standby, pallet_production::kRelatorioSint, every, kSummaryOrder),
                  rowsOf(*primary, pallet_production::kRelatorioSint, every, kSummaryOrder));
        narrowed += !detailed.empty() && detailed.size() < all.size();
        translated.push_back(standby->translationsCompiled());
    }
    EXPECT_GT(narrowed, 0);  // some mix must select some boxes but not all
    // The statements' text does not follow the rows the session holds: once the first mix has
    // looked up every table (each new name a session looks up has its statements translated
    // again once), none is translated again, whatever the number of members.
    ASSERT_GE(translated.size(), 3u);
    EXPECT_EQ(translated.back(), translated[1]);
}

TEST_F(ReportOnStandby, ABoxInsertedOnThePrimaryAppearsInTheStandbysReportOnceReplayed) {
    makePlant(1000);
    auto standby = onStandby();
    auto primary = primaryWriter();
    // A new box on the pallet of a box in stock, a copy of that box but for its key and number.
    const db::Value id = scalar(*primary,
                                "SELECT min(id_lote_entrada) FROM morva_pcp.lote_entrada WHERE "
                                "expedido = 0 AND cancelado = 0 AND id_pallet IS NOT NULL");
    ASSERT_FALSE(id.isNull());
    dbtest::RandomCriterios onPallet;
    onPallet.pallet = scalar(*primary,
                             "SELECT id_pallet FROM morva_pcp.lote_entrada WHERE "
                             "id_lote_entrada = $1",
                             {id})
                          .toDouble();
    const auto before =
        rowsOf(*standby, pallet_production::kRelatorioAna, onPallet, kDetailedOrder);
    ASSERT_FALSE(before.empty());

    const std::string columns = scalar(*primary,
                                       "SELECT string_agg(column_name, ', ' ORDER BY "
                                       "ordinal_position) FROM information_schema.columns WHERE "
                                       "table_schema = 'morva_pcp' AND table_name = "
                                       "'lote_entrada' AND column_name NOT IN "
                                       "('id_lote_entrada', 'numero_caixa')")
                                    .asText();
    primary->exec("INSERT INTO morva_pcp.lote_entrada (id_lote_entrada, numero_caixa, " + columns +
                      ") SELECT (SELECT max(id_lote_entrada) + 1 FROM " +
                      "morva_pcp.lote_entrada), 'RESERVA-1', " + columns +
                      " FROM morva_pcp.lote_entrada WHERE id_lote_entrada = $1",
                  {id});
    pair->replay();

    const auto after = rowsOf(*standby, pallet_production::kRelatorioAna, onPallet, kDetailedOrder);
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& row) {
                                return row.find("NUMERO_CAIXA=RESERVA-1|") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(after,
              rowsOf(*onPrimary(), pallet_production::kRelatorioAna, onPallet, kDetailedOrder));
}

TEST_F(ReportOnStandby, TheHostsSessionRowsThePackageStateAndTheLookupsWriteNothing) {
    makePlant(500);
    auto primaryStats = connectPrimary();
    // What a session's own rows cost the primary: the statistics count them. The lookups' rows
    // and the report's, for the other server's.
    auto counted = [&](db::Session& s) {
        std::vector<std::vector<std::string>> read;
        s.execute(kGravaSessao, {{"n", "*BDE*SERVER NAME"}, {"v", "plant"}, {"p", 1}});
        s.execute(kGravaSessao, {{"n", "*BDE*USER NAME"}, {"v", user_}, {"p", 2}});
        s.execute(kGravaSessao, {{"n", "OUTRA"}, {"v", "x"}, {"p", 3}});
        EXPECT_EQ(dbtest::rows(s, kLeSessao),
                  (std::vector<std::string>{"*BDE*SERVER NAME|plant|1",
                                            "*BDE*USER NAME|" + user_ + "|2"}));
        EXPECT_EQ(s.execute(kApagaSessao), 2);
        EXPECT_EQ(dbtest::rows(s, "select name from morva.morva_session"),
                  (std::vector<std::string>{"OUTRA"}));
        s.execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
        s.execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", 1}});
        EXPECT_EQ(dbtest::rows(s, "select MORVA.PKG_MORVA.Get_Empresa EMPRESA from dual"),
                  (std::vector<std::string>{"1"}));
        writeMix(s, {0});
        for (const char* lookup : dbtest::kLookups) read.push_back(dbtest::rows(s, lookup));
        read.push_back(rowsOf(s, pallet_production::kRelatorioSint, {}, kSummaryOrder));
        EXPECT_FALSE(read.back().empty());
        // The session's statistics reach the server with its next statement.
        s.server()->exec("SELECT pg_stat_force_next_flush()");
        s.server()->exec("SELECT 1");
        return read;
    };

    const std::int64_t start = sessionRowChanges(*primaryStats);
    const auto onThePrimary = counted(*onPrimary());
    const std::int64_t afterPrimary = sessionRowChanges(*primaryStats);
    EXPECT_GT(afterPrimary, start);  // the statistics see a session's rows on the primary

    auto standby = onStandby();
    EXPECT_EQ(counted(*standby), onThePrimary);
    EXPECT_EQ(sessionRowChanges(*primaryStats), afterPrimary);
    EXPECT_EQ(sessionRowChanges(*standby->server()), 0);
    EXPECT_EQ(scalar(*standby->server(),
                     "SELECT tup_inserted + tup_updated + tup_deleted FROM pg_stat_database "
                     "WHERE datname = current_database()")
                  .asInteger(),
              0);
}

TEST_F(ReportOnStandby, TheHeldRowsKeepTheTablesConstraintsAndABlockIsUndoneWhole) {
    makePlant(100);
    auto primary = onPrimary();
    auto standby = onStandby();
    const char* const refused[] = {
        "INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (5, 1, 'a')",
        "INSERT INTO MORVA.CLAUSULA_IN (CHAVE) VALUES (5)",
        "insert into morva.morva_session (c_value) values ('x')",
        "update morva.clausula_in set numero = null where chave = 4",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        int onPrimaryCode = 0, onStandbyCode = 0;
        try {
            primary->execute(sql);
        } catch (const db::Error& e) {
            onPrimaryCode = e.code();
        }
        try {
            standby->execute(sql);
        } catch (const db::Error& e) {
            onStandbyCode = e.code();
        }
        EXPECT_NE(onPrimaryCode, 0);
        EXPECT_EQ(onStandbyCode, onPrimaryCode);
    }
    const char* block =
        "BEGIN INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, 1); "
        "INSERT INTO MORVA.CLAUSULA_IN (CHAVE, DATA) SELECT 6, SYSDATE FROM DUAL; "
        "UPDATE MORVA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 6; "
        "INSERT INTO MORVA.CLAUSULA_IN (CHAVE) VALUES (6); END;";
    const std::string key6 =
        "select count(*) from morva.clausula_in where chave = 6 or numero is null";
    for (auto* s : {primary.get(), standby.get()}) {
        EXPECT_THROW(s->execute(block), db::Error);
        EXPECT_EQ(dbtest::rows(*s, key6), (std::vector<std::string>{"0"}));
        EXPECT_EQ(dbtest::rows(*s, "select numero from morva.clausula_in"),
                  (std::vector<std::string>{"0"}));
    }
    // Anything else is refused as on a read-only database.
    try {
        standby->execute("DELETE MORVA_PCP.LOTE_ENTRADA WHERE 1 = 0");
        ADD_FAILURE() << "a standby took a delete";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 16000) << e.what();
    }
}

TEST_F(ReportOnStandby, TheRoleIsEnabledOnTheStandbyOnlyForALoginThatHoldsIt) {
    makePlant(100);
    const std::string plain = createLogin("simples");
    pair->replay();
    auto s = db::openServerSession(
        {.path = overTcp(withDatabase(pair->standby(), database, plain, kUserPassword))});
    try {
        s->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
        ADD_FAILURE() << "a login without the role enabled it on the standby";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 1924) << e.what();
        EXPECT_NE(std::string(e.what()).find("GRANT morva_user"), std::string::npos) << e.what();
    }
    try {
        s->query(pallet_production::kRelatorioAna, dbtest::reportParams({}));
        ADD_FAILURE() << "the report ran without the role";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 1031) << e.what();
    }
}

// The login that holds the role gives the role's password on the standby as on the primary: a
// wrong one is refused with the primary's error, the right one enables the role.
TEST_F(ReportOnStandby, TheRolePasswordIsCheckedOnTheStandbyAsOnThePrimary) {
    makePlant(100);
    primaryWriter()->exec("UPDATE morva.protecao_papel SET atraso_segundos = 0");
    pair->replay();
    std::vector<std::string> refusals;
    for (const auto& server : {pair->primary(), pair->standby()}) {
        auto s = db::openServerSession({.path = loginUri(server)});
        SCOPED_TRACE(s->readOnly() ? "standby" : "primary");
        try {
            s->execute(db::setRoleStatement("MORVA_USER", "Papel-Errado-1"));
            ADD_FAILURE() << "a wrong password enabled the role";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 1979) << e.what();
            refusals.emplace_back(e.what());
        }
        EXPECT_NE(scalar(*s->server(), "SELECT current_user").asText(), kServerRole);
        s->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
        EXPECT_EQ(scalar(*s->server(), "SELECT current_user").asText(), kServerRole);
    }
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[1], refusals[0]);
}

std::pair<int, std::string> runTool(const hostdb::test::TempDir& home,
                                    const std::vector<std::string>& arguments) {
    return runProgram(PALLET_REPORT_TOOL, home, arguments);
}

TEST_F(ReportOnStandby, TheToolsReadCommandsRunOnAStandbyNamedByDb) {
    makePlant(2000);
    const hostdb::test::TempDir home;
    const std::string passwordFile = home.file("papel");
    writePrivate(passwordFile, std::string(kRolePassword) + "\n");
    const auto mix =
        dbtest::rows(*onPrimary(), "select min(id_produto_mix) from morva_ven.produto_mix_item");
    ASSERT_EQ(mix.size(), 1u);
    for (const std::vector<std::string>& criteria :
         {std::vector<std::string>{}, {"--mix", mix[0]}, {"--mix", mix[0], "--sintetico"}}) {
        std::vector<std::string> rows = {"rows", "--role-password-file", passwordFile};
        rows.insert(rows.end(), criteria.begin(), criteria.end());
        rows.push_back("--db");
        auto onPrimary = rows, onStandby = rows;
        onPrimary.push_back(loginUri(pair->primary()));
        onStandby.push_back(loginUri(pair->standby()));
        const auto [primaryStatus, primaryRows] = runTool(home, onPrimary);
        const auto [standbyStatus, standbyRows] = runTool(home, onStandby);
        EXPECT_EQ(primaryStatus, 0) << primaryRows;
        EXPECT_EQ(standbyStatus, 0) << standbyRows;
        EXPECT_EQ(standbyRows, primaryRows);
        EXPECT_GT(std::count(standbyRows.begin(), standbyRows.end(), '\n'), 1) << standbyRows;
    }
    const auto [status, out] =
        runTool(home, {"render", "--role-password-file", passwordFile, "--mix", mix[0], "--db",
                       loginUri(pair->standby()), "--pdf", home.file("r.pdf")});
    EXPECT_EQ(status, 0) << out;
    struct stat pdf {};
    EXPECT_EQ(stat(home.file("r.pdf").c_str(), &pdf), 0);
    EXPECT_GT(pdf.st_size, 1000);
    const auto [sqlStatus, sqlOut] = runTool(
        home, {"sql", "--role-password-file", passwordFile, "--db", loginUri(pair->standby()),
               "insert into morva.clausula_in (chave, numero) values (9, 1)",
               "select count(*) from morva.clausula_in where chave = 9"});
    EXPECT_EQ(sqlStatus, 0) << sqlOut;
    std::string lines = sqlOut;
    std::erase(lines, '\r');
    EXPECT_NE(lines.find("COUNT(*)\n1\n"), std::string::npos) << sqlOut;
}

// The demo host on a standby: it enables the role with the password of its settings file,
// writes its session rows, and hands its session to the library, whose DBSync reads and deletes
// them and whose report window opens on it; the host then quits (--snapshot-dir).
TEST_F(ReportOnStandby, TheDemoHostAndTheLibraryRunOnAStandby) {
    makePlant(300);
    const hostdb::test::TempDir home;
    std::filesystem::create_directories(home.file(".config/pallet-host"));
    writePrivate(home.file(".config/pallet-host/pallet-host.ini"),
                 std::string("[connection]\nrole_password=") + kRolePassword + "\n");
    const auto [status, out] = runProgram(PALLET_HOST_PROGRAM, home,
                                          {"--db", loginUri(pair->standby()), "--library",
                                           PALLET_LIBRARY, "--snapshot-dir", home.file("fotos")});
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("ORA-"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(home.file("fotos/report.png"))) << out;
}

// A connection string naming both servers reaches the one its target_session_attrs asks for,
// also after the host stored it without its password.
TEST_F(ReportOnStandby, AConnectionStringOfBothServersReachesTheOneItAsksFor) {
    makePlant(100);
    const auto port = [](const std::string& uri) { return uri.substr(uri.rfind("port=") + 5); };
    const std::string hosts =
        "postgresql://" + user_ + ":" + kUserPassword + "@127.0.0.1:" + port(pair->primary()) +
        ",127.0.0.1:" + port(pair->standby()) + "/" + database + "?target_session_attrs=";
    for (const auto& [attrs, standby] :
         std::vector<std::pair<std::string, bool>>{{"prefer-standby", true},
                                                   {"standby", true},
                                                   {"read-write", false},
                                                   {"primary", false}}) {
        SCOPED_TRACE(attrs);
        for (const std::string& name :
             {hosts + attrs, db::postgres::withoutPassword(hosts + attrs)}) {
            auto s = db::openServerSession({.path = name, .password = kUserPassword});
            EXPECT_EQ(s->readOnly(), standby);
            EXPECT_EQ(scalar(*s->server(), "SELECT pg_is_in_recovery()::int").asInteger(),
                      standby ? 1 : 0);
            s->execute(db::setRoleStatement("MORVA_USER", kRolePassword));
            writeMix(*s, {0});
            EXPECT_FALSE(rowsOf(*s, pallet_production::kRelatorioSint, {}, kSummaryOrder).empty());
        }
    }
}

}  // namespace
}  // namespace hostdb::postgres::test
