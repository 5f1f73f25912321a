// Thin RAII helpers over the SQLite C API for the host database module: one-shot execution,
// prepared statements, transactions, and SQLite failures turned into Oracle-style errors. Used by
// the schema, the server packages and the demo data generator. Part of hostdb (DESIGN section 3).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// Throws the db::Error that a SQLite result code `rc` on `db` stands for, `context` telling what
// was being done.
[[noreturn]] void throwSqlite(sqlite3* db, int rc, std::string_view context);

// Runs SQLite SQL of one or more statements (never user input).
void exec(sqlite3* db, const std::string& sql);

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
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

    std::int64_t integer(int col) const;
    std::string text(int col) const;
    db::Blob blob(int col) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit().
class Transaction {
  public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    sqlite3* db_;
    bool open_ = true;
};

}  // namespace hostdb
