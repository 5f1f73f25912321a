// The lookups' grid (DESIGN sections 2 and 5, lookup/).
#include "lookup/lookup_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "lookup/lookup_grid_model.h"

namespace lookup {

LookupGrid::LookupGrid(QWidget* parent) : QTableView(parent) {
    fit_.setSingleShot(true);
    fit_.setInterval(0);
    connect(&fit_, &QTimer::timeout, this, &LookupGrid::fitColumns);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LookupGrid::fitLater);
    QHeaderView* titles = horizontalHeader();
    titles->viewport()->installEventFilter(this);
    connect(titles, &QHeaderView::sectionResized, this, [this](int column) {
        if (!fitting_ && dragging_) resizedByUser_.insert(column);
    });
}

void LookupGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        resizedByUser_.clear();
        fitLater();
    });
    connect(model, &QAbstractItemModel::dataChanged, this, &LookupGrid::fitLater);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LookupGrid::fitLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LookupGrid::fitLater);
}

void LookupGrid::setMinimumColumnWidths(std::map<int, int> widths) {
    minimumWidths_ = std::move(widths);
    fitLater();
}

void LookupGrid::fitLater() {
    if (!fit_.isActive()) fit_.start();
}

// Only rows that are in memory count: rows still on their way would narrow a column for a
// moment. Titles count whatever the rows; no column grows past the screen.
void LookupGrid::fitColumns() {
    const QAbstractItemModel* rows = model();
    if (!rows) return;
    const int top = std::max(rowAt(0), 0);
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0) bottom = rows->rowCount() - 1;
    QHeaderView* titles = horizontalHeader();
    const int widest = screen() ? screen()->availableGeometry().width() : 1920;
    fitting_ = true;
    for (int column = 0; column < rows->columnCount(); ++column) {
        if (isColumnHidden(column) || resizedByUser_.count(column) ||
            titles->sectionResizeMode(column) != QHeaderView::Interactive)
            continue;
        const int content = contentWidth(column, top, bottom);
        if (content < 0) continue;
        const auto least = minimumWidths_.find(column);
        int width = std::max(content, titles->sectionSizeHint(column));
        if (least != minimumWidths_.end()) width = std::max(width, least->second);
        width = std::min(width, widest);
        if (columnWidth(column) != width) setColumnWidth(column, width);
    }
    fitting_ = false;
}

// The widest cell of the rows from top to bottom, grid line included; -1 when none of them is
// in memory yet (and there are rows).
int LookupGrid::contentWidth(int column, int top, int bottom) const {
    const auto* lookupRows = qobject_cast<const LookupGridModel*>(model());
    int widest = 0;
    bool any = false;
    for (int row = top; row <= bottom; ++row) {
        if (lookupRows && !lookupRows->inMemory(row)) continue;
        any = true;
        widest = std::max(widest, sizeHintForIndex(model()->index(row, column)).width());
    }
    if (!any && bottom >= top) return -1;
    return widest + (showGrid() ? 1 : 0);
}

// Ctrl+End goes to the last row of the whole result: the rows are counted to the end first.
QModelIndex LookupGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier)) {
        if (auto* rows = qobject_cast<LookupGridModel*>(model())) rows->countToEnd(window());
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void LookupGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitLater();
}

bool LookupGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            dragging_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            dragging_ = false;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace lookup
