// Thin RAII helpers over the SQLite C API for the host database module. Part of hostdb (DESIGN
// section 3).
#include "hostdb/sqlite_util.h"

#include <sqlite3.h>

#include "platform/db/error.h"

namespace hostdb {
namespace {

// Turns SQLite result codes into db::Error exceptions that carry Oracle error numbers, and wraps
// prepared statements and transactions so that scope ends release them. exec, the Statement
// constructor and step hand a failing code to throwSqlite, which looks it up through find and
// falls back to 603. A Statement is bound, stepped while rows come, read between steps, and reset
// before it runs again. Transaction sends its BEGIN and COMMIT through exec, so a lock conflict
// there surfaces as error 54.
struct OraOfSqlite {
    int extendedCode;
    int ora;
    const char* text;
};

// The Oracle error a user would have met for the same fault.
constexpr OraOfSqlite kOraOfSqlite[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, 1, "unique constraint violated"},
    {SQLITE_CONSTRAINT_UNIQUE, 1, "unique constraint violated"},
    {SQLITE_CONSTRAINT_FOREIGNKEY, 2291, "integrity constraint violated - parent key not found"},
    {SQLITE_CONSTRAINT_NOTNULL, 1400, "cannot insert NULL"},
    {SQLITE_CONSTRAINT_CHECK, 2290, "check constraint violated"},
    {SQLITE_BUSY, 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {SQLITE_LOCKED, 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
};

// Matches the full extended code, or a row holding a primary code by its low byte:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY, so it maps to 54. The constraint
// rows hold extended codes, so a constraint kind without its own row yields null.
const OraOfSqlite* find(int extendedCode) {
    for (const auto& entry : kOraOfSqlite) {
        if (entry.extendedCode == extendedCode || entry.extendedCode == (extendedCode & 0xff))
            return &entry;
    }
    return nullptr;
}

}  // namespace

// With a connection, the code and text come from its last error and `rc` is not consulted, so this
// must run before another call on `db` replaces them. With a null `db`, `rc` alone supplies both.
void throwSqlite(sqlite3* db, int rc, std::string_view context) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string where = std::string(context) + ": " + detail;
    if (const auto* known = find(extended))
        throw db::Error(known->ora, known->text + (" (" + where + ")"));
    throw db::Error(603, "ORACLE server session terminated by fatal error (" + where + ")");
}

void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // Freed before the possible throw so it cannot leak; throwSqlite reads the text again from the
    // connection.
    sqlite3_free(message);
    if (rc != SQLITE_OK) throwSqlite(db, rc, "executing host schema SQL");
}

// The length is passed, so `sql` needs no terminating NUL. With no tail pointer asked for, text
// after the first statement is dropped silently.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const int rc =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) throwSqlite(db, rc, "preparing a host database statement");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
}

Statement& Statement::bind(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
}

// Empty text becomes NULL, as in Oracle. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
// caller's buffer may go away right after the call.
Statement& Statement::bind(int i, std::string_view v) {
    if (v.empty()) return bindNull(i);
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int i, const db::Blob& v) {
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int i) {
    sqlite3_bind_null(stmt_, i);
    return *this;
}

Statement& Statement::bindValue(int i, const db::Value& v) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return bindNull(i);
        case db::Value::Kind::Integer:
            return bind(i, v.asInteger());
        case db::Value::Kind::Real:
            return bind(i, v.asReal());
        case db::Value::Kind::Text:
            return bind(i, std::string_view(v.asText()));
        case db::Value::Kind::Date:
            return bind(i, v.asDate());
        case db::Value::Kind::Blob:
            return bind(i, v.asBlob());
    }
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqlite(db_, rc, "running a host database statement");
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

// Bindings survive a reset: a parameter not bound again keeps its value from the previous run.
void Statement::reset() {
    sqlite3_reset(stmt_);
}

// Columns count from 0, unlike bind's parameters; a NULL column reads as 0.
std::int64_t Statement::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

std::string Statement::text(int col) const {
    // Fetched before the byte count, so that sqlite3_column_bytes measures the UTF-8 form. A NULL
    // column gives a null pointer and hence an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

db::Blob Statement::blob(int col) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
    return p ? db::Blob(p, p + sqlite3_column_bytes(stmt_, col)) : db::Blob();
}

Transaction::Transaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock now instead of at the first write. If this throws, the
    // destructor does not run, so no ROLLBACK is sent.
    exec(db, "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Calls SQLite directly because exec could throw, and an exception leaving a destructor ends
    // the process.
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    exec(db_, "COMMIT");
    // Cleared only after COMMIT succeeds; a failed commit leaves the rollback to the destructor.
    open_ = false;
}

}  // namespace hostdb
