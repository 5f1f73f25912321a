// The report statements on both backends: a demo plant of one seed in a SQLite file and in a
// PostgreSQL database, both statements run with 150 random criteria combinations on each, every
// row and every sum compared exactly, in the order the statements' ORDER BY fixes (rows tied on
// every ORDER BY key may come in either order, as on Oracle: they are compared as sets). Then
// the report at once in eight server sessions, each with its own criteria and key rows, while
// another session writes boxes: each gets what its criteria give alone. The sessions log in as a
// plain user and enable MORVA_USER with its password, as the report does.
#include <atomic>
#include <random>
#include <thread>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "platform/db/unicode.h"
#include "report_rows.h"
#include "reports/pallet_production/statements.h"
#include "server_test_support.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/db/report_criterios.h"

namespace hostdb::postgres::test {
namespace {

constexpr const char* kRolePassword = "Papel-Relatorio-1";
constexpr const char* kUserPassword = "Usuario-Relatorio-1";

class ReportOnBothBackends : public ServerTest {
  protected:
    // The demo plant of this seed on the server, with a login user allowed to see its companies
    // and the role's password set; the same plant in `file`.
    void makePlant(const std::string& file, std::int64_t boxes) {
        user_ = createLoginUser(kUserPassword);
        DemoOptions options{.caixas = boxes, .seed = 11, .user = db::upperAscii(user_)};
        auto admin = connect();
        loadDemoDatabase(*admin, options);
        setRolePassword(*admin, "MORVA_USER", kRolePassword);
        if (!file.empty()) generateDemoDatabase(file, options);
        demoUser_ = options.user;
    }

    // A report session on the server, as the report opens one.
    std::unique_ptr<db::Session> serverSession() const {
        auto s = db::openServerSession({.path = userUri(user_, kUserPassword)});
        s->execute(std::string("SET ROLE MORVA_USER IDENTIFIED BY \"") + kRolePassword + "\"");
        s->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");
        return s;
    }

    std::string user_, demoUser_;
};

TEST_F(ReportOnBothBackends, BothStatementsGiveTheSameRowsForEveryCriteria) {
    dbtest::TempFile file;
    makePlant(file.path(), 6000);
    auto server = serverSession();
    auto local = db::openServerSession({.path = file.path(), .user = demoUser_});
    local->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");

    const dbtest::CriteriosPool pool(*local);
    std::mt19937 rng(2024);
    int nonEmpty = 0;
    for (int i = 0; i < 150; ++i) {
        const dbtest::RandomCriterios c = pool.draw(rng);
        SCOPED_TRACE("combination " + std::to_string(i));
        const auto detailed = rowsOf(*local, pallet_production::kRelatorioAna, c, kDetailedOrder);
        EXPECT_EQ(rowsOf(*server, pallet_production::kRelatorioAna, c, kDetailedOrder), detailed);
        EXPECT_EQ(rowsOf(*server, pallet_production::kRelatorioSint, c, kSummaryOrder),
                  rowsOf(*local, pallet_production::kRelatorioSint, c, kSummaryOrder));
        nonEmpty += !detailed.empty();
    }
    EXPECT_GT(nonEmpty, 30);  // the combinations must reach rows, or they compare nothing
}

TEST_F(ReportOnBothBackends, WithoutTheRoleTheReportFailsWithAnOracleError) {
    makePlant({}, 200);
    for (const char* password : {"", "errada"}) {
        SCOPED_TRACE(password);
        auto s = db::openServerSession({.path = userUri(user_, kUserPassword)});
        if (*password) {
            try {
                s->execute(std::string("SET ROLE MORVA_USER IDENTIFIED BY \"") + password + "\"");
                ADD_FAILURE() << "a wrong password enabled the role";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.code(), 1979) << e.what();
            }
        }
        try {
            s->query(pallet_production::kRelatorioAna, dbtest::reportParams({}));
            ADD_FAILURE() << "the report ran without the role";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 1031) << e.what();
        }
    }
}

TEST_F(ReportOnBothBackends, SessionsRunningTheReportAtOnceGetWhatTheirCriteriaGiveAlone) {
    constexpr int kSessions = 8;
    constexpr int kRounds = 4;
    makePlant({}, 3000);
    // Each session's criteria: a pallet of its own (the writer's new boxes are on no pallet).
    std::vector<dbtest::RandomCriterios> criterios(kSessions);
    std::vector<std::vector<std::string>> alone(kSessions);
    {
        // Pallets holding boxes in stock, one per session.
        auto s = serverSession();
        auto cursor = s->query(
            "select distinct id_pallet from morva_pcp.lote_entrada where expedido = 0 and "
            "cancelado = 0 "
            "and id_pallet is not null order by 1");
        std::vector<double> pallets;
        while (cursor->next()) pallets.push_back(cursor->value(0).toDouble());
        ASSERT_GE(pallets.size(), static_cast<std::size_t>(kSessions));
        for (int n = 0; n < kSessions; ++n)
            criterios[n].pallet = pallets[pallets.size() * n / kSessions];
    }
    for (int n = 0; n < kSessions; ++n) {
        auto s = serverSession();
        alone[n] = rowsOf(*s, pallet_production::kRelatorioAna, criterios[n], kDetailedOrder);
    }

    std::atomic<bool> reading{true};
    std::atomic<int> written{0}, differing{0}, failed{0};
    std::thread writer([&] {
        try {
            auto s = serverSession();
            while (reading) {
                s->execute(
                    "insert into morva_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                    "sequencial_produto, "
                    "quantidade, peso, tara_total, data_impressa, data_etiqueta) select "
                    "max(id_lote_entrada) + 1, "
                    "'NOVA' || max(id_lote_entrada), min(sequencial_produto), 1, 10, 0.5, sysdate, "
                    "sysdate "
                    "from morva_pcp.lote_entrada");
                ++written;
            }
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.what();
            ++failed;
        }
    });
    std::vector<std::thread> readers;
    for (int n = 0; n < kSessions; ++n) {
        readers.emplace_back([&, n] {
            try {
                auto s = serverSession();
                while (written == 0 && failed == 0) std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round)
                    if (rowsOf(*s, pallet_production::kRelatorioAna, criterios[n],
                               kDetailedOrder) != alone[n])
                        ++differing;
            } catch (const db::Error&) {
                ++failed;
            }
        });
    }
    for (auto& r : readers) r.join();
    reading = false;
    writer.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(written, 0);
    for (int n = 0; n < kSessions; ++n) EXPECT_FALSE(alone[n].empty()) << "session " << n;
}

}  // namespace
}  // namespace hostdb::postgres::test
