// The primary and hot standby the standby tests run on: a host database made on the primary,
// demo plant included, is read on the standby once replayed, the standby streaming from its
// primary and refusing any write.
#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "platform/db/error.h"
#include "server_test_support.h"
#include "standby_test_support.h"

namespace hostdb::postgres::test {
namespace {

class StandbyFixture : public StandbyTest {};

TEST_F(StandbyFixture, TheDemoPlantMadeOnThePrimaryIsReadOnTheStandbyOnceReplayed) {
    auto primary = connectPrimary();
    DemoOptions options;
    options.caixas = 300;
    options.seed = 5;
    loadDemoDatabase(*primary, options);
    pair->replay();
    auto standby = connectStandby();
    const std::string boxes = "SELECT count(*) FROM morva_pcp.lote_entrada";
    EXPECT_EQ(scalar(*standby, boxes).asInteger(), scalar(*primary, boxes).asInteger());
    EXPECT_GT(scalar(*standby, boxes).asInteger(), 0);

    EXPECT_TRUE(scalar(*standby, "SELECT pg_is_in_recovery()").asInteger());
    EXPECT_FALSE(scalar(*primary, "SELECT pg_is_in_recovery()").asInteger());
    EXPECT_EQ(scalar(*primary, "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming'")
                  .asInteger(),
              1);
    EXPECT_THROW(standby->exec("DELETE FROM morva_pcp.lote_entrada"), db::Error);
}

}  // namespace
}  // namespace hostdb::postgres::test
