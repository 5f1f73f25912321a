// The libpq connection: which database names select a server, messages that never show a
// password, server failures as Oracle errors, and against the test cluster: values both ways,
// COPY, a refused login, an unknown database, a server that cannot be reached, a statement over
// its time limit, one its progress handler cancels and a server session that goes away
// mid-statement.
#include "platform/db/postgres/connection.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "tests/platform/db/postgres/test_cluster.h"

namespace db::postgres::test {
namespace {

TEST(ServerNames, UrisAndKeywordStringsSelectTheServerAndPathsTheFile) {
    const struct {
        const char* name;
        bool server;
    } cases[] = {
        {"postgresql://morva@planta:5432/morva", true},
        {"postgres://planta/morva", true},
        {"postgresql:///morva?host=/var/run/postgresql", true},
        {"host=planta dbname=morva user=morva", true},
        {"dbname=morva", true},
        {"service=planta", true},
        {"/var/lib/morva/host.db", false},
        {"host.db", false},
        {"host=planta dbnmae=morva", true},  // a mistyped keyword: refused, never a file
        {"password Segredo1 host=planta", true},
        {"relatorio=final.db", true},     // a file of that name is written ./relatorio=final.db
        {"./relatorio=final.db", false},  // '=' in a file name, not a libpq keyword
        {"/dados/relatorio=final.db", false},
        {"~/host.db", false},
        {"C:\\dados\\host.db", false},
        {"postgresql.db", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isServerName(c.name), c.server) << c.name;
}

TEST(ServerNames, DescriptionsNeverShowThePassword) {
    const struct {
        const char* conninfo;
        const char* shown;
    } cases[] = {
        {"postgresql://morva:Segredo1@planta:5433/fabrica", "morva@planta:5433/fabrica"},
        {"host=planta user=morva password=Segredo1 dbname=fabrica", "morva@planta:5432/fabrica"},
        {"postgresql://planta", "planta:5432/"},
    };
    for (const auto& c : cases) EXPECT_EQ(describeServer(c.conninfo), c.shown) << c.conninfo;
}

TEST(ServerNames, AStringLibpqCannotReadIsRefusedWithoutItsPassword) {
    const char* const names[] = {
        "host=planta dbnmae=morva password=Segredo1",
        "host=planta password='Segredo1",
        "password Segredo1 host=planta",
        "host=planta password = Segredo1 = x",
        "postgresql://morva:Segredo1@[::1/morva",
        "postgresql://morva:Segredo1@planta/morva?password=Segredo1=x",
        "postgresql://morva:Segredo1@planta/morva?passwrd=Segredo1",
        "postgresql://morva:Segredo1@planta:x/morva?%zz",
    };
    for (const char* name : names) {
        for (const auto& attempt : std::vector<std::function<void()>>{
                 [&] { checkServerName(name); }, [&] { withoutPassword(name); },
                 [&] { Connection c({.conninfo = name}); }}) {
            try {
                attempt();
                ADD_FAILURE() << "taken: " << name;
            } catch (const Error& e) {
                EXPECT_EQ(e.code(), 12162) << e.what();
                EXPECT_EQ(std::string(e.what()).find("Segredo1"), std::string::npos) << e.what();
            }
        }
    }
    // What helps find the fault stays: the keyword as written.
    try {
        checkServerName("host=planta dbnmae=morva password=Segredo1");
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"dbnmae\""), std::string::npos) << e.what();
    }
}

TEST(ServerErrors, MapToTheNearestOracleError) {
    const struct {
        const char* state;
        const char* message;
        int code;
    } cases[] = {
        {"42501", "permission denied for table lote_entrada", 1031},
        {"42P01", "relation \"x\" does not exist", 942},
        {"23505", "duplicate key value violates unique constraint", 1},
        {"23502", "null value in column", 1400},
        {"22012", "division by zero", 1476},
        {"22P02", "invalid input syntax for type numeric: \"um\"", 1722},
        {"57014", "canceling statement due to statement timeout", 1013},
        {"57P01", "terminating connection due to administrator command", 3113},
        {"08006", "server closed the connection unexpectedly", 3113},
        {"40P01", "deadlock detected", 60},
        {"25006", "cannot execute INSERT in a read-only transaction", 16000},
        {"40001", "canceling statement due to conflict with recovery", 1555},
        {"23503", "insert or update on table \"pallet\" violates foreign key constraint", 2291},
        {"23503", "Key (id_pallet)=(1) is still referenced from table \"lote_entrada\"", 2292},
        {"P0001", "ORA-01979: missing or invalid password for role 'MORVA_USER'", 1979},
        {"P0001", "ORA-20500: CTB_ONLINE: 2 inconsistência(s)", 20500},
        {"XX000", "something unexpected", 600},
    };
    for (const auto& c : cases) {
        const Error e = serverError(c.state, c.message);
        EXPECT_EQ(e.code(), c.code) << c.state << " " << c.message;
        EXPECT_NE(e.message().find(
                      std::string(c.message).substr(c.code == 1979 || c.code == 20500 ? 11 : 0)),
                  std::string::npos)
            << e.what();
    }
}

class ServerConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        uri = testClusterUri();
        if (uri.empty()) GTEST_FAIL() << "no test cluster";
        connection = std::make_unique<Connection>(ConnectOptions{.conninfo = uri});
    }
    // The ORA code of connecting with `options`, 0 when it connected.
    static int connectCode(const ConnectOptions& options, std::string* what = nullptr) {
        try {
            Connection c(options);
            return 0;
        } catch (const Error& e) {
            if (what) *what = e.what();
            return e.code();
        }
    }

    std::string uri;
    std::unique_ptr<Connection> connection;
};

