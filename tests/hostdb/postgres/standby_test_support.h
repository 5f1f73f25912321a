// Shared helpers of the tests of reports on a hot standby: the primary and its streaming standby
// that scripts/pg-test-standby starts (scripts/test starts one pair for the whole run and exports
// PALLET_TEST_PG_PRIMARY, PALLET_TEST_PG_STANDBY and PALLET_TEST_PG_STANDBY_DIR; without them
// these tests skip), a new database per test made on the primary and dropped after it, the wait
// for the standby to replay, and private pairs for the tests that stop or promote a server.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/postgres/connection.h"
#include "tests/hostdb/host_test_support.h"

namespace hostdb::postgres::test {

// A primary with its streaming standby, started by scripts/pg-test-standby in a folder of its own
// and removed with it; for a test that stops, pauses or promotes one of them.
class StandbyPair {
  public:
    // Starts a new pair; on failure records a test failure and leaves primary() empty.
    StandbyPair();
    ~StandbyPair();
    StandbyPair(const StandbyPair&) = delete;
    StandbyPair& operator=(const StandbyPair&) = delete;

    // The pair of the whole run (the environment's), stopped never by this object.
    static std::unique_ptr<StandbyPair> fromEnvironment();

    const std::string& primary() const { return primary_; }  // superuser URIs (socket)
    const std::string& standby() const { return standby_; }
    const std::string& folder() const { return folder_; }
    // The port of the primary's or the standby's URI.
    static std::string port(const std::string& uri);
    // A superuser URI of `database` naming both servers, in the order `first` then the other
    // ("primary" or "standby"), with libpq's target_session_attrs.
    std::string bothServers(const std::string& database, const std::string& first,
                            const std::string& targetSessionAttrs) const;

    // Runs `pg-test-standby ACTION FOLDER [server]` (sync, promote, halt); false on failure, with
    // its error output recorded as a test failure.
    bool run(const std::string& action, const std::string& server = {}) const;
    // Waits until the standby has replayed everything the primary has written so far.
    void replay() const { EXPECT_TRUE(run("sync")); }

  private:
    StandbyPair(std::string primary, std::string standby, std::string folder);
    std::string primary_, standby_, folder_;
    bool owned_ = false;
};

// A new empty database of this test on the primary of the run's pair, replayed on the standby
// before the test begins and dropped after it. Skips when no pair runs.
class StandbyTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<db::postgres::Connection> connectPrimary() const;
    std::unique_ptr<db::postgres::Connection> connectStandby() const;

    std::unique_ptr<StandbyPair> pair;
    std::string database;    // its name
    std::string primaryUri;  // this test's database on the primary, as the superuser
    std::string standbyUri;  // the same database on the standby
};

// Waits until `count` statements of pallet-report other than its own are running on the server
// of `uri`.
void awaitActiveStatements(const std::string& uri, int count);

// `program` with `arguments` (quoted for the shell) and HOME in `home`, so that no settings file
// of the user running the tests is read, and no display: its exit status and its output.
std::pair<int, std::string> runProgram(const char* program, const hostdb::test::TempDir& home,
                                       const std::vector<std::string>& arguments);

// A file only its owner may read, with `text` in it.
void writePrivate(const std::string& path, const std::string& text);

}  // namespace hostdb::postgres::test
