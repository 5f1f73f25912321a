// Shared helpers of the tests of reports on a hot standby.
#include "standby_test_support.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/db/postgres/test_cluster.h"

namespace hostdb::postgres::test {
namespace {

using db::postgres::test::withDatabase;

// Numbers the databases made by this process; the process id in the name keeps parallel test
// processes apart.
std::atomic<int> counter{0};

// An unset variable reads as empty, so callers treat unset and empty alike; building a string from
// the null that getenv returns would be undefined.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs a shell command: its exit status, and its standard output with its error output joined
// in `output`.
int shell(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    // Appends by byte count, so zero bytes in the output survive, and reads to end of file before
    // pclose waits for the command.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code and gives -1, the same as a pipe that could not
    // be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the fixture script with `arguments`.
int script(const std::string& arguments, std::string& output) {
    return shell(std::string(PALLET_TEST_STANDBY_SCRIPT) + " " + arguments, output);
}

// The value of `export NAME='VALUE'` in the script's output.
std::string exported(const std::string& output, const std::string& name) {
    // The `='` in the prefix keeps PALLET_TEST_PG_STANDBY from matching
    // PALLET_TEST_PG_STANDBY_DIR. For X in `export X='ab'` the prefix is 10 characters, the
    // closing quote is at 12, and the 2 characters between are returned.
    const std::string prefix = "export " + name + "='";
    const auto at = output.find(prefix);
    if (at == std::string::npos) return {};
    const auto begin = at + prefix.size();
    return output.substr(begin, output.find('\'', begin) - begin);
}

std::unique_ptr<db::postgres::Connection> open(const std::string& uri) {
    return std::make_unique<db::postgres::Connection>(
        db::postgres::ConnectOptions{.conninfo = uri});
}

}  // namespace

// Leaves owned_ false, so the destructor does not stop servers that this object did not start.
StandbyPair::StandbyPair(std::string primary, std::string standby, std::string folder)
    : primary_(std::move(primary)), standby_(std::move(standby)), folder_(std::move(folder)) {}

StandbyPair::StandbyPair() {
    std::string output;
    if (script("start", output) != 0) {
        ADD_FAILURE() << "pg-test-standby start failed:\n" << output;
        return;
    }
    primary_ = exported(output, "PALLET_TEST_PG_PRIMARY");
    standby_ = exported(output, "PALLET_TEST_PG_STANDBY");
    folder_ = exported(output, "PALLET_TEST_PG_STANDBY_DIR");
    // Set only after a successful start: a failed one leaves nothing for the destructor to stop.
    owned_ = true;
}

StandbyPair::~StandbyPair() {
    if (!owned_ || folder_.empty()) return;
    std::string output;
    script("stop '" + folder_ + "'", output);
}

std::unique_ptr<StandbyPair> StandbyPair::fromEnvironment() {
    if (env("PALLET_TEST_PG_PRIMARY").empty() || env("PALLET_TEST_PG_STANDBY").empty() ||
        env("PALLET_TEST_PG_STANDBY_DIR").empty())
        return nullptr;
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<StandbyPair>(new StandbyPair(env("PALLET_TEST_PG_PRIMARY"),
                                                        env("PALLET_TEST_PG_STANDBY"),
                                                        env("PALLET_TEST_PG_STANDBY_DIR")));
}

// The URI must contain `port=`, whose 5 characters are skipped; the value runs to the next `&` or
// to the end, so `port=5433&x=1` gives 5433.
std::string StandbyPair::port(const std::string& uri) {
    const auto at = uri.find("port=") + 5;
    return uri.substr(at, uri.find('&', at) - at);
}

// libpq pairs the host and port lists by position and tries them in that order. Both servers are
// reached through the same folder, so it is listed twice and only the ports differ. Any `first`
// other than "primary" puts the standby first.
std::string StandbyPair::bothServers(const std::string& database, const std::string& first,
                                     const std::string& targetSessionAttrs) const {
    const bool primaryFirst = first == "primary";
    const std::string ports = primaryFirst ? port(primary_) + "," + port(standby_)
                                           : port(standby_) + "," + port(primary_);
    return "postgresql://postgres@/" + database + "?host=" + folder_ + "," + folder_ +
           "&port=" + ports + "&target_session_attrs=" + targetSessionAttrs;
}

bool StandbyPair::run(const std::string& action, const std::string& server) const {
    std::string output;
    const int status = script(action + " '" + folder_ + "' " + server, output);
    if (status != 0) ADD_FAILURE() << "pg-test-standby " << action << " failed:\n" << output;
    return status == 0;
}

void StandbyTest::SetUp() {
    pair = StandbyPair::fromEnvironment();
    if (!pair)
        GTEST_SKIP()
            << "no primary with a standby (PALLET_TEST_PG_PRIMARY, PALLET_TEST_PG_STANDBY, "
               "PALLET_TEST_PG_STANDBY_DIR): start one with `eval \"$(scripts/"
               "pg-test-standby start)\"`, as scripts/test does";
    // Process 4242 names its second database pallet_standby_4242_2: lower case, digits and
    // underscores only, so the SQL needs no quoting.
    database = "pallet_standby_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    open(pair->primary())
        ->exec("CREATE DATABASE " + database + " TEMPLATE template0 ENCODING 'UTF8'");
    primaryUri = withDatabase(pair->primary(), database);
    standbyUri = withDatabase(pair->standby(), database);
    // The standby refuses connections to the new database until its creation has been replayed
    // there.
    pair->replay();
}

void StandbyTest::TearDown() {
    // SetUp skips before naming a database, and TearDown still runs then. The drop below connects
    // through the pair's own URI because PostgreSQL cannot drop the database a session is
    // connected to.
    if (!pair || database.empty()) return;
    // The drop replays on the standby, ending its sessions in that database.
    open(pair->primary())->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
}

std::unique_ptr<db::postgres::Connection> StandbyTest::connectPrimary() const {
    return open(primaryUri);
}

std::unique_ptr<db::postgres::Connection> StandbyTest::connectStandby() const {
    return open(standbyUri);
}

// Polls about every 20 ms for exactly `count`, with no time limit, so the caller must start
// statements that last long enough to be seen together.
void awaitActiveStatements(const std::string& uri, int count) {
    db::postgres::Connection watcher({.conninfo = uri});
    for (;;) {
        // The watcher's own query is active while it counts, so its backend is excluded by pid.
        const auto n = watcher.exec(
            "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
            "AND application_name = 'pallet-report' AND pid <> pg_backend_pid()");
        if (std::stoi(n.text(0, 0)) == count) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::pair<int, std::string> runProgram(const char* program, const hostdb::test::TempDir& home,
                                       const std::vector<std::string>& arguments) {
    std::string command =
        "env -u XDG_CONFIG_HOME QT_QPA_PLATFORM=offscreen HOME='" + home.file("") + "' " + program;
    // Single quotes pass spaces, `$` and `*` through literally; an argument must not itself
    // contain a single quote.
    for (const auto& a : arguments) command += " '" + a + "'";
    std::string out;
    const int status = shell(command, out);
    return {status, out};
}

void writePrivate(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the mode is set to exactly 0600, whatever the umask gave.
    std::ofstream(path) << text;
    chmod(path.c_str(), 0600);
}

}  // namespace hostdb::postgres::test