TEST_F(ServerConnection, ValuesTravelBothWaysAsBoundParameters) {
    const std::vector<Value> values = {
        Value(),
        Value(std::int64_t{9007199254740993}),
        Value(-12.345),
        Value("Câmara 1 - 'Rua' A; DROP TABLE x"),
        Value(DateTime{2024, 6, 28, 23, 30, 5}),
        Value(Blob{0, 1, 2, 254, 255}),
    };
    const char* casts[] = {"$1::text", "$1::bigint",       "$1::numeric",
                           "$1::text", "$1::timestamp(0)", "$1::bytea"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto result = connection->exec(std::string("SELECT ") + casts[i], {values[i]});
        EXPECT_EQ(result.value(0, 0), values[i]) << casts[i];
    }
    // Oracle's empty string is null on the way in and on the way out.
    EXPECT_TRUE(connection->exec("SELECT $1::text", {Value("")}).value(0, 0).isNull());
    EXPECT_TRUE(connection->exec("SELECT ''::text").value(0, 0).isNull());
    EXPECT_EQ(connection->exec("SELECT 2.50::numeric, 7::numeric").value(0, 0), Value(2.5));
    EXPECT_EQ(connection->exec("SELECT 7::numeric").value(0, 0), Value(7));
}

TEST_F(ServerConnection, CopyLoadsRowsAndFailuresRollBack) {
    connection->exec("CREATE TEMP TABLE caixa (id bigint PRIMARY KEY, numero text)");
    connection->copyIn("COPY caixa FROM STDIN", "1\tA\\tB\n2\t\\N\n");
    EXPECT_EQ(connection->exec("SELECT numero FROM caixa WHERE id = 1").value(0, 0), Value("A\tB"));
    EXPECT_THROW(connection->copyIn("COPY caixa FROM STDIN", "3\tC\n1\tD\n"), Error);
    EXPECT_EQ(connection->exec("SELECT count(*) FROM caixa").value(0, 0), Value(2));
    {
        Transaction transaction(*connection);
        connection->exec("DELETE FROM caixa");
    }
    EXPECT_EQ(connection->exec("SELECT count(*) FROM caixa").value(0, 0), Value(2));
}

TEST_F(ServerConnection, RefusedLoginsAndUnknownServersGiveClearErrors) {
    connection->exec("DROP ROLE IF EXISTS conexao_teste");
    connection->exec("CREATE ROLE conexao_teste LOGIN PASSWORD 'Certa-123'");
    const std::string tcp = overTcp(withDatabase(uri, "postgres", "conexao_teste"));
    std::string what;
    EXPECT_EQ(connectCode({.conninfo = tcp, .password = "Errada-456"}, &what), 1017);
    EXPECT_EQ(what.find("Errada-456"), std::string::npos) << what;
    EXPECT_EQ(
        connectCode(
            {.conninfo = overTcp(withDatabase(uri, "postgres", "conexao_teste", "Errada-789"))},
            &what),
        1017);
    EXPECT_EQ(what.find("Errada-789"), std::string::npos) << what;
    EXPECT_EQ(connectCode({.conninfo = tcp, .password = "Certa-123"}), 0);
    EXPECT_EQ(connectCode({.conninfo = withDatabase(uri, "nao_existe")}), 12154);
    // A port nobody listens on: refused at once, not a hang.
    EXPECT_EQ(connectCode({.conninfo = "postgresql://postgres@127.0.0.1:1/postgres",
                           .connectTimeoutSeconds = 5}),
              12541);
    connection->exec("DROP ROLE conexao_teste");
}

