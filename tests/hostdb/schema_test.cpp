// The host schema: a new file becomes a host database; files that are not host databases or carry
// another schema version are refused with a clear error; DATE and text columns keep the storage
// conventions; the session-private tables are private to each session.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "host_test_support.h"
#include "hostdb/schema.h"
#include "platform/db/error.h"

namespace hostdb::test {
namespace {

// Runs SQL through SQLite's own API, past the session layer, so a test can put a file into a state
// the host refuses. A failed ASSERT ends only this helper, which is why it returns void; the
// calling test goes on.
void nativeExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Binary mode keeps every byte as stored, so comparing two results shows whether even one byte of
// the file changed.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Schema, NewFileBecomesHostDatabaseOfTheCurrentVersion) {
    TempDir dir;
    const auto path = dir.file("host.db");
    // The creating session is closed at once, so the checks below read what was really stored in
    // the file, through a session that found it already made.
    openHost(path).reset();
    auto session = openHost(path);
    EXPECT_EQ(scalar(*session, "select versao from morva.versao_esquema").toDouble(),
              kSchemaVersion);
    // The bound is a minimum: 21 messages of priority 50 pass and 20 fail, so adding messages does
    // not break the test.
    EXPECT_EQ(scalar(*session, "select count(*) from morva.mensagem_erro where prioridade = 50")
                      .toDouble() > 20,
              true);
}

// One way to make a file that must be refused. `make` gets a path in a new folder and has to leave
// a file there; `code` and `fragment` are the number and a part of the message of the db::Error
// that opening it must raise.
struct RefusedFile {
    const char* what;
    std::function<void(const std::string& path)> make;
    int code;
    const char* fragment;
};

TEST(Schema, RefusesFilesThatAreNotHostDatabasesOfThisVersion) {
    const auto hostDatabase = [](const std::string& path) { openHost(path).reset(); };
    const RefusedFile cases[] = {
        {"a text file", [](const std::string& p) { std::ofstream(p) << "not a database at all\n"; },
         20901, "não é um banco de dados do host"},
        {"another application's SQLite file",
         [](const std::string& p) { nativeExec(p, "CREATE TABLE notes (x TEXT)"); }, 20901,
         "não é um banco de dados do host"},
        {"an empty file", [](const std::string& p) { std::ofstream{p}; }, 20901,
         "identificação de aplicação ausente"},
        {"a host database of a later version",
         [&](const std::string& p) { hostDatabase(p), nativeExec(p, "PRAGMA user_version = 2"); },
         20902, "versão 2"},
        {"a host database without its version marker",
         [&](const std::string& p) {
             // The comma operator fixes the order: the database is made and closed before its
             // marker row is deleted. In SQLite the quoted name is one table name with a dot in
             // it; unquoted, it would mean a table in an attached database called morva.
             hostDatabase(p), nativeExec(p, "DELETE FROM \"morva.versao_esquema\"");
         },
         20901, "marca de versão"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto path = dir.file("file.db");
        c.make(path);
        // Taken after `make` and before the opening, so a difference found later can only come
        // from the refused opening.
        const std::string before = contents(path);
        try {
            db::SessionOptions options;
            options.path = path;
            db::openServerSession(options);
            // ADD_FAILURE records the failure without leaving the loop, so the file comparison
            // below and the remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            // The message must also name the file, so that a user with several databases can tell
            // which one was refused.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        // Refused before anything was written: not switched to WAL, not made a database.
        EXPECT_EQ(contents(path), before);
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    }
}

// A host database the user may only read, because of the file or of its folder: the session opens
// read-only, answers queries and uses its private tables, and refuses changes with ORA-16000. The
// check runs in a child process that gives up root's rights, which would ignore the permissions.
TEST(Schema, AHostDatabaseTheUserMayOnlyReadOpensReadOnly) {
    for (const bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        TempDir dir;
        const auto path = dir.file("host.db");
        openHost(path).reset();
        const auto folder = std::filesystem::path(path).parent_path();
        // The file loses write permission in both rounds; only the second round also closes the
        // folder, where SQLite would otherwise be able to create its companion files.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        // A child that started as root is no longer the owner once it changes user, so the
        // permissions for others decide. Execute on the folder is what lets it reach the file at
        // all.
        std::filesystem::permissions(folder, folderReadOnly
                                                 ? std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec
                                                 : std::filesystem::perms::all);
        const std::string before = contents(path);
        // The exit status tells which step failed: 3 rights not given up, 4 session not read-only,
        // 5 delete accepted, 6 no messages read. The group is changed before the user, because
        // after setuid the process could no longer change it.
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
                auto session = db::openServerSession({.path = path});
                if (!session->readOnly()) std::_Exit(4);
                const auto count = scalar(*session, "select count(*) from morva.mensagem_erro");
                session->execute("insert into morva.clausula_in (chave, numero) values (1, 2)");
                try {
                    session->execute("delete morva_mat.camara where 1 = 1");
                    std::_Exit(5);
                } catch (const db::Error& e) {
                    // EXPECT_EXIT matches its pattern against the child's standard error, so the
                    // message has to be printed there.
                    std::fprintf(stderr, "%s\n", e.what());
                }
                std::_Exit(count.toDouble() > 0 ? 0 : 6);
            },
            ::testing::ExitedWithCode(0), "ORA-16000");
        // Removing a file needs write permission on its folder, so that is given back before `dir`
        // goes out of scope.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        EXPECT_EQ(contents(path), before);
    }
}

// A host database another connection holds locked past the busy timeout is reported as locked
// (ORA-00054), not as a file that is not a host database.
TEST(Schema, ALockedFileIsReportedAsLocked) {
    TempDir dir;
    const auto path = dir.file("host.db");
    {
        auto session = openHost(path);
        // In WAL mode a writer does not block readers, so the lock below would not keep a new
        // session out. The mode is stored in the file and outlasts this session, which the block
        // closes before the lock is taken.
        session->executeNative("PRAGMA journal_mode = DELETE");
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        // A short timeout keeps the test quick, as the holder does not let go while the session
        // waits.
        db::openServerSession({.path = path, .busyTimeoutMs = 50});
        ADD_FAILURE() << "a locked file opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 54) << e.what();
    }
    // Closing the connection rolls back its open transaction and releases the lock.
    sqlite3_close(holder);
}

TEST(Schema, DateColumnsHoldOnlyCanonicalTextOfRealDates) {
    const struct {
        const char* literal;
        bool accepted;
    } cases[] = {
        {"'2024-02-29 23:59:59'", true},
        {"'2024-05-01 00:00:00'", true},
        {"'2024-05-01'", false},
        {"'2024-02-30 00:00:00'", false},
        {"'2024-02-29 24:00:00'", false},
        {"'01/05/2024 00:00:00'", false},
        {"45413", false},
    };
    TempDir dir;
    auto session = openHost(dir.file("host.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        // The literal is spliced into the statement rather than bound, so the column receives text
        // or a number just as the case writes it. The accepted cases show that a row with this
        // column alone is allowed, so a refusal comes from the date: 2024 is a leap year, hence
        // February 29 passes and February 30 does not.
        const std::string sql =
            std::string("INSERT INTO \"morva_pcp.pallet\" (data_alocacao) VALUES (") + c.literal +
            ")";
        if (c.accepted)
            EXPECT_NO_THROW(session->executeNative(sql));
        else
            EXPECT_THROW(session->executeNative(sql), db::Error);
    }
}

TEST(Schema, TextColumnsNeverHoldTheEmptyString) {
    TempDir dir;
    auto session = openHost(dir.file("host.db"));
    EXPECT_THROW(session->executeNative("INSERT INTO \"morva_mat.camara\" VALUES (1, 1, '')"),
                 db::Error);
    // The same keys as in the refused row, so only the text differs and the refused insert must
    // have left nothing behind.
    EXPECT_NO_THROW(
        session->executeNative("INSERT INTO \"morva_mat.camara\" VALUES (1, 1, 'Câmara 1')"));
}

// Collects the first column as a set: row order does not matter, and repeated values count once.
std::set<double> numbers(db::Session& session, const std::string& sql) {
    std::set<double> out;
    auto cursor = session.query(sql);
    while (cursor->next()) out.insert(cursor->value(0).toDouble());
    return out;
}

TEST(Schema, SessionTablesArePrivateToEachSession) {
    TempDir dir;
    const auto path = dir.file("host.db");
    openHost(path)->executeNative(
        "INSERT INTO \"morva_fis.empresa\" (codigo_empresa, razao_social) VALUES (1, 'A'), (2, "
        "'B'), (3, 'C');"
        "INSERT INTO \"morva.usuario_empresa\" VALUES ('MORVA', 1), ('MORVA', 2), ('OUTRO', 3)");
    auto first = openHost(path, "MORVA");
    // The name is given in lower case while the table holds 'OUTRO'; the last check passes only if
    // the two are matched regardless of case.
    auto second = openHost(path, "outro");
    const std::string insertKey =
        "INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )";
    // Both sessions use key 4 with different numbers. In a shared table each would read back 10
    // and 20 together, instead of its own number alone.
    first->execute(insertKey, {{"CHAVE", 4}, {"DADOS", "10"}});
    second->execute(insertKey, {{"CHAVE", 4}, {"DADOS", "20"}});
    const std::string insertRow =
        "insert into morva.morva_session (name, c_value, n_value) values (:n, :c, 1)";
    first->execute(insertRow, {{"n", "*BDE*LANGUAGE"}, {"c", "3"}});
    // Only % is a wildcard in LIKE and the asterisks are literal, so this pattern covers the row
    // the first session has just inserted. That row must survive, leaving counts of 1 and 0.
    second->execute("delete morva.morva_session where name like '*BDE*%'");

    EXPECT_EQ(numbers(*first, "select numero from morva.clausula_in where chave = 4"),
              std::set<double>{10});
    EXPECT_EQ(numbers(*second, "select numero from morva.clausula_in where chave = 4"),
              std::set<double>{20});
    EXPECT_EQ(scalar(*first, "select count(*) from morva.morva_session").toDouble(), 1);
    EXPECT_EQ(scalar(*second, "select count(*) from morva.morva_session").toDouble(), 0);
    // The query names no user, so the differing results come from the session itself: companies 1
    // and 2 for MORVA, 3 for the other.
    const std::string permitted = "SELECT ep.codigo_empresa FROM morva.empresas_permitidas ep";
    EXPECT_EQ(numbers(*first, permitted), (std::set<double>{1, 2}));
    EXPECT_EQ(numbers(*second, permitted), std::set<double>{3});
}

}  // namespace
}  // namespace hostdb::test
