// The read-only grid model of the lookup dialogs (DESIGN section 2, lookup/).
#include "lookup/query_grid_model.h"

#include "lookup/grid_cells.h"
#include "session/query.h"

namespace lookup {
// The query is only held by reference here and not opened, so the model has no rows and no columns
// until open() runs.
QueryGridModel::QueryGridModel(session::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {}

void QueryGridModel::open() {
    // The whole load sits inside one model reset, so attached views drop their old indexes and ask
    // for the new shape once. Both ways out must call endResetModel(), the failing one before it
    // rethrows, or the views would stay in the middle of a reset.
    beginResetModel();
    columns_.clear();
    rows_.clear();
    try {
        query_.open();
        // Columns come before rows: readBatch() loops up to columnCount(), so with columns_ still
        // empty each row would be stored without cells.
        readColumns();
        rows_ = readBatch();
    } catch (...) {
        query_.close();
        columns_.clear();
        rows_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void QueryGridModel::close() {
    beginResetModel();
    query_.close();
    columns_.clear();
    rows_.clear();
    endResetModel();
}

QVariant QueryGridModel::value(int row, int column) const {
    // Only fetched rows count here. A row the query still holds reads as an invalid variant, just
    // as a null does.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[row].values[column];
}

QString QueryGridModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[row].texts[column];
}

void QueryGridModel::setNumber(int row, int column, double number) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    // Text and value are kept side by side and must change together: data() displays the text but
    // takes the alignment from the value. The new text goes through session::Field, as in
    // readBatch(), so it is formatted like the numbers that were read.
    rows_[row].values[column] = number;
    rows_[row].texts[column] = session::Field(db::Value(number)).asText();
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

// Goes batch by batch, so views hear of each insertion: 450 rows arrive as 200, 200 and 50. It
// ends because every fetch moves the cursor on until eof.
void QueryGridModel::fetchAll() {
    while (canFetchMore({})) fetchMore({});
}

QString QueryGridModel::columnName(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    return columns_[column];
}

int QueryGridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The index is not checked against the row range, so it must be a current one of this model.
    const Row& row = rows_[index.row()];
    if (role == Qt::DisplayRole) return row.texts[index.column()];
    if (role != Qt::TextAlignmentRole) return {};
    return cellAlignment(row.values[index.column()]);
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return columnName(section);
    if (role != Qt::FontRole) return {};
    return boldTitleFont();
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const {
    // The cursor stands on the first row not yet read, so not being at eof means at least one more
    // row can be fetched. A closed query has nothing to offer.
    return !parent.isValid() && query_.active() && !query_.eof();
}

void QueryGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // The rows are read before the insertion is announced, because beginInsertRows() needs the
    // exact range: with 200 rows held and 50 read, it is 200 to 249. A read that throws also does
    // so before any insertion has begun.
    std::vector<Row> batch = readBatch();
    if (batch.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    std::move(batch.begin(), batch.end(), std::back_inserter(rows_));
    endInsertRows();
}

void QueryGridModel::readColumns() {
    for (int i = 0; i < query_.fieldCount(); ++i) columns_.push_back(query_.fieldName(i));
}

std::vector<QueryGridModel::Row> QueryGridModel::readBatch() {
    std::vector<Row> batch;
    while (!query_.eof() && batch.size() < kBatchRows) {
        Row row;
        for (int i = 0; i < columnCount(); ++i) {
            // Fields belong to the row under the cursor, so both forms are copied out before
            // next() moves on.
            const session::Field field = query_.field(i);
            row.texts.push_back(field.asText());
            row.values.push_back(field.asVariant());
        }
        batch.push_back(std::move(row));
        query_.next();
    }
    return batch;
}

}  // namespace lookup
