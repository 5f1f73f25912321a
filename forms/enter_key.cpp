// Enter-key navigation of the family's windows (DESIGN section 5).
#include "forms/enter_key.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace forms {

bool enterMovesFocus(QWidget* focused) {
    if (qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)) return false;
    auto* grid = qobject_cast<QAbstractItemView*>(focused);
    if (!grid) return true;
    const QModelIndex current = grid->currentIndex();
    const int columns = grid->model() ? grid->model()->columnCount(current.parent()) : 0;
    if (columns > 0) {
        // Without a current cell, row and column are -1, so next becomes 0 and the row is raised
        // to 0: the first cell. With six columns, column 5 goes to (5 + 1) % 6 = 0 on the same
        // row.
        const int next = (current.column() + 1) % columns;
        grid->setCurrentIndex(
            grid->model()->index(std::max(current.row(), 0), next, current.parent()));
    }
    return false;
}

}  // namespace forms
