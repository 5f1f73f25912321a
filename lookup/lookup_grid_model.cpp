// The read-only grid model of the lookup dialogs (DESIGN section 2, lookup/).
#include "lookup/lookup_grid_model.h"

#include <QApplication>
#include <QElapsedTimer>

#include "lookup/grid_cells.h"
#include "lookup/statement_texts.h"
#include "platform/ui/handlers.h"
#include "session/statement_progress.h"

namespace lookup {
namespace {

// A slice of the count in the background: short enough that the grid answers the user meanwhile.
constexpr int kCountSliceMs = 15;
constexpr int kCountSliceRows = 256;  // rows between two looks at the clock

}  // namespace

// Both timers have interval 0, so their work runs from the event loop between user events.
// bringTimer_ fires once per start, so the many data() calls of one paint lead to one
// bringPending(). countTimer_ repeats, one countSlice() per shot, until it is stopped.
LookupGridModel::LookupGridModel(session::Query& query, QObject* parent, int windowRows)
    : QAbstractTableModel(parent), window_(query, windowRows) {
    bringTimer_.setSingleShot(true);
    bringTimer_.setInterval(0);
    connect(&bringTimer_, &QTimer::timeout, this, [this] { bringPending(); });
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, [this] { countSlice(); });
}

void LookupGridModel::open() {
    beginResetModel();
    // The count and the row asked for belong to the former result. A bringTimer_ shot still due
    // finds pending_ empty and does nothing.
    countTimer_.stop();
    pending_.reset();
    busy_ = true;
    try {
        window_.open();
    } catch (...) {
        busy_ = false;
        reported_ = 0;
        // The reset has begun, so it must end on this path too, with reported_ at 0, before the
        // error goes on; otherwise the views would stay in the middle of a reset.
        endResetModel();
        throw;
    }
    busy_ = false;
    reported_ = window_.knownRows();
    endResetModel();
    // When the first read already gave the count, there is nothing left for the background.
    if (!count()) countTimer_.start();
}

void LookupGridModel::close() {
    beginResetModel();
    countTimer_.stop();
    // Neither timer may reach the window once its query is closed.
    bringTimer_.stop();
    pending_.reset();
    window_.close();
    reported_ = 0;
    endResetModel();
}

void LookupGridModel::countToEnd(QWidget* window) {
    if (count() || !query().active()) return;
    // The whole count is made here in one step, so the slices have no more to do.
    countTimer_.stop();
    guardedStep([&] { session::runWithProgress(window, [this] { window_.countToEnd(); }); });
    syncRowCount();
    rowsInMemoryChanged();
}

// May run the statement and handle events under the progress dialog. Unlike guardedStep(), a
// failure here closes the model and then goes on to the caller instead of being shown.
const LookupGridModel::Row* LookupGridModel::rowAt(int row) {
    if (row < 0 || row >= rowCount()) return nullptr;
    if (const Row* kept = window_.row(row)) return kept;
    busy_ = true;
    try {
        // The second argument tells whether the row lies at or after the start of the view block:
        // with viewFirst() at 300, row 500 gives true and row 100 gives false.
        session::runWithProgress(QApplication::activeWindow(),
                                 [&] { window_.bringIn(row, row >= window_.viewFirst()); });
    } catch (...) {
        busy_ = false;
        close();
        throw;
    }
    busy_ = false;
    // The row count comes first, because rowsInMemoryChanged() cuts its ranges to reported_.
    syncRowCount();
    rowsInMemoryChanged();
    return window_.row(row);
}

QVariant LookupGridModel::value(int row, int column) {
    const Row* r = rowAt(row);
    if (!r || column < 0 || column >= columnCount()) return {};
    return (*r)[column].asVariant();
}

QString LookupGridModel::text(int row, int column) {
    const Row* r = rowAt(row);
    if (!r || column < 0 || column >= columnCount()) return {};
    return (*r)[column].asText();
}

void LookupGridModel::forEachRow(const std::function<void(const Row&)>& take) {
    if (!query().active()) return;
    countTimer_.stop();
    // While busy_ is set, fetchMore() and countSlice() return at once and bringPending() puts
    // itself off, so events handled during the run start no second step through them.
    busy_ = true;
    try {
        session::runWithProgress(QApplication::activeWindow(), [&] { window_.forEachRow(take); });
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    syncRowCount();
}

// Gives the rows the views were told of, not window_.knownRows(), which can run ahead of them
// until syncRowCount() announces the difference.
int LookupGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : reported_;
}

int LookupGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : window_.columnCount();
}

