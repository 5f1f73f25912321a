// The data pipeline a report reads (DESIGN section 6, generation).
#include "platform/report/row_source.h"

namespace report {

// Walks rows in memory with a cursor that starts at -1, before the first row, and ends at the row
// count, past the last. Of columns whose names differ only in case, the first is found.
int columnIndex(const QStringList& columns, const QString& name) {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int RowSource::indexOf(const QString& name) const {
    return columnIndex(columns(), name);
}

TableRowSource::TableRowSource(QStringList columns, std::vector<std::vector<QVariant>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

bool TableRowSource::next() {
    if (current_ + 1 >= static_cast<std::ptrdiff_t>(rows_.size())) {
        // Parks the cursor past the end, so value() then gives null instead of repeating the last
        // row.
        current_ = static_cast<std::ptrdiff_t>(rows_.size());
        return false;
    }
    ++current_;
    return true;
}

QVariant TableRowSource::value(int column) const {
    if (current_ < 0 || current_ >= static_cast<std::ptrdiff_t>(rows_.size())) return {};
    const std::vector<QVariant>& row = rows_[static_cast<std::size_t>(current_)];
    // Covers rows shorter than the column list and the -1 of an unknown column.
    if (column < 0 || column >= static_cast<int>(row.size())) return {};
    return row[static_cast<std::size_t>(column)];
}

}  // namespace report
