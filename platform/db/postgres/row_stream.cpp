// Streams of rows through server cursors, and the commit of a stream's transaction when another
// statement comes. Part of platform/db/postgres (DESIGN section 3).
#include "platform/db/postgres/row_stream.h"

#include <libpq-fe.h>

#include <algorithm>
#include <utility>

namespace db::postgres {
namespace {

// The first batch is small, so that the first rows (a lookup's first screen, a report's first
// page) come as soon as the server has them; later ones grow to a size whose round trips cost
// little and whose rows take a megabyte or two.
constexpr int kFirstBatch = 64;
constexpr int kLargestBatch = 4096;

bool inTransaction(pg_conn* conn) {
    return PQtransactionStatus(conn) != PQTRANS_IDLE;
}

}  // namespace

void Connection::abandonStream(const Error& reason) {
    if (RowStream* stream = std::exchange(streaming_, nullptr)) stream->settled(reason);
}

void Connection::settle(const std::function<bool()>& progress) {
    RowStream* stream = std::exchange(streaming_, nullptr);
    if (!stream) return;
    try {
        run("COMMIT", {}, progress);
        stream->settled(std::nullopt);
    } catch (const Error& e) {
        stream->settled(e);
        // The user's stop was for the statement that came: it does not run either.
        if (e.code() == 1013) throw;
    }
}

RowStream::RowStream(Connection& connection, std::string_view sql, const std::vector<Value>& params,
                     const std::function<bool()>& progress)
    : connection_(connection),
      reconnects_(connection.reconnects_),
      progress_(progress),
      batchRows_(kFirstBatch) {
    connection_.settle(progress_);
    const bool own = !inTransaction(connection_.conn_);
    if (own) connection_.run("BEGIN", {}, nullptr);
    name_ = "pallet_rows_" + std::to_string(++connection_.cursors_);
    try {
        connection_.run("DECLARE " + name_ + " NO SCROLL CURSOR WITH HOLD FOR " + std::string(sql),
                        params, progress_);
    } catch (const Error&) {
        // The statement's error is the one to report, whatever the rollback meets.
        if (own) connection_.rollBackQuietly();
        throw;
    }
    open_ = true;
    if (own) connection_.streaming_ = this;
    fetch();
}

RowStream::~RowStream() {
    end(false);
}

void RowStream::fetch() {
    if (reconnects_ != connection_.reconnects_) {
        // The cursor went with the connection it was declared on: nothing is sent to the new
        // one, where it would fail a transaction of its own.
        settled(connection_.reopened());
        reported_ = true;
        throw *failure_;
    }
    try {
        batch_.emplace(connection_.run(
            "FETCH FORWARD " + std::to_string(batchRows_) + " FROM " + name_, {}, progress_));
    } catch (const Error& e) {
        batch_.reset();
        end(true);
        failure_ = e;
        reported_ = true;
        throw;
    }
    row_ = -1;
    if (batch_->rows() < batchRows_) end(false);
    batchRows_ = std::min(batchRows_ * 2, kLargestBatch);
}

bool RowStream::next() {
    if (batch_ && row_ + 1 < batch_->rows()) {
        ++row_;
        return true;
    }
    batch_.reset();
    if (failure_ && !std::exchange(reported_, true)) throw *failure_;
    if (failure_)
        throw Error(1002,
                    "fetch out of sequence: the rows ended with " + std::string(failure_->what()));
    if (ended_) return false;
    fetch();
    return next();
}

Value RowStream::value(int column) const {
    if (!batch_ || row_ < 0 || column < 0 || column >= batch_->columns()) return Value();
    return batch_->value(row_, column);
}

void RowStream::settled(const std::optional<Error>& error) {
    if (!error) return;
    // The transaction, and the cursor with it, are gone, and the rows not yet fetched with them;
    // those of the batch in hand are good, and the error comes after them.
    open_ = false;
    ended_ = true;
    failure_ = error;
}

void RowStream::end(bool failed) noexcept {
    ended_ = true;
    if (reconnects_ != connection_.reconnects_) open_ = false;  // gone with its connection
    if (!open_) return;
    open_ = false;
    const bool own = connection_.streaming_ == this;
    if (own) connection_.streaming_ = nullptr;
    const std::string close = "CLOSE " + name_;
    try {
        if (own)  // one round trip, in the simple protocol that takes two statements
            connection_.runScript(failed ? "ROLLBACK" : close + "; COMMIT");
        else if (!failed || !inTransaction(connection_.conn_))
            connection_.run(close, {}, nullptr);
    } catch (const Error&) {
        // The connection is gone, or the caller's transaction failed: the server has ended the
        // cursor itself. A transaction of the stream's own is not left behind.
        if (own) connection_.rollBackQuietly();
    }
}

}  // namespace db::postgres
