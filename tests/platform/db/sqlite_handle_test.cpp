// The SQLite wrappers and the one map from SQLite failures to Oracle errors: the map's table of
// codes, the same faults provoked on real files, and transactions that keep only committed work.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "db_test_support.h"
#include "platform/db/sqlite/error_map.h"
#include "platform/db/sqlite/handle.h"

namespace {

using db::sqlite::Connection;
using db::sqlite::Statement;
using db::sqlite::Transaction;

// One row of the error map: a SQLite code and message go in, an Oracle error number comes out. The
// same faults are then provoked on a real file by RealFaults, whose codeOf turns a thrown error
// into its number, so both halves check the same numbers. The last test checks that transactions
// undo whatever was not committed.
struct MapCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    int code;
    // Part of the input, not just a label: with the same SQLITE_ERROR the message alone decides
    // between 1476, 3095, 1792 and 600.
    const char* text;
    // The number without prefix and leading zeros: 54 is ORA-00054.
    int ora;
};

class ErrorMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(ErrorMap, GivesTheOracleErrorOfTheSameFault) {
    const MapCase& c = GetParam();
    EXPECT_EQ(db::sqlite::oracleErrorOf(c.code, c.text).code(), c.ora) << c.text;
}

// The extended codes matter. The constraint codes share one primary code, SQLITE_CONSTRAINT, yet
// lead to 1, 2291, 1400 and 2290, so a map that saw the primary code alone could not tell them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorMap,
    ::testing::Values(
        MapCase{"Busy", SQLITE_BUSY, "database is locked", 54},
        MapCase{"BusySnapshot", SQLITE_BUSY_SNAPSHOT, "database is locked", 54},
        MapCase{"Locked", SQLITE_LOCKED, "database table is locked", 54},
        MapCase{"LockedSharedCache", SQLITE_LOCKED_SHAREDCACHE, "database table is locked", 54},
        MapCase{"PrimaryKey", SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: t.id", 1},
        MapCase{"Unique", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.b", 1},
        MapCase{"ForeignKey", SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", 2291},
        MapCase{"NotNull", SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.b", 1400},
        MapCase{"Check", SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: b > 0", 2290},
        MapCase{"ReadOnly", SQLITE_READONLY, "attempt to write a readonly database", 16000},
        MapCase{"ReadOnlyMoved", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
                16000},
        MapCase{"DiskFull", SQLITE_FULL, "database or disk is full", 1653},
        MapCase{"Corrupt", SQLITE_CORRUPT, "database disk image is malformed", 1578},
        MapCase{"Interrupt", SQLITE_INTERRUPT, "interrupted", 1013},
        MapCase{"CantOpen", SQLITE_CANTOPEN, "unable to open database file", 12154},
        MapCase{"CantOpenFolder", SQLITE_CANTOPEN_ISDIR, "unable to open database file", 12154},
        MapCase{"NotADatabase", SQLITE_NOTADB, "file is not a database", 12154},
        MapCase{"OutOfMemory", SQLITE_NOMEM, "out of memory", 4030},
        // A message our own functions raise is their Oracle error, whatever the code.
        MapCase{"RaisedByAFunction", SQLITE_ERROR, "ORA-01476: divisor is equal to zero", 1476},
        MapCase{"RaisedByATrigger", SQLITE_CONSTRAINT_TRIGGER, "ORA-20001: negado", 20001},
        MapCase{"ExpressionTooDeep", SQLITE_ERROR,
                "Expression tree is too large (maximum depth 1000)", 3095},
        MapCase{"ParserStack", SQLITE_ERROR, "parser stack overflow", 3095},
        MapCase{"TooManyColumns", SQLITE_ERROR, "too many columns in result set", 1792},
        // Anything else is the server's internal error: the statement failed, the session lives.
        MapCase{"PlainError", SQLITE_ERROR, "no such table: t", 600},
        MapCase{"OtherConstraint", SQLITE_CONSTRAINT_TRIGGER, "constraint failed", 600},
        MapCase{"InputOutput", SQLITE_IOERR_WRITE, "disk I/O error", 600},
        MapCase{"Misuse", SQLITE_MISUSE, "bad parameter or other API misuse", 600}),
    [](const auto& info) { return std::string(info.param.name); });

// The message opens with the Oracle code padded to five digits. SQLite's own text follows in
// parentheses after the context, or inside the brackets of the internal error.
TEST(ErrorMapText, KeepsSqlitesTextAndTheContextForTheEngineer) {
    EXPECT_STREQ(db::sqlite::oracleErrorOf(SQLITE_CONSTRAINT_UNIQUE,
                                           "UNIQUE constraint failed: t.b", "saving")
                     .what(),
                 "ORA-00001: unique constraint violated (saving: UNIQUE constraint failed: t.b)");
    EXPECT_STREQ(db::sqlite::oracleErrorOf(SQLITE_ERROR, "no such table: t").what(),
                 "ORA-00600: internal error code, arguments: [sqlite], [no such table: t]");
}

// The same faults met on real files through the wrappers.
class RealFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        db::sqlite::exec(db(), R"(
            PRAGMA foreign_keys = ON;
            CREATE TABLE p(id INTEGER PRIMARY KEY);
            CREATE TABLE t(id INTEGER PRIMARY KEY, b INTEGER NOT NULL UNIQUE CHECK (b > 0),
                           p_id INTEGER REFERENCES p(id));
            INSERT INTO p VALUES (1);
            INSERT INTO t VALUES (1, 1, 1);)");
    }
    sqlite3* db() const { return connection.get(); }
    // Returns the Oracle number of the error that the work throws, or 0 when it finishes.
    // Exceptions of other types pass through and fail the test.
    int codeOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const db::Error& e) {
            return e.code();
        }
        return 0;
    }
    // Takes one parenthesised row in the order id, b, p_id.
    int insertCode(const char* values) {
        return codeOf(
            [&] { db::sqlite::exec(db(), std::string("INSERT INTO t VALUES ") + values); });
    }

    // Must stay above the connection, whose initializer uses its path. It also means that the
    // connection closes before the file object is destroyed.
    dbtest::TempFile file;
    Connection connection{file.path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
};

// Each refused row breaks a single rule: a repeated id, a repeated b, a null b, a negative b, then
// a parent 9 that does not exist.
TEST_F(RealFaults, ConstraintsGiveTheirOwnErrors) {
    EXPECT_EQ(insertCode("(1, 2, 1)"), 1);
    EXPECT_EQ(insertCode("(2, 1, 1)"), 1);
    EXPECT_EQ(insertCode("(2, NULL, 1)"), 1400);
    EXPECT_EQ(insertCode("(2, -5, 1)"), 2290);
    EXPECT_EQ(insertCode("(2, 2, 9)"), 2291);
    // Succeeds only if the refused inserts above left nothing behind, since it reuses id 2.
    EXPECT_EQ(insertCode("(2, 2, 1)"), 0);
}

// The first transaction holds the write lock from its construction, before it has written
// anything.
TEST_F(RealFaults, AWriterWaitingForAnotherGetsResourceBusy) {
    const Connection other(file.path(), SQLITE_OPEN_READWRITE);
    const Transaction holding(other.get());
    // The work does nothing but begin a transaction, so the error comes from the beginning itself
    // and not from a later write.
    EXPECT_EQ(codeOf([&] { Transaction waiting(db()); }), 54);
}

TEST_F(RealFaults, AWriteOnAReadOnlyConnectionIsRefused) {
    const Connection reader(file.path(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(codeOf([&] { db::sqlite::exec(reader.get(), "DELETE FROM t"); }), 16000);
}

TEST_F(RealFaults, AFullDatabaseCannotGrow) {
    // The limit belongs to this connection. With SQLite's default pages of 4096 bytes, 8 pages are
    // 32768 bytes, while the loop below tries to store 400000 characters, so it fails well before
    // its end.
    db::sqlite::exec(db(), "PRAGMA max_page_count = 8; CREATE TABLE big(x TEXT)");
    EXPECT_EQ(codeOf([&] {
                  Statement insert(db(), "INSERT INTO big VALUES (?1)");
                  for (int i = 0; i < 100; ++i) insert.bind(1, std::string(4000, 'x')).run();
              }),
              1653);
}

TEST_F(RealFaults, ACancelledStatementIsACancelledOperation) {
    // The handler is called after every virtual machine instruction, and a nonzero result
    // interrupts the running statement, so the query is cancelled without a second thread or any
    // timing.
    sqlite3_progress_handler(
        db(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_EQ(codeOf([&] { Statement(db(), "SELECT count(*) FROM t, t, t").step(); }), 1013);
    // Removes the handler, which would otherwise interrupt whatever ran next on this connection.
    sqlite3_progress_handler(db(), 0, nullptr, nullptr);
}

TEST_F(RealFaults, AMissingFolderOrAFileNotOursCannotBeOpened) {
    // The read-write flag does not create files, and here even the folder is absent, so opening
    // itself fails.
    EXPECT_EQ(codeOf([&] { Connection(file.path() + ".d/x.db", SQLITE_OPEN_READWRITE); }), 12154);
    const std::string text = file.path() + ".txt";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before SQLite looks. The file must not be empty, because SQLite takes an empty file for a
    // new database.
    std::ofstream(text) << std::string(4096, 'x');
    // Opening succeeds, as SQLite reads the header only when a statement needs it. The error
    // therefore appears with the first query.
    const Connection notOurs(text, SQLITE_OPEN_READWRITE);
    EXPECT_EQ(codeOf([&] { Statement(notOurs.get(), "SELECT * FROM sqlite_schema").step(); }),
              12154);
}

TEST_F(RealFaults, ADamagedPageIsACorruptedBlock) {
    db::sqlite::exec(db(), "CREATE TABLE big(x TEXT); INSERT INTO big VALUES (zeroblob(20000))");
    // Finds where the table starts in the file: the number of its root page and the page size.
    Statement where(db(),
                    "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                    "WHERE name = 'big'");
    ASSERT_TRUE(where.step());
    const std::int64_t page = where.integer(0), pageSize = where.integer(1);
    {
        // The first byte of the table's page becomes an impossible page type.
        std::fstream f(file.path(), std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from 1, so page 5 with a size of 4096 would start at byte 16384. The stream
        // closes at the end of this block, which writes the byte out before the file is opened
        // again.
        f.seekp((page - 1) * pageSize);
        f.put('\x7f');
    }
    // A new connection has no cached pages and must read the damaged one from the file; the first
    // connection could still answer from memory.
    const Connection again(file.path(), SQLITE_OPEN_READWRITE);
    EXPECT_EQ(codeOf([&] { Statement(again.get(), "SELECT length(x) FROM big").step(); }), 1578);
}

TEST_F(RealFaults, ATransactionKeepsOnlyCommittedWork) {
    // Counts on the same connection, so it also sees work that is not yet committed.
    auto count = [&] {
        Statement s(db(), "SELECT count(*) FROM t");
        s.step();
        return s.integer(0);
    };
    {
        // Goes out of scope without a commit, and its destructor undoes the insert. The next block
        // can insert id 2 again only because of that.
        Transaction dropped(db());
        db::sqlite::exec(db(), "INSERT INTO t VALUES (2, 2, 1)");
    }
    EXPECT_EQ(count(), 1);
    {
        Transaction outer(db());
        db::sqlite::exec(db(), "INSERT INTO t VALUES (2, 2, 1)");
        {
            // SQLite refuses a second BEGIN inside an open transaction, so inner work needs the
            // nested scope, which can be undone without touching the outer work.
            Transaction inner(db(), Transaction::Scope::Nested);
            db::sqlite::exec(db(), "INSERT INTO t VALUES (3, 3, 1)");
        }
        EXPECT_EQ(count(), 2);  // the nested work alone is undone
        outer.commit();
    }
    // Checked after the outer transaction is destroyed: once committed, its destructor undoes
    // nothing.
    EXPECT_EQ(count(), 2);
}

}  // namespace
