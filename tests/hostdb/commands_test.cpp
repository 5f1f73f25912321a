// pallet-report demo-db and role-password, run as a user runs them: exit codes, the file they make
// (private to its owner unless asked otherwise), the password read from standard input; and rows,
// which leaves the file it reads and its folder as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "host_test_support.h"
#include "hostdb/role.h"
#include "platform/db/error.h"

namespace hostdb::test {
namespace {

int run(const std::string& arguments, const std::string& input = "") {
    const std::string command = "printf '%s\\n' '" + input + "' | " + PALLET_REPORT_TOOL +
                                std::string(" ") + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Commands, DemoDbMakesAFileAndKeepsAnExistingOne) {
    TempDir dir;
    const auto out = dir.file("demo.db");
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"demo-db", 2},
        {"demo-db --out " + out + " --boxes many", 2},
        {"demo-db --out " + out + " --stock 1.5", 2},
        {"demo-db --out " + out + " --colour blue", 2},
        {"demo-db --out " + out + " --boxes 300 --stock 0.5 --seed 7 --user operador", 0},
        {"demo-db --out " + out + " --boxes 100", 1},
        {"demo-db --out " + out + " --boxes 100 --force", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.arguments), c.exitCode) << c.arguments;
    EXPECT_EQ(scalar(*openHost(out), "select count(*) from morva_pcp.lote_entrada").toDouble(),
              100);
}

TEST(Commands, RolePasswordReadsThePasswordFromStandardInput) {
    TempDir dir;
    const auto path = dir.file("demo.db");
    ASSERT_EQ(run("demo-db --out " + path + " --boxes 50"), 0);
    EXPECT_EQ(run("role-password"), 2);
    EXPECT_EQ(run("role-password --db " + dir.file("missing.db"), "x"), 1);
    EXPECT_EQ(run("role-password --db " + path, ""), 1) << "an empty password";
    ASSERT_EQ(run("role-password --db " + path, "Carne-Fria-7"), 0);
    auto session = openHost(path);
    EXPECT_THROW(session->execute("SET ROLE MORVA_USER IDENTIFIED BY outra"), db::Error);
    session->execute("SET ROLE MORVA_USER IDENTIFIED BY \"Carne-Fria-7\"");
    EXPECT_EQ(session->enabledRoles().count(kUserRole), 1u);
}

mode_t permissions(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(Commands, DemoDbMakesAFileOnlyItsOwnerMayReadUnlessAsked) {
    TempDir dir;
    ASSERT_EQ(run("demo-db --out " + dir.file("a.db") + " --boxes 10"), 0);
    EXPECT_EQ(permissions(dir.file("a.db")), 0600u);
    ASSERT_EQ(run("demo-db --out " + dir.file("b.db") + " --boxes 10 --mode 640"), 0);
    EXPECT_EQ(permissions(dir.file("b.db")), 0640u);
    EXPECT_EQ(run("demo-db --out " + dir.file("c.db") + " --mode 999"), 2);
}

// Every file of a folder with the size and a hash of its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// The journal mode the file's header records (read without SQLite, which would make a WAL
// file's -wal and -shm).
std::string journalMode(const std::string& path) {
    char header[20] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    return header[18] == 2 ? "wal" : "delete";
}

// rows reads the file as it is: a file of its user in WAL mode, one no one may write in a folder
// the user may write (run as another user when the test runs as root, who may write anything),
// and a file in rollback-journal mode keep their bytes, their journal mode, and their folder
// holds no file more or less (no -wal, no -shm) afterwards.
TEST(Commands, RowsLeavesTheFileAndItsFolderAsTheyWere) {
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        const char* journal;
        bool readOnly;
    } cases[] = {
        {"the user's own WAL file", "wal", false},
        {"a WAL file no one may write", "wal", true},
        {"a rollback-journal file", "delete", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir.file("host.db");
        ASSERT_EQ(run("demo-db --out " + path + " --boxes 30 --mode 644"), 0);
        if (std::string(c.journal) != "wal") {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        const auto folder = std::filesystem::path(path).parent_path();
        std::string as;
        if (c.readOnly) {
            chmod(path.c_str(), 0444);
            if (root) {
                chmod(folder.c_str(), 0777);
                as = "runuser -u nobody -- ";
            }
        }
        const auto before = folderContents(folder.string());
        ASSERT_EQ(journalMode(path), c.journal);
        const std::string command = as + PALLET_REPORT_TOOL + " rows --db " + path;
        EXPECT_EQ(WEXITSTATUS(std::system((command + " >/dev/null 2>&1").c_str())), 0) << command;
        EXPECT_EQ(folderContents(folder.string()), before);
        EXPECT_EQ(journalMode(path), c.journal);
        chmod(folder.c_str(), 0700);
    }
}

}  // namespace
}  // namespace hostdb::test
