// The role MORVA_USER on a real PostgreSQL server: a login user reads nothing of the plant
// without it, a wrong or missing password enables nothing, the right one enables it for that
// session only, and the login user never becomes a lasting member of the server role.
#include "hostdb/postgres/role.h"

#include <chrono>
#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "server_test_support.h"

namespace hostdb::postgres::test {
namespace {

// Each test gets a new host schema and one login user from the fixture. Sessions opened as that
// user run statements whose refusals arrive as db::Error with an ORA code: 1031 for a missing
// privilege, 1979 for a refused password, 1919 for an unknown role name. Setup and membership
// checks go through separate connect() connections, so they do not depend on the session under
// test.
constexpr const char* kRead = "SELECT count(*) FROM morva_pcp.lote_entrada";

class ServerRole : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        auto admin = connect();
        createHostDatabase(*admin, false);
        // No wait after a wrong password, unless a test asks for one.
        admin->exec("UPDATE morva.protecao_papel SET atraso_segundos = 0");
        user = createLoginUser("senha-do-login");
    }

    std::unique_ptr<db::postgres::Connection> login(const std::string& name = {}) {
        return openHostConnection(
            {.conninfo = userUri(name.empty() ? user : name, "senha-do-login")});
    }

    // The ORA code of enabling the role with `password` on `c`, 0 when it was enabled.
    static int enableCode(db::postgres::Connection& c, const std::string& password) {
        try {
            enableRole(c, "MORVA_USER", password);
            return 0;
        } catch (const db::Error& e) {
            return e.code();
        }
    }

    // The lines of the server's log that hold `text`.
    int logLines(const std::string& text) {
        auto admin = connect();
        const db::Value count = scalar(*admin,
                                       "SELECT count(*) FROM regexp_split_to_table(pg_read_file("
                                       "current_setting('data_directory') || '/../server.log'), "
                                       "E'\\n') AS line WHERE strpos(line, $1) > 0",
                                       {text});
        return static_cast<int>(count.asInteger());
    }

    // The ORA code of running `sql`, 0 when it ran.
    static int codeOf(db::postgres::Connection& c, const std::string& sql) {
        // 0 can stand for success because the codes the tests expect for a refusal are all
        // nonzero.
        try {
            c.exec(sql);
            return 0;
        } catch (const db::Error& e) {
            return e.code();
        }
    }

    // Asks from a connection of its own, so it sees only what is committed: a grant that outlives
    // the enabling transaction would show up here.
    bool isMember() {
        auto admin = connect();
        return scalar(*admin, "SELECT pg_has_role($1, 'morva_user', 'MEMBER')", {user}) ==
               db::Value(1);
    }

    std::string user;
};

TEST_F(ServerRole, WithoutTheRoleTheTablesCannotBeRead) {
    auto session = login();
    for (const char* sql :
         {kRead, "SELECT * FROM morva_fis.empresa", "SELECT count(*) FROM morva.clausula_in",
          "DELETE FROM morva_pcp.pallet", "SELECT * FROM morva.papel_senha"}) {
        SCOPED_TRACE(sql);
        try {
            session->exec(sql);
            FAIL() << "read without the role";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 1031);
            // The text matters as well as the code, because the lookup after the loop finds the
            // user's message by this text.
            EXPECT_NE(std::string(e.what()).find("ORA-01031: insufficient privileges"),
                      std::string::npos)
                << e.what();
        }
    }
    // The message of that error is still at hand, for the error window.
    EXPECT_EQ(scalar(*session, "SELECT morva.pkg_erro__mensagem_erro($1)",
                     {"ORA-01031: insufficient privileges"}),
              db::Value("O usuário não tem permissão para esta operação."));
}

TEST_F(ServerRole, OnlyTheRightPasswordEnablesItForThatSessionOnly) {
    {
        auto session = login();
        try {
            enableRole(*session, "MORVA_USER", "qualquer");
            FAIL() << "enabled before a password was set";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 1979);
        }
    }
    auto admin = connect();
    // The role name is given in lower case here and in both cases below, while the password must
    // match exactly: "segredo-2024" is refused.
    setRolePassword(*admin, "morva_user", "Segredo-2024");
    const struct {
        const char* role;
        const char* password;
        int code;  // 0: enabled
    } cases[] = {
        {"MORVA_USER", "errada", 1979},       {"MORVA_USER", "", 1979},
        {"MORVA_USER", "segredo-2024", 1979}, {"OUTRO_PAPEL", "Segredo-2024", 1919},
        {"morva_user", "Segredo-2024", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " / " + c.password);
        auto session = login();
        try {
            enableRole(*session, c.role, c.password);
            // Reached only when enableRole did not throw, so a case that expects a refusal but
            // gets the role fails here.
            EXPECT_EQ(c.code, 0);
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            // An empty password would be found at position 0 of any text, so for that case a byte
            // that no message should hold is searched instead.
            EXPECT_EQ(std::string(e.what()).find(c.password[0] ? c.password : "\x01"),
                      std::string::npos)
                << "the password shows in the error";
        }
        // A refused case must still be unable to read (1031); the last case, with code 0, must
        // read.
        EXPECT_EQ(codeOf(*session, kRead), c.code ? 1031 : 0);
        // The session is still open here, so for the last case this holds even while the role is
        // enabled.
        EXPECT_FALSE(isMember());
    }
    auto later = login();
    EXPECT_EQ(codeOf(*later, kRead), 1031);
    // A plain SET ROLE works only for a member, so this would succeed if enabling had left a
    // lasting grant behind.
    EXPECT_EQ(codeOf(*later, "SET ROLE morva_user"), 1031);
}