// Never runs the statement itself: a missing row is only noted in pending_ and shows blank, since
// a paint must not wait for the database.
QVariant LookupGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= reported_) return {};
    if (const Row* row = window_.row(index.row()))
        return cell(*row, index.row(), index.column(), role);
    if (role == Qt::DisplayRole || role == Qt::CheckStateRole) {
        // Only the last row asked for is kept: if rows 400 to 420 are asked for in turn, 420
        // remains.
        pending_ = index.row();
        if (!bringTimer_.isActive()) bringTimer_.start();
    }
    return {};
}

QVariant LookupGridModel::cell(const Row& row, int, int column, int role) const {
    if (role == Qt::DisplayRole) return cellText(row[column].asText());
    if (role == Qt::TextAlignmentRole) return cellAlignment(row[column].asVariant());
    return {};
}

QVariant LookupGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return columnTitle(columnName(section));
    if (role == Qt::FontRole) return boldTitleFont();
    return {};
}

bool LookupGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && query().active() && !count();
}

void LookupGridModel::fetchMore(const QModelIndex& parent) {
    // A view can ask for more while a progress dialog handles events; busy_ keeps that from
    // entering the window a second time.
    if (busy_ || !canFetchMore(parent)) return;
    guardedStep([this] { window_.countOn(RowWindow::kRows); });
    syncRowCount();
}

void LookupGridModel::rowsInMemoryChanged(std::optional<int> column) {
    if (reported_ == 0 || columnCount() == 0) return;
    const int left = column.value_or(0);
    const int right = column.value_or(columnCount() - 1);
    const std::pair<int, int> blocks[] = {{window_.viewFirst(), window_.viewLast()},
                                          {window_.trailFirst(), window_.trailLast()}};
    for (const auto& [first, last] : blocks) {
        // A block may reach past the rows announced: with last at 299 and reported_ at 250, bottom
        // is 249. A block that starts after bottom sends no signal.
        const int bottom = std::min(last, reported_ - 1);
        if (first <= bottom) emit dataChanged(index(first, left), index(bottom, right));
    }
}

// Exceptions end here because the steps run from timer slots and view calls, and Qt does not
// support exceptions leaving those. busy_ is cleared and the model emptied before the message is
// shown, so events handled meanwhile find a closed model.
void LookupGridModel::guardedStep(const std::function<void()>& step) {
    busy_ = true;
    try {
        step();
    } catch (...) {
        busy_ = false;
        close();
        ui::handleException(this, std::current_exception());
        return;
    }
    busy_ = false;
}

void LookupGridModel::bringPending() {
    if (busy_) {
        bringTimer_.start();  // once the statement running meanwhile is done
        return;
    }
    if (!pending_) return;
    const int row = *pending_;
    // Cleared before the step, so that a row asked for while the step handles events is kept for
    // the next shot.
    pending_.reset();
    // Since the request, the row may have been removed, or brought in by rowAt().
    if (row >= rowCount() || inMemory(row)) return;
    guardedStep([&] {
        session::runWithProgress(QApplication::activeWindow(),
                                 [&] { window_.bringIn(row, row >= window_.viewFirst()); });
    });
    syncRowCount();
    rowsInMemoryChanged();
}

void LookupGridModel::countSlice() {
    // The timer keeps running, so the count resumes by itself once the other step is done.
    if (busy_) return;
    if (!count()) {
        guardedStep([this] {
            QElapsedTimer slice;
            slice.start();
            // The clock is read only after a batch, so each slice counts at least one. With
            // batches of 5 ms, the third ends at 15 ms and stops the loop.
            while (!window_.countOn(kCountSliceRows) && slice.elapsed() < kCountSliceMs) {
            }
        });
    }
    syncRowCount();
    // Also stops when a failed slice has closed the query.
    if (count() || !query().active()) countTimer_.stop();
}

void LookupGridModel::syncRowCount() {
    // With the query closed and no count there are no rows to show, whatever the window last knew.
    const int known = query().active() || count() ? window_.knownRows() : 0;
    if (known > reported_) {
        // The range is inclusive and announced before reported_ changes, as Qt requires: going
        // from 200 to 456 rows inserts 200 to 455, and falling from 200 to 150 removes 150 to 199.
        beginInsertRows({}, reported_, known - 1);
        reported_ = known;
        endInsertRows();
    } else if (known < reported_) {
        beginRemoveRows({}, known, reported_ - 1);
        reported_ = known;
        endRemoveRows();
    }
}

}  // namespace lookup
