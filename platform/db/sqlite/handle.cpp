// RAII wrappers over the SQLite C API. Part of platform/db's SQLite backend (DESIGN section 3).
#include "platform/db/sqlite/handle.h"

#include <sqlite3.h>

#include "platform/db/sqlite/error_map.h"
#include "platform/db/sqlite/file_layer.h"

namespace db::sqlite {

// With a handle, the code comes from the handle and `rc` is ignored, so call this before anything
// else touches `db` and replaces its error code and message.
void raise(sqlite3* db, int rc, std::string_view context) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    // The low byte of an extended code is its primary code: 2067 (unique constraint) & 0xff gives
    // 19, SQLITE_CONSTRAINT. The temporary-write check runs only for SQLITE_FULL.
    if ((code & 0xff) == SQLITE_FULL && takeFullTemporaryWrite())
        throw temporaryFolderFullError(temporaryFolder(db), sqlite3_errmsg(db), context);
    throw oracleErrorOf(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), context);
}

void exec(sqlite3* db, const std::string& sql) {
    // No error-message pointer is passed, so there is nothing to free; raise() reads the message
    // from the handle.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise(db, rc);
}

Connection::Connection(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, fileLayer());
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle even when the open fails; it carries the message.
        try {
            // The destructor does not run when a constructor throws, so the handle is closed here,
            // after raise() has read its message.
            raise(db_, rc, "opening " + name);
        } catch (...) {
            sqlite3_close_v2(db_);
            throw;
        }
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
    // A statement still prepared keeps the handle until it is finalised.
    sqlite3_close_v2(db_);
}

// A failed prepare leaves `stmt_` null, so throwing from here leaks nothing. The length is passed
// because a view need not end in a NUL.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const int rc =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) raise(db, rc);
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

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be a temporary, as in the
// date overload.
Statement& Statement::bind(int i, std::string_view v) {
    if (v.empty()) return bindNull(i);
    sqlite3_bind_text64(stmt_, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bind(int i, const db::Blob& v) {
    sqlite3_bind_blob64(stmt_, i, v.data(), v.size(), SQLITE_TRANSIENT);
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
    raise(db_, rc);
}

// Any rows are discarded. Bindings survive the reset, so a parameter not bound again keeps its
// last value.
void Statement::run() {
    while (step()) {
    }
    reset();
}

// The result is ignored because it only repeats the failure of the last step, which step() has
// already thrown.
void Statement::reset() {
    sqlite3_reset(stmt_);
}

bool Statement::isNull(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

std::int64_t Statement::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

double Statement::real(int col) const {
    return sqlite3_column_double(stmt_, col);
}

// The text is fetched before its size, since fetching may convert the value and change its byte
// count. NULL gives an empty string; isNull() tells the two apart.
std::string Statement::text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

db::Blob Statement::blob(int col) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
    return p ? db::Blob(p, p + sqlite3_column_bytes(stmt_, col)) : db::Blob();
}

// The type is read before the value, because SQLite leaves it undefined after a conversion.
db::Value Statement::value(int col) const {
    switch (sqlite3_column_type(stmt_, col)) {
        case SQLITE_NULL:
            return db::Value();
        case SQLITE_INTEGER:
            return db::Value(integer(col));
        case SQLITE_FLOAT:
            return db::Value(real(col));
        case SQLITE_BLOB:
            return db::Value(blob(col));
        default:
            return db::Value(text(col));
    }
}

// Checking the type first keeps numbers from being converted to text. "2024-03-01 08:30:00" has 10
// + 1 + 8 = 19 characters; a bare "2024-03-01" gives nullopt.
std::optional<db::DateTime> Statement::date(int col) const {
    if (sqlite3_column_type(stmt_, col) != SQLITE_TEXT) return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col));
    if (!p || size != 19) return std::nullopt;
    return db::DateTime::parse(std::string_view(p, size));
}

// Nested levels share one savepoint name; SQLite picks the most recent match, so they must end
// innermost first.
Transaction::Transaction(sqlite3* db, Scope scope) : db_(db), scope_(scope) {
    exec(db, scope == Scope::Immediate ? "BEGIN IMMEDIATE" : "SAVEPOINT nested_work");
}

// Calls SQLite directly because exec() throws, which a destructor must not do. ROLLBACK TO leaves
// the savepoint on the stack, hence the RELEASE.
Transaction::~Transaction() {
    if (!open_) return;
    sqlite3_exec(
        db_,
        scope_ == Scope::Immediate ? "ROLLBACK" : "ROLLBACK TO nested_work; RELEASE nested_work",
        nullptr, nullptr, nullptr);
}

// `open_` is cleared only after success, so if COMMIT fails the destructor still rolls back. A
// released nested scope is still undone if the transaction around it rolls back.
void Transaction::commit() {
    exec(db_, scope_ == Scope::Immediate ? "COMMIT" : "RELEASE nested_work");
    open_ = false;
}

}  // namespace db::sqlite
