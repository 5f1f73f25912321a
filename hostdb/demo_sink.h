// Where the demo data generator writes its rows: a SQLite file (demo_data.cpp) or a PostgreSQL
// server through COPY (postgres/demo_copy.cpp). The generator names a table and binds each row's
// columns in order, as it would bind an INSERT of all the table's columns. Part of hostdb (DESIGN
// section 3).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace hostdb {

// The rows of one table being written. Columns count from 1; run() ends a row.
class DemoRowWriter {
  public:
    virtual ~DemoRowWriter() = default;
    virtual void bind(int column, std::int64_t value) = 0;
    virtual void bind(int column, double value) = 0;
    virtual void bind(int column, std::string_view value) = 0;  // never empty
    virtual void bind(int column, const db::Blob& value) = 0;
    virtual void bindNull(int column) = 0;
    virtual void run() = 0;
};

// A table's writer with the binding calls the generator makes (the shape of db::sqlite::Statement).
class DemoRows {
  public:
    explicit DemoRows(std::unique_ptr<DemoRowWriter> writer) : writer_(std::move(writer)) {}
    DemoRows& bind(int i, std::int64_t v) { return writer_->bind(i, v), *this; }
    DemoRows& bind(int i, int v) { return bind(i, std::int64_t{v}); }
    DemoRows& bind(int i, double v) { return writer_->bind(i, v), *this; }
    DemoRows& bind(int i, std::string_view v) { return writer_->bind(i, v), *this; }
    DemoRows& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    DemoRows& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    DemoRows& bind(int i, const db::Blob& v) { return writer_->bind(i, v), *this; }
    DemoRows& bindNull(int i) { return writer_->bindNull(i), *this; }
    template <typename T>
    DemoRows& bindIf(int i, bool present, const T& v) {
        return present ? bind(i, v) : bindNull(i);
    }
    void run() { writer_->run(); }

  private:
    std::unique_ptr<DemoRowWriter> writer_;
};

class DemoSink {
  public:
    virtual ~DemoSink() = default;
    // The empty tables and their reference rows (schema version, error messages).
    virtual void createTables() = 0;
    // A writer of all `columns` columns of `table` ("schema.table"), in the table's order.
    virtual DemoRows rows(const std::string& table, int columns) = 0;
    // Called once every row is written: keys, indexes, statistics.
    virtual void finish() = 0;
};

struct DemoOptions;

// Writes the whole demo plant of `options` to `sink`.
void generateDemoData(DemoSink& sink, const DemoOptions& options);

}  // namespace hostdb
