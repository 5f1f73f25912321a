// The rows of a query read from the server in batches as they are asked for, so that the client
// holds one batch whatever the size of the result. Part of platform/db/postgres (DESIGN
// section 3).
//
// A stream is a server cursor (DECLARE ... NO SCROLL CURSOR WITH HOLD, then FETCH FORWARD n),
// planned as the whole statement would be (cursor_tuple_fraction 1), so its plan, its errors and
// its cancellation are those of the statement run at once; an error the server meets at a later
// row comes with the batch that holds it, as SQLite's come with the row. Outside a transaction
// the stream begins one for its cursor and commits it when its rows are read or it is closed.
// Any other statement on the connection meanwhile (the report's logo, a lookup's own query, a new
// stream) first commits that transaction: the server then keeps the rows not yet read as the
// cursor's result (WITH HOLD), on its side, and the other statement runs on its own, committed as
// every statement is. A failure of that commit (an error at a later row, found as the server
// keeps the rest) is the stream's, reported at its next row. Inside a transaction of the caller
// the cursor is the caller's: kept by its commit, ended by its rollback (ORA-01001 afterwards).
//
// While rows remain unread in the stream's own transaction, that transaction holds its snapshot
// and its tables' share locks, as a statement still running would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/export.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/value.h"

namespace db::postgres {

class PALLETDB_EXPORT RowStream {
  public:
    // Declares the cursor and reads the first batch; throws db::Error as exec would. `progress`
    // (which may be empty) is called while the server works on each batch, as exec calls it,
    // and must outlive the stream.
    RowStream(Connection& connection, std::string_view sql, const std::vector<Value>& params,
              const std::function<bool()>& progress);
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // Moves to the next row, reading the next batch when this one is done; false at the end.
    // Throws db::Error for a failure the server meets there; the stream then has ended.
    bool next();
    // Column `column` of the current row (null before the first row and after the last).
    Value value(int column) const;

  private:
    friend class Connection;
    void fetch();
    // The transaction begun for this stream was committed (`error`: it failed) by another
    // statement.
    void settled(const std::optional<Error>& error);
    // Ends the cursor, committing the stream's own transaction; `failed`: after an error, rolled
    // back instead. Never throws.
    void end(bool failed) noexcept;

    Connection& connection_;
    long long reconnects_;  // the connection's when the cursor was declared
    const std::function<bool()>& progress_;
    std::string name_;
    std::optional<Result> batch_;
    int row_ = -1;
    int batchRows_;
    bool open_ = false;             // the cursor exists on the server
    bool ended_ = false;            // no row left to read
    std::optional<Error> failure_;  // what ended the rows early
    bool reported_ = false;         // failure_ was thrown to the caller
};

}  // namespace db::postgres