TEST_F(ServerRole, ALoginUserCannotSetThePasswordOrReadItsHash) {
    auto admin = connect();
    setRolePassword(*admin, "MORVA_USER", "Segredo-2024");
    auto session = login();
    enableRole(*session, "MORVA_USER", "Segredo-2024");
    // The role is already enabled here, so these refusals show that it does not itself carry these
    // rights.
    EXPECT_EQ(codeOf(*session, "SELECT morva.define_senha_papel('nova')"), 1031);
    EXPECT_EQ(codeOf(*session, "SELECT hash FROM morva.papel_senha"), 1031);
    EXPECT_EQ(codeOf(*session, "SELECT * FROM morva.clausula_in_sessoes"), 1031);
}

TEST_F(ServerRole, ASessionSeesTheCompaniesOfItsLoginUser) {
    auto admin = connect();
    setRolePassword(*admin, "MORVA_USER", "Segredo-2024");
    admin->exec(
        "INSERT INTO morva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), "
        "(2, 'B'), (3, 'C')");
    // Company 2 belongs to another user, so it must be missing from the result below. The names
    // are stored in upper case, while createLoginUser builds them in lower case.
    admin->exec(
        "INSERT INTO morva.usuario_empresa (usuario, codigo_empresa) VALUES "
        "(upper($1), 1), (upper($1), 3), ('OUTRO', 2)",
        {user});
    auto session = login();
    enableRole(*session, "MORVA_USER", "Segredo-2024");
    EXPECT_EQ(scalar(*session,
                     "SELECT string_agg(codigo_empresa::text, ',' ORDER BY 1) FROM "
                     "morva.empresas_permitidas"),
              db::Value("1,3"));
    EXPECT_EQ(codeOf(*session, "INSERT INTO morva.empresas_permitidas VALUES (2)"), 1031);
}

// A guesser gets `falhas_ate_bloqueio` tries, each held back `atraso_segundos` and written to the
// server's log, then the login is locked out, the right password included, in every session of
// it: guesses in a server-side loop that catches each error and rolls everything back count as
// much as ordinary ones. Another login is not locked; the lock opens once `bloqueio_segundos`
// have passed since the last failure, and a success clears the count.
TEST_F(ServerRole, RepeatedWrongPasswordsAreSlowedLoggedAndThenLocked) {
    auto admin = connect();
    setRolePassword(*admin, "MORVA_USER", "Segredo-2024");
    admin->exec(
        "UPDATE morva.protecao_papel SET atraso_segundos = 0.2, falhas_ate_bloqueio = 3, "
        "bloqueio_segundos = 3600");
    const std::string failure = "wrong password for role MORVA_USER by login " + user + " ";
    const std::string guess = "palpite-" + database;  // the cluster's log is shared by the tests

    auto first = login();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(enableCode(*first, guess + "-1"), 1979);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200))
        << "a wrong password came back without the wait";
    EXPECT_EQ(logLines(failure + "(client 127.0.0.1), failure 1 of 3"), 1);

    auto guesser = login();
    guesser->exec("SELECT morva.prepara_papel()");
    guesser->exec("BEGIN");
    guesser->exec(R"sql(
DO $$
BEGIN
  FOR i IN 1..20 LOOP
    BEGIN
      PERFORM morva.habilita_papel('MORVA_USER', 'tentativa-' || i);
    EXCEPTION WHEN OTHERS THEN NULL;
    END;
  END LOOP;
END $$)sql");
    guesser->exec("ROLLBACK");
    EXPECT_EQ(logLines(failure), 3) << "each guess of the loop is in the log, up to the lock";
    EXPECT_EQ(logLines("role MORVA_USER locked for login " + user + " "), 18);

    auto third = login();
    for (auto* session : {first.get(), guesser.get(), third.get()}) {
        try {
            enableRole(*session, "MORVA_USER", "Segredo-2024");
            ADD_FAILURE() << "a locked login enabled the role";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), 28000) << e.what();
            EXPECT_NE(std::string(e.what()).find("after 3 wrong passwords"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(codeOf(*session, kRead), 1031);
    }
    // A password bound as a parameter, as the clients send it, never reaches the log.
    EXPECT_EQ(logLines(guess), 0) << "a guess shows in the server's log";

    const std::string other = createLoginUser("senha-do-login");
    EXPECT_EQ(enableCode(*login(other), "Segredo-2024"), 0) << "another login was locked too";

    admin->exec("UPDATE morva.protecao_papel SET bloqueio_segundos = 0");
    EXPECT_EQ(enableCode(*login(), "Segredo-2024"), 0) << "the lock did not open";
    admin->exec("UPDATE morva.protecao_papel SET bloqueio_segundos = 3600");
    EXPECT_EQ(enableCode(*login(), guess + "-2"), 1979);
    EXPECT_EQ(logLines(failure + "(client 127.0.0.1), failure 1 of 3"), 2)
        << "the success did not clear the count";
}

// The count of failures lives outside the transaction that checks: a counter made in the same
// transaction as the check (which could take it back with a rollback) is refused.
TEST_F(ServerRole, TheCounterMustBeCommittedBeforeTheCheck) {
    auto admin = connect();
    setRolePassword(*admin, "MORVA_USER", "Segredo-2024");
    auto session = login();
    session->exec("BEGIN");
    session->exec("SELECT morva.prepara_papel()");
    EXPECT_EQ(codeOf(*session, "SELECT morva.habilita_papel('MORVA_USER', 'Segredo-2024')"), 20903);
    session->exec("ROLLBACK");
    EXPECT_EQ(enableCode(*session, "Segredo-2024"), 0);
}

}  // namespace
}  // namespace hostdb::postgres::test
