// How fresh a report on a hot standby is: its page footers say how far the standby's data is
// behind the primary's (on a primary they say nothing of it), and a report is refused, with the
// lag and the limit named, while the standby is further behind than the limit of the settings
// file (connection/max_standby_lag), then runs again once the standby has caught up.
#include <chrono>
#include <filesystem>
#include <thread>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "server_test_support.h"
#include "standby_test_support.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace hostdb::postgres::test {
namespace {

using db::postgres::test::withDatabase;

const std::string kFooter = "Dados de um servidor em espera, com atraso de ";

std::unique_ptr<db::postgres::Connection> open(const std::string& uri) {
    return std::make_unique<db::postgres::Connection>(
        db::postgres::ConnectOptions{.conninfo = uri});
}

void loadPlant(const std::string& primaryUri) {
    DemoOptions options;
    options.caixas = 300;
    loadDemoDatabase(*open(primaryUri), options);
}

// The text of the first page of the report rendered on `uri` (the superuser, who needs no role).
std::string renderedText(const hostdb::test::TempDir& home, const std::string& uri) {
    const std::string pdf = home.file("r.pdf");
    std::filesystem::remove(pdf);
    const auto [status, out] =
        runProgram(PALLET_REPORT_TOOL, home, {"render", "--db", uri, "--pdf", pdf});
    EXPECT_EQ(status, 0) << out;
    return runProgram("pdftotext", home, {"-l", "1", pdf, "-"}).second;
}

class StandbyFreshness : public StandbyTest {};

TEST_F(StandbyFreshness, TheFootersOfAReportOnTheStandbySayHowFarBehindItsDataIs) {
    loadPlant(primaryUri);
    pair->replay();
    const hostdb::test::TempDir home;
    EXPECT_NE(renderedText(home, standbyUri).find(kFooter), std::string::npos);
    EXPECT_EQ(renderedText(home, primaryUri).find("servidor em espera"), std::string::npos);
}

// The standby of a pair of this test only, whose replay is paused.
TEST(StandbyLagLimit, AReportIsRefusedWhileTheStandbyIsFurtherBehindThanTheLimit) {
    if (!StandbyPair::fromEnvironment())
        GTEST_SKIP() << "no primary with a standby (scripts/pg-test-standby)";
    StandbyPair pair;
    ASSERT_FALSE(pair.primary().empty());
    open(pair.primary())->exec("CREATE DATABASE plant TEMPLATE template0 ENCODING 'UTF8'");
    const std::string primary = withDatabase(pair.primary(), "plant");
    const std::string standby = withDatabase(pair.standby(), "plant");
    loadPlant(primary);
    pair.replay();
    const hostdb::test::TempDir home;
    std::filesystem::create_directories(home.file(".config/palletreport"));
    writePrivate(home.file(".config/palletreport/palletreport.ini"),
                 "[connection]\nmax_standby_lag=1\n");
    const std::vector<std::string> rows = {"rows", "--db", standby};
    ASSERT_EQ(runProgram(PALLET_REPORT_TOOL, home, rows).first, 0) << "caught up: it runs";

    // A change on the primary that the standby receives and does not replay, until its last
    // replayed change is more than the limit old.
    auto onStandby = open(standby);
    onStandby->exec("SELECT pg_wal_replay_pause()");
    open(primary)->exec("UPDATE morva_pcp.lote_entrada SET peso = peso + 1");
    for (;;) {
        const auto behind =
            scalar(*onStandby,
                   "SELECT pg_last_wal_receive_lsn() > pg_last_wal_replay_lsn() AND "
                   "clock_timestamp() - pg_last_xact_replay_timestamp() > interval '1.5 s'");
        if (behind.asInteger()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const char* command : {"rows", "render"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> arguments = {command, "--db", standby};
        if (std::string(command) == "render")
            arguments.insert(arguments.end(), {"--pdf", home.file("r.pdf")});
        const auto [status, out] = runProgram(PALLET_REPORT_TOOL, home, arguments);
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("atrás dos do servidor principal, mais que o limite de 1 s"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("connection/max_standby_lag"), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(home.file("r.pdf")));
    }

    onStandby->exec("SELECT pg_wal_replay_resume()");
    pair.replay();
    const auto [status, out] = runProgram(PALLET_REPORT_TOOL, home, rows);
    EXPECT_EQ(status, 0) << out;
}

}  // namespace
}  // namespace hostdb::postgres::test
