// Statements of a session on a PostgreSQL server. Part of platform/db/postgres (DESIGN
// section 3).
#include "platform/db/postgres/statements.h"

#include <cmath>

#include "platform/db/oracle_format.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/held_tables.h"
#include "platform/db/postgres/row_stream.h"

namespace db::postgres {
namespace {

// The rows of one statement, streamed from the server as they are read.
class StreamCursor : public Cursor {
  public:
    // The stream's constructor declares the server cursor and reads the first batch, so an error
    // in the statement comes out here, before a caller holds a cursor. The parameters are needed
    // only during this call, but the stream keeps references to the connection and to `progress`,
    // so both must outlive the cursor.
    StreamCursor(Connection& connection, const sql::Compiled& compiled,
                 const std::vector<Value>& params, const std::function<bool()>& progress)
        : stream_(connection, compiled.sql, params, progress), columns_(compiled.columns) {}
    const std::vector<Column>& columns() const override { return columns_; }
    bool next() override { return stream_.next(); }
    Value value(int i) const override {
        // An index outside the compiled column list reads as null, whatever the server's result
        // holds.
        if (i < 0 || i >= static_cast<int>(columns_.size())) return Value();
        return stream_.value(i);
    }

  private:
    RowStream stream_;
    std::vector<Column> columns_;
};

// Tests that the name is present, not what its value is. slotValues dereferences the lookup right
// after, so this must come first.
void requireBound(const std::string& name, const Params& params) {
    if (!params.find(name))
        throw Error(1008, "not all variables bound: parameter :" + name + " has no value");
}

}  // namespace

std::vector<Value> slotValues(const sql::Compiled& compiled, const Params& params,
                              const SessionState& session, const HeldTables* held) {
    // These names are only checked here; this loop adds no value for them.
    for (const auto& name : compiled.nullParams) requireBound(name, params);
    std::vector<Value> values;
    values.reserve(compiled.params.size());
    // One value per slot, in slot order: a name that fills two slots is pushed twice.
    for (const auto& name : compiled.params) {
        if (name == sql::kSysdateSlot) {
            values.emplace_back(session.sysdate());
            continue;
        }
        // Without `held`, such a name falls through and is treated as an ordinary parameter, with
        // ORA-01008 if it is unbound.
        if (held && HeldTables::isSlot(name)) {
            values.push_back(held->slotValue(name));
            continue;
        }
        requireBound(name, params);
        const Value& v = *params.find(name);
        // Only Real values are range-checked; isnan just picks the wording.
        if (v.kind() == Value::Kind::Real && !inNumberRange(v.asReal()))
            throw Error(
                1426, "numeric overflow: parameter :" + name + " is " +
                          (std::isnan(v.asReal()) ? "not a number" : "beyond the range of NUMBER"));
        values.push_back(v);
    }
    return values;
}

std::unique_ptr<Cursor> runQuery(Connection& connection, const sql::Compiled& compiled,
                                 const Params& params, const SessionState& session,
                                 const HeldTables* held) {
    // The slot values are worked out before the cursor is built, so a binding error leaves any
    // stream already open on the connection untouched.
    return std::make_unique<StreamCursor>(connection, compiled,
                                          slotValues(compiled, params, session, held),
                                          session.progressHandler());
}

std::int64_t runDml(Connection& connection, const sql::Compiled& compiled, const Params& params,
                    const SessionState& session) {
    // No held tables are passed, so slotValues takes its default of null.
    return connection
        .exec(compiled.sql, slotValues(compiled, params, session), session.progressHandler())
        .affectedRows();
}

std::vector<Value> firstRow(Connection& connection, const sql::Compiled& compiled,
                            const Params& params, const SessionState& session,
                            const HeldTables* held) {
    auto result = connection.exec(compiled.sql, slotValues(compiled, params, session, held),
                                  session.progressHandler());
    std::vector<Value> row;
    // With no row, each column still gets a null: three columns give three nulls, the same as a
    // row of nulls.
    for (int i = 0; i < result.columns(); ++i)
        row.push_back(result.rows() ? result.value(0, i) : Value());
    return row;
}

}  // namespace db::postgres
