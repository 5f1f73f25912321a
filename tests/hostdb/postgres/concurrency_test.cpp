// Several sessions at once on a real PostgreSQL server: eight sessions each fill the key table
// morva.clausula_in with their own criteria and read boxes through it again and again while
// another session keeps writing boxes; every result equals the same criteria read alone, so
// nothing leaks between sessions.
#include <atomic>
#include <thread>

#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "server_test_support.h"

namespace hostdb::postgres::test {
namespace {

constexpr int kSessions = 8;
constexpr int kRounds = 15;

// The boxes of the pallets in this session's key rows: id, weight and pallet, in id order.
constexpr const char* kCaixas =
    "SELECT string_agg(l.id_lote_entrada || ':' || l.peso || ':' || l.id_pallet, ',' ORDER BY "
    "l.id_lote_entrada) FROM morva_pcp.lote_entrada l JOIN morva.clausula_in c ON c.chave = 1 "
    "AND c.numero = l.id_pallet";

// Session `n`'s criteria: every eighth pallet, starting at n + 1.
void fillKeys(db::postgres::Connection& c, int n) {
    c.exec("DELETE FROM morva.clausula_in");
    c.exec(
        "INSERT INTO morva.clausula_in (chave, numero) SELECT 1, id_pallet FROM morva_pcp.pallet "
        "WHERE id_pallet % 8 = $1",
        {db::Value(n)});
}

class ServerConcurrency : public ServerTest {};

TEST_F(ServerConcurrency, SessionsReadingAtOnceEachSeeTheirOwnCriteriaOnly) {
    auto admin = connect();
    DemoOptions options;
    options.caixas = 4000;
    loadDemoDatabase(*admin, options);

    std::vector<db::Value> alone(kSessions);
    for (int n = 0; n < kSessions; ++n) {
        auto session = openHostConnection({.conninfo = uri});
        fillKeys(*session, n);
        alone[static_cast<std::size_t>(n)] = scalar(*session, kCaixas);
        ASSERT_FALSE(alone[static_cast<std::size_t>(n)].isNull()) << "session " << n;
    }

    std::atomic<bool> reading{true};
    std::atomic<int> written{0}, differing{0}, failed{0};
    std::thread writer([&] {
        try {
            auto session = openHostConnection({.conninfo = uri});
            while (reading) {
                // Boxes on no pallet: a new box never joins any session's criteria.
                session->exec(
                    "INSERT INTO morva_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                    "sequencial_produto, quantidade, peso, tara_total, data_impressa, "
                    "data_etiqueta) SELECT max(id_lote_entrada) + 1, 'NOVA' || "
                    "max(id_lote_entrada), "
                    "min(sequencial_produto), 1, 10, 0.5, localtimestamp(0), localtimestamp(0) "
                    "FROM morva_pcp.lote_entrada");
                ++written;
            }
        } catch (const db::Error&) {
            ++failed;
        }
    });
    std::vector<std::thread> readers;
    for (int n = 0; n < kSessions; ++n) {
        readers.emplace_back([&, n] {
            try {
                auto session = openHostConnection({.conninfo = uri});
                // Reading starts once the writer is at work.
                while (written == 0 && failed == 0) std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round) {
                    fillKeys(*session, n);
                    if (scalar(*session, kCaixas) != alone[static_cast<std::size_t>(n)])
                        ++differing;
                }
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
}

}  // namespace
}  // namespace hostdb::postgres::test
