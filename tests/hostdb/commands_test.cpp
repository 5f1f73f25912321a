// pallet-report demo-db and role-password, run as a user runs them: exit codes, the file they make,
// the password read from standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
}  // namespace hostdb::test
