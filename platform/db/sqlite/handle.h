// Small RAII wrappers over the SQLite C API: a connection, a prepared statement with its bindings,
// steps and columns, and a transaction that rolls back unless committed. Every failure is thrown
// as the Oracle error of the one map (error_map.h). The sessions of platform/db and the host
// database module (hostdb) both use them. Part of platform/db's SQLite backend (DESIGN section 3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// Throws the db::Error that SQLite's result `rc` on `db` (which may be null) stands for.
[[noreturn]] void raise(sqlite3* db, int rc, std::string_view context = {});

// Runs SQLite SQL of one or more statements (never user input).
void exec(sqlite3* db, const std::string& sql);

// An open database handle with extended result codes, closed when the object goes.
class Connection {
  public:
    // `name` is a file name, ":memory:" or a "file:" URI with SQLITE_OPEN_URI in `flags`.
    Connection(const std::string& name, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// A prepared statement on a connection that outlives it.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. The empty text binds as null, as Oracle reads it.
    Statement& bind(int i, std::int64_t v);
    Statement& bind(int i, int v) { return bind(i, std::int64_t{v}); }
    Statement& bind(int i, double v);
    Statement& bind(int i, std::string_view v);
    Statement& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    Statement& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    Statement& bind(int i, const db::Blob& v);
    Statement& bind(int i, const db::DateTime& v) { return bind(i, v.canonical()); }
    Statement& bindNull(int i);
    // Binds `v` when `present`, null otherwise.
    template <typename T>
    Statement& bindIf(int i, bool present, const T& v) {
        return present ? bind(i, v) : bindNull(i);
    }
    // Binds a db::Value: dates as canonical text, the empty text as null.
    Statement& bindValue(int i, const db::Value& v);

    // Runs one step: true while there is a row.
    bool step();
    // Runs the statement to its end and makes it ready to run again with new bindings.
    void run();
    void reset();

    // Columns count from 0.
    bool isNull(int col) const;
    std::int64_t integer(int col) const;
    double real(int col) const;
    std::string text(int col) const;
    db::Blob blob(int col) const;
    // The column as SQLite stores it: null, integer, real, text or blob (never a date).
    db::Value value(int col) const;
    // The column's date when it holds a date's stored form (text YYYY-MM-DD HH:MM:SS, all 19
    // characters), read in place.
    std::optional<db::DateTime> date(int col) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Work that is kept only when commit() is called; leaving the scope otherwise undoes it.
class Transaction {
  public:
    enum class Scope {
        Immediate,  // BEGIN IMMEDIATE ... COMMIT: the outermost transaction, write lock taken now
        Nested,     // SAVEPOINT ... RELEASE: inside whatever transaction is open, or alone
    };
    explicit Transaction(sqlite3* db, Scope scope = Scope::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    sqlite3* db_;
    Scope scope_;
    bool open_ = true;
};

}  // namespace db::sqlite
