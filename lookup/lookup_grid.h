// The lookups' grid (DESIGN sections 2 and 5, lookup/): a read-only table over a
// LookupGridModel. Ctrl+End counts the rows that are left first, so one press reaches the last
// row of the result; the widths of the columns follow the rows in view as they change (never
// narrower than their titles, nor than a least width a dialog sets), except a column the user
// has resized by hand, until the statement runs again.
#pragma once

#include <QTableView>
#include <QTimer>
#include <map>
#include <set>

namespace lookup {

class LookupGrid : public QTableView {
    Q_OBJECT

  public:
    explicit LookupGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The least widths of some columns (column, width); the others have none.
    void setMinimumColumnWidths(std::map<int, int> widths);
    // Fits the columns to the rows in view now (it also happens by itself as they change).
    void fitColumns();

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitLater();
    int contentWidth(int column, int top, int bottom) const;

    QTimer fit_;
    std::map<int, int> minimumWidths_;
    std::set<int> resizedByUser_;
    bool dragging_ = false;  // the user holds a title's edge
    bool fitting_ = false;
};

}  // namespace lookup
