// The demo data generator's sink on a PostgreSQL server: each table's rows collect in COPY's text
// format and go to the server in COPY ... FROM STDIN batches (a connection runs one COPY at a
// time, while the generator writes several tables at once). Keys and indexes come after the
// rows. Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/demo_copy.h"

#include <map>

#include "hostdb/demo_sink.h"
#include "hostdb/postgres/server.h"
#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"

namespace hostdb::postgres {
namespace {

// A table's rows not sent yet.
struct CopyBuffer {
    std::string table;
    std::string data;
};

constexpr std::size_t kBatchBytes = 32u << 20;

void send(db::postgres::Connection& connection, CopyBuffer& buffer) {
    if (buffer.data.empty()) return;
    connection.copyIn("COPY " + buffer.table + " FROM STDIN", buffer.data);
    buffer.data.clear();
}

// Text with COPY's escapes for the characters that end a field or a row.
void appendEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
}

class CopyRows : public DemoRowWriter {
  public:
    CopyRows(db::postgres::Connection& connection, CopyBuffer& buffer, int columns)
        : connection_(connection), buffer_(buffer), fields_(static_cast<std::size_t>(columns)) {}

    void bind(int i, std::int64_t v) override { field(i) = std::to_string(v); }
    void bind(int i, double v) override { field(i) = db::formatNumber(v); }
    void bind(int i, std::string_view v) override {
        std::string& f = field(i);
        f.clear();
        appendEscaped(f, v);
    }
    void bind(int i, const db::Blob& v) override {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string& f = field(i);
        f = "\\\\x";
        for (auto byte : v) {
            f += kDigits[byte >> 4];
            f += kDigits[byte & 15];
        }
    }
    void bindNull(int i) override { field(i) = "\\N"; }
    void run() override {
        auto& out = buffer_.data;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i) out += '\t';
            out += fields_[i];
        }
        out += '\n';
        if (out.size() >= kBatchBytes) send(connection_, buffer_);
    }

  private:
    std::string& field(int i) {
        if (i < 1 || static_cast<std::size_t>(i) > fields_.size())
            throw db::Error(20905,
                            "column " + std::to_string(i) + " out of range in " + buffer_.table);
        return fields_[static_cast<std::size_t>(i - 1)];
    }

    db::postgres::Connection& connection_;
    CopyBuffer& buffer_;
    std::vector<std::string> fields_;
};

class CopySink : public DemoSink {
  public:
    explicit CopySink(db::postgres::Connection& connection) : connection_(connection) {}
    // The tables exist already (createHostDatabase made them).
    void createTables() override {}
    DemoRows rows(const std::string& table, int columns) override {
        auto& buffer = buffers_[table];
        buffer.table = table;
        return DemoRows(std::make_unique<CopyRows>(connection_, buffer, columns));
    }
    // The remaining rows; createHostDatabase adds the keys and indexes.
    void finish() override {
        for (auto& [_, buffer] : buffers_) send(connection_, buffer);
    }

  private:
    db::postgres::Connection& connection_;
    std::map<std::string, CopyBuffer> buffers_;
};

}  // namespace

void loadDemoDatabase(db::postgres::Connection& connection, const DemoOptions& options) {
    if (options.caixas < 0 || !(options.stockFraction >= 0 && options.stockFraction <= 1))
        throw db::Error(20904, "número de caixas ou fração em estoque inválidos");
    createHostDatabase(connection, options.overwrite, [&] {
        CopySink sink(connection);
        generateDemoData(sink, options);
    });
}

}  // namespace hostdb::postgres
