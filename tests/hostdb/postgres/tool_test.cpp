// pallet-report on a real PostgreSQL server as a plant runs it: a statement never outlives its
// program (each terminating signal cancels it on the server; a program killed outright has it
// ended by the server's check of its client), and a plain login runs rows, render and sql with
// the role password of its owner-only settings file or of a file named by --role-password-file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "server_test_support.h"
#include "tests/hostdb/host_test_support.h"

namespace hostdb::postgres::test {
namespace {

// Long enough never to end by itself while a test waits: seven copies of the 39 messages.
const std::string kLongStatement = [] {
    std::string sql = "select count(*) from morva.mensagem_erro a";
    for (char alias = 'b'; alias <= 'g'; ++alias)
        sql += std::string(", morva.mensagem_erro ") + alias;
    return sql;
}();

// A program of the test: its standard output and error go to files of `home`.
class Tool {
  public:
    Tool(const hostdb::test::TempDir& home, const std::vector<std::string>& arguments,
         const std::string& loginPassword = {})
        : out_(home.file("out")), err_(home.file("err")) {
        pid_ = fork();
        if (pid_ != 0) return;
        setenv("HOME", home.file("").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        if (!loginPassword.empty()) setenv("PGPASSWORD", loginPassword.c_str(), 1);
        for (const int each : {SIGINT, SIGTERM, SIGHUP}) ::signal(each, SIG_DFL);
        const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(PALLET_REPORT_TOOL)};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PALLET_REPORT_TOOL, argv.data());
        _exit(127);
    }
    ~Tool() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    void signal(int number) const { kill(pid_, number); }
    // The wait status.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    std::string err() const { return read(err_); }
    std::string out() const { return read(out_); }

  private:
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string out_, err_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

// A settings file of the library in `home`, private to its owner.
void writeSettings(const hostdb::test::TempDir& home, const std::string& lines) {
    const std::filesystem::path folder = home.file(".config/palletreport");
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "palletreport.ini").string();
    std::ofstream(file) << "[connection]\n" << lines;
    chmod(file.c_str(), 0600);
}

class ServerTool : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        Tool schema(home, {"demo-db", "--out", uri, "--boxes", "30"});
        ASSERT_EQ(schema.wait(), 0) << schema.err();
    }

    // The statements of pallet-report running in this test's database.
    int running() {
        auto admin = connect();
        return static_cast<int>(
            scalar(*admin,
                   "SELECT count(*) FROM pg_stat_activity WHERE datname = $1 "
                   "AND application_name = 'pallet-report' AND state = 'active' "
                   "AND pid <> pg_backend_pid()",
                   {database})
                .asInteger());
    }

    // Waits until running() is `count`, for at most `seconds`; false if it never was.
    bool awaitRunning(int count, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (running() != count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    hostdb::test::TempDir home;
};

// The server's check of its client is off here: only the program's own cancel ends the
// statement within seconds (it would run on for many minutes).
TEST_F(ServerTool, EachTerminatingSignalCancelsTheStatementOnTheServer) {
    writeSettings(home, "client_check_interval=0\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Tool sql(home, {"sql", "--db", uri, kLongStatement});
        ASSERT_TRUE(awaitRunning(1, 20)) << sql.err();
        sql.signal(signal);
        const int status = sql.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(awaitRunning(0, 5)) << "the statement runs on after its program ended";
    }
}

// A program killed outright cannot cancel anything: the server notices its client is gone.
TEST_F(ServerTool, AProgramKilledOutrightHasItsStatementEndedByTheServer) {
    writeSettings(home, "client_check_interval=1\n");
    Tool sql(home, {"sql", "--db", uri, kLongStatement});
    ASSERT_TRUE(awaitRunning(1, 20)) << sql.err();
    sql.signal(SIGKILL);
    sql.wait();
    EXPECT_TRUE(awaitRunning(0, 5)) << "the statement runs on after its program was killed";
}

// A login made as the README says: no privilege of its own, the role's password in its settings
// file (or a file of its own); its login password in PGPASSWORD, as for any libpq client.
TEST_F(ServerTool, APlainLoginRunsRowsRenderAndSqlWithTheRolePassword) {
    connect()->exec("SELECT morva.define_senha_papel($1)", {db::Value("Senha-do-papel")});
    const std::string login = userUri(createLoginUser("senha-do-login"), "");
    const std::string pdf = home.file("relatorio.pdf");
    const std::vector<std::vector<std::string>> commands = {
        {"rows", "--db", login},
        {"render", "--db", login, "--pdf", pdf},
        {"sql", "--db", login, "select count(*) n from morva_pcp.lote_entrada"},
    };

    writeSettings(home, "");
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front() + " without the role's password");
        Tool tool(home, command, "senha-do-login");
        EXPECT_EQ(WEXITSTATUS(tool.wait()), 1);
        const std::string err = tool.err();
        EXPECT_NE(err.find("the role MORVA_USER is not enabled"), std::string::npos) << err;
        EXPECT_NE(err.find(".config/palletreport/palletreport.ini"), std::string::npos) << err;
        EXPECT_NE(err.find("--role-password-file"), std::string::npos) << err;
    }

    writeSettings(home, "role_password=Senha-do-papel\n");
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front() + " with the settings file");
        Tool tool(home, command, "senha-do-login");
        EXPECT_EQ(tool.wait(), 0) << tool.err();
    }
    Tool sql(home, commands.back(), "senha-do-login");
    sql.wait();
    EXPECT_EQ(sql.out(), "N\r\n30\r\n");

    writeSettings(home, "");
    const std::string passwordFile = home.file("papel");
    std::ofstream(passwordFile) << "Senha-do-papel\n";
    chmod(passwordFile.c_str(), 0600);
    for (auto command : commands) {
        SCOPED_TRACE(command.front() + " with --role-password-file");
        command.insert(command.begin() + 1, {"--role-password-file", passwordFile});
        Tool tool(home, command, "senha-do-login");
        EXPECT_EQ(tool.wait(), 0) << tool.err();
    }

    chmod(passwordFile.c_str(), 0644);
    Tool exposed(home,
                 {"sql", "--role-password-file", passwordFile, "--db", login, "select 1 from dual"},
                 "senha-do-login");
    EXPECT_EQ(WEXITSTATUS(exposed.wait()), 1);
    EXPECT_NE(exposed.err().find("may be read or changed by others"), std::string::npos)
        << exposed.err();
    EXPECT_EQ(exposed.err().find("Senha-do-papel"), std::string::npos);

    writeSettings(home, "role_password=errada\n");
    Tool wrong(home, commands.back(), "senha-do-login");
    EXPECT_EQ(WEXITSTATUS(wrong.wait()), 1);
    EXPECT_NE(wrong.err().find("ORA-01979"), std::string::npos) << wrong.err();
}

}  // namespace
}  // namespace hostdb::postgres::test
