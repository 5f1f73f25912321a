// Malformed and extreme statements end with an Oracle error, never a crash: through
// `pallet-report sql` (ORA message, exit code 1) with the process's stack limited to 1 MB, and in
// this process on a thread whose stack is 1 MB, as the host's report thread may have.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "db_test_support.h"
#include "platform/db/error.h"
#include "platform/db/server.h"
#include "reports/pallet_production/statements.h"

namespace {

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

constexpr std::size_t kMegabyte = 1 << 20;

// The stack a statement must fit in: 1 MB, as a host's thread may give it. Under AddressSanitizer
// every frame carries redzones a few times its own size, so the same depth needs a few times the
// stack there; the ordinary build is the one that keeps the promise.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kThreadStack = 4 * kMegabyte;
#else
constexpr std::size_t kThreadStack = kMegabyte;
#endif

struct Case {
    const char* what;
    std::string sql;
    int code;  // the ORA code expected; 0 when the statement runs
};

std::vector<Case> cases() {
    return {
        {"a literal beyond NUMBER's range", "select 'x' || 1e400 from dual", 1426},
        {"a literal that overflows a double", "select 1e999999 from dual", 1426},
        {"100,000 terms of a sum", "select 1" + repeat("+1", 99999) + " from dual", 0},
        {"10,000 ORs", "select 1 from dual where 1 = 1" + repeat(" or 1 = 1", 9999), 0},
        {"20,000 NOTs", "select 1 from dual where " + repeat("not ", 20000) + "1 = 1", 3095},
        {"20,000 minus signs", "select " + repeat("- ", 20000) + "1 from dual", 3095},
        {"1 MB of parentheses", "select " + repeat("(", kMegabyte) + "1 from dual", 3095},
        {"1 MB of nested subqueries", "select " + repeat("(select ", kMegabyte / 8) + "1", 3095},
        {"a 1 MB select list", "select 1" + repeat(", 1", kMegabyte / 3) + " from dual", 1792},
        {"a 1 MB unterminated literal", "select '" + repeat("a", kMegabyte), 1756},
        {"a NUL byte", std::string("select 1\0 from dual", 20), 911},
        {"invalid UTF-8", "select '\xff\xfe' from dual", 29275},
        {"an overlong UTF-8 form", "select '\xc0\xaf' from dual", 29275},
        {"a UTF-8 sequence cut short", "select 'a\xc3' from dual", 29275},
        {"1 MB of UNION ALL runs",
         "select 1 n from dual" + repeat(" union all select 2 from dual", kMegabyte / 29), 0},
    };
}

class MalformedInput : public ::testing::Test {
  protected:
    void SetUp() override { db::openServerSession({.path = file.path(), .create = true}); }
    dbtest::TempFile file;
};

// Runs `body` on a new thread with a stack of `bytes`, and waits for it.
void onThreadWithStack(std::size_t bytes, std::function<void()> body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    auto run = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &body), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(MalformedInput, EndsWithAnOracleErrorOnAThreadOfOneMegabyte) {
    auto session = db::openServerSession({.path = file.path()});
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        int code = -1;
        onThreadWithStack(kThreadStack, [&] { code = dbtest::errorCode(*session, c.sql); });
        EXPECT_EQ(code, c.code);
    }
}

// The report's own statements, the largest the library runs, translate on such a thread too.
TEST_F(MalformedInput, TheReportStatementsTranslateOnAThreadOfOneMegabyte) {
    auto session = db::openServerSession({.path = file.path()});
    for (const char* statement :
         {pallet_production::kRelatorioAna, pallet_production::kRelatorioSint}) {
        std::string translated, error;
        onThreadWithStack(kThreadStack, [&] {
            try {
                translated = session->translate(statement);
            } catch (const db::Error& e) {
                error = e.what();
            }
        });
        EXPECT_EQ(error, "");
        EXPECT_NE(translated.find("LEFT JOIN"), std::string::npos);
    }
}

TEST_F(MalformedInput, PalletReportSqlPrintsTheErrorAndExitsWithOne) {
    const std::string dir = file.path() + ".inputs";
    std::system(("mkdir -p '" + dir + "'").c_str());
    int n = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::string input = dir + "/" + std::to_string(++n) + ".sql", err = input + ".err";
        std::ofstream(input, std::ios::binary) << c.sql;
        // The statement runs on the main thread, under a stack limit of 1 MB.
        const std::string command = "ulimit -s " + std::to_string(kThreadStack / 1024) +
                                    " && exec '" PALLET_REPORT "' sql --db '" + file.path() +
                                    "' -f '" + input + "' > /dev/null 2> '" + err + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "the tool did not exit normally";
        std::stringstream message;
        message << std::ifstream(err).rdbuf();
        if (c.code == 0) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << message.str();
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(message.str().substr(0, 9), db::oraCode(c.code)) << message.str();
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
