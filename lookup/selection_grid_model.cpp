// The grid model of the multi-selection lookup (DESIGN section 2, lookup/).
#include "lookup/selection_grid_model.h"

#include <QColor>

namespace lookup {

// Adds check marks and row colours to the rows that QueryGridModel buffers. Marks are kept as the
// number 1 or 0 in the selection column, so ticking a box passes from setData through mark to
// setNumber, which also tells the views. Setting the active column sends no such signal; data
// reads it at the next paint.
void SelectionGridModel::setActiveColumn(int column, bool marksInactive) {
    activeColumn_ = column;
    marksInactive_ = marksInactive;
}

bool SelectionGridModel::isMarked(int row) const {
    // With no selection column, value gives an invalid variant, which converts to 0: not marked.
    return value(row, selectionColumn_).toDouble() == 1;
}

void SelectionGridModel::mark(int row, bool marked) {
    setNumber(row, selectionColumn_, marked ? 1 : 0);
}

// A row is inactive unless its flag reads 1, as the grid shows it; a row of no flag column is
// never inactive.
bool SelectionGridModel::isInactive(int row) const {
    return activeColumn_ >= 0 && text(row, activeColumn_) != u"1";
}

QVariant SelectionGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.column() == selectionColumn_) {
        if (role == Qt::CheckStateRole) return isMarked(index.row()) ? Qt::Checked : Qt::Unchecked;
        // The column shows its box alone, without the number behind it.
        if (role == Qt::DisplayRole) return {};
    }
    if (role == Qt::ForegroundRole)
        return QColor(marksInactive_ && isInactive(index.row()) ? Qt::red : Qt::black);
    return QueryGridModel::data(index, role);
}

QVariant SelectionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == selectionColumn_ && role == Qt::DisplayRole)
        return QString();
    return QueryGridModel::headerData(section, orientation, role);
}

bool SelectionGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != selectionColumn_ || role != Qt::CheckStateRole)
        return false;
    mark(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags SelectionGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QueryGridModel::flags(index);
    // Without this flag Qt draws the box but does not let the user tick it.
    if (index.isValid() && index.column() == selectionColumn_) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace lookup