TEST_F(ServerConnection, EachRefusedLoginHasItsOwnCodeAndTheServersReason) {
    connection->exec("DROP DATABASE IF EXISTS conexao_cheia");
    connection->exec("CREATE DATABASE conexao_cheia CONNECTION LIMIT 0");
    connection->exec("DROP ROLE IF EXISTS conexao_limite");
    connection->exec("CREATE ROLE conexao_limite LOGIN CONNECTION LIMIT 0");
    connection->exec("DROP ROLE IF EXISTS conexao_comum");
    connection->exec("CREATE ROLE conexao_comum LOGIN");
    const struct {
        std::string conninfo;
        int code;
        const char* reason;  // the server's or libpq's words, kept in the message
    } cases[] = {
        {withDatabase(uri, "conexao_cheia", "conexao_comum"), 18, "too many connections"},
        {withDatabase(uri, "postgres", "conexao_limite"), 2391, "too many connections for role"},
        {withDatabase(uri, "postgres", "nao_existe"), 1017, "does not exist"},
        {uri + "&options=-c%20nao_existe.x%3D1%20-c%20work_mem%3Dmuito", 2248, "work_mem"},
        {uri + "&sslmode=talvez", 12162, "sslmode"},
        {"postgresql://postgres@127.0.0.1:1/postgres", 12541, "refused"},
    };
    for (const auto& c : cases) {
        std::string what;
        EXPECT_EQ(connectCode({.conninfo = c.conninfo, .connectTimeoutSeconds = 5}, &what), c.code)
            << what;
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
    connection->exec("DROP DATABASE conexao_cheia");
    connection->exec("DROP ROLE conexao_limite");
    connection->exec("DROP ROLE conexao_comum");
}

TEST_F(ServerConnection, AStatementOverItsTimeLimitIsCancelled) {
    Connection limited({.conninfo = uri, .timeouts = {.statementSeconds = 1}});
    try {
        limited.exec("SELECT pg_sleep(60)");
        FAIL() << "ran past its limit";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1013) << e.what();
    }
    EXPECT_EQ(limited.exec("SELECT 1").value(0, 0), Value(1));
}

// A backend stopped (SIGSTOP) answers nothing, not even a cancel: past the answer timeout the
// client gives it up with an error, with or without a progress handler, and the connection then
// refuses statements instead of waiting on.
TEST_F(ServerConnection, AFrozenServerGivesAnErrorAfterTheAnswerTimeout) {
    for (const bool withProgress : {false, true}) {
        SCOPED_TRACE(withProgress ? "with a progress handler" : "without one");
        Connection frozen({.conninfo = uri, .timeouts = {.answerSeconds = 1}});
        const auto pid =
            static_cast<pid_t>(frozen.exec("SELECT pg_backend_pid()").value(0, 0).asInteger());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        struct Resumed {
            pid_t pid;
            ~Resumed() { ::kill(pid, SIGCONT); }
        } resumed{pid};
        const auto goOn = [] { return true; };
        try {
            frozen.exec("SELECT 1", {}, withProgress ? std::function<bool()>(goOn) : nullptr);
            FAIL() << "a frozen server answered";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), 3135) << e.what();
            EXPECT_NE(std::string(e.what()).find("did not answer for 1 s"), std::string::npos)
                << e.what();
        }
        try {
            frozen.exec("SELECT 1");
            FAIL() << "a connection given up ran a statement";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), 3114) << e.what();
        }
    }
}

TEST_F(ServerConnection, AProgressHandlerThatSaysStopCancelsTheStatement) {
    int calls = 0;
    const auto stopAtTheThirdCall = [&] { return ++calls < 3; };
    try {
        connection->exec("SELECT pg_sleep(60)", {}, stopAtTheThirdCall);
        FAIL() << "ran to its end";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1013) << e.what();
    }
    EXPECT_EQ(calls, 3);
    // A handler that throws stops it as well; the connection serves the next statement.
    EXPECT_THROW(connection->exec("SELECT pg_sleep(60)", {},
                                  []() -> bool { throw std::runtime_error("window closed"); }),
                 Error);
    const auto goOn = [] { return true; };
    EXPECT_EQ(connection->exec("SELECT $1::bigint + 1", {Value(41)}, goOn).value(0, 0), Value(42));
}

TEST_F(ServerConnection, ASessionEndedByTheServerGivesAnErrorNotAHang) {
    Connection victim({.conninfo = uri});
    const Value pid = victim.exec("SELECT pg_backend_pid()").value(0, 0);
    connection->exec("SELECT pg_terminate_backend($1::int)", {pid});
    try {
        victim.exec("SELECT 1");
        FAIL() << "ran on a terminated session";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 3113) << e.what();
    }
}

}  // namespace
}  // namespace db::postgres::test
