// The role MORVA_USER: enabled only by the password whose salted hash the database keeps; there
// is no built-in password; a refusal enables nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host_test_support.h"
#include "hostdb/role.h"
#include "platform/db/error.h"

namespace hostdb::test {
namespace {

// Turns the outcome into a number that a table of cases can hold: the error's code, or 0 when the
// statement succeeds. Exceptions of other types pass through and fail the test.
int refusal(db::Session& session, const std::string& statement) {
    try {
        session.execute(statement);
    } catch (const db::Error& e) {
        return e.code();
    }
    return 0;
}

TEST(Role, EnabledOnlyWithThePasswordSet) {
    TempDir dir;
    auto session = openHost(dir.file("host.db"));
    EXPECT_EQ(refusal(*session, "SET ROLE MORVA_USER IDENTIFIED BY qualquer"), 1979)
        << "no built-in password";
    // The name is given in lower case here and in upper case in the statements below, so the last
    // case also shows that the role is found whatever the case of its name.
    setRolePassword(session->handle(), "morva_user", "Senha-Forte-2024");

    const struct {
        const char* statement;
        int code;  // 0: enabled
    } cases[] = {
        {"SET ROLE MORVA_USER IDENTIFIED BY errada", 1979},
        {"SET ROLE MORVA_USER IDENTIFIED BY \"senha-forte-2024\"", 1979},
        {"SET ROLE OUTRO_PAPEL IDENTIFIED BY \"Senha-Forte-2024\"", 1919},
        {"SET ROLE MORVA_USER IDENTIFIED BY \"Senha-Forte-2024\"", 0},
    };
    // All cases share one session and the accepted one comes last. Placed earlier, it would leave
    // the role enabled and the refusals after it would no longer find a count of 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(refusal(*session, c.statement), c.code);
        EXPECT_EQ(session->enabledRoles().count(kUserRole), c.code ? 0u : 1u);
    }
}

TEST(Role, ThePasswordIsKeptOnlyAsASaltedHash) {
    TempDir dir;
    auto session = openHost(dir.file("host.db"));
    setRolePassword(session->handle(), kUserRole, "segredo");
    const db::Value firstSalt = scalar(*session, "select sal from morva.papel_senha");
    // The same password a second time must still get another salt, so equal passwords do not lead
    // to equal stored rows.
    setRolePassword(session->handle(), kUserRole, "segredo");
    EXPECT_NE(scalar(*session, "select sal from morva.papel_senha"), firstSalt);
    // Setting the password again replaces the role's row; a second row would make the count 2.
    EXPECT_EQ(scalar(*session, "select count(*) from morva.papel_senha").toDouble(), 1);
    EXPECT_EQ(scalar(*session, "select algoritmo from morva.papel_senha"),
              db::Value("PBKDF2-HMAC-SHA256"));
    const db::Value hash = scalar(*session, "select hash from morva.papel_senha");
    // The blob is copied into a string so that find can look for the plain password anywhere in
    // its bytes.
    const std::string bytes(hash.asBlob().begin(), hash.asBlob().end());
    EXPECT_EQ(bytes.find("segredo"), std::string::npos);
}

TEST(Role, AnEmptyPasswordIsRefused) {
    TempDir dir;
    auto session = openHost(dir.file("host.db"));
    EXPECT_THROW(setRolePassword(session->handle(), kUserRole, ""), db::Error);
    // The refusal must also leave nothing behind: the table still has no row after the exception.
    EXPECT_EQ(scalar(*session, "select count(*) from morva.papel_senha").toDouble(), 0);
}

}  // namespace
}  // namespace hostdb::test
