// The role MORVA_USER on a real PostgreSQL server: a login user reads nothing of the plant
// without it, a wrong or missing password enables nothing, the right one enables it for that
// session only, and the login user never becomes a lasting member of the server role.
#include "hostdb/postgres/role.h"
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
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the setup would go on with no database to connect to.
        if (HasFatalFailure()) return;
        auto admin = connect();
        createHostDatabase(*admin, false);
        user = createLoginUser("senha-do-login");
    }

    std::unique_ptr<db::postgres::Connection> login() {
        return openHostConnection({.conninfo = userUri(user, "senha-do-login")});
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

}  // namespace
}  // namespace hostdb::postgres::test
