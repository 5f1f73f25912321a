// The read-only grid model of the lookup dialogs (DESIGN section 2, lookup/): the rows of a
// statement of any size, of which only a window around the view is kept (lookup/row_window.h).
// The first rows show at once; the rest are counted in the background, in short slices from the
// event loop (the one connection is the host's session, which the library shares and never
// duplicates, so the count runs on it, between the user's events), and the grid grows to the
// count. A row the grid asks for that is not in memory shows blank until it is brought in, right
// after, from the event loop. Titles are the query's column names, in bold; numbers align right.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <optional>

#include "lookup/row_window.h"

class QWidget;

namespace lookup {

class LookupGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using Row = RowWindow::Row;

    // The query outlives the model and is opened and closed only through it.
    explicit LookupGridModel(session::Query& query, QObject* parent = nullptr,
                             int windowRows = RowWindow::kRows);

    // Runs the query's statement and reads its first rows. On failure the model is left empty,
    // the query closed, and the error goes on to the caller.
    void open();
    // Closes the query and empties the model.
    void close();
    session::Query& query() const { return window_.query(); }
    QString columnName(int column) const { return window_.columnName(column); }

    // The number of rows once they are counted.
    std::optional<int> count() const { return window_.count(); }
    // Counts the rows left now, under the busy dialog over `window` when it takes long.
    void countToEnd(QWidget* window);
    // Whether the row is in memory (shown), and how many rows are.
    bool inMemory(int row) const { return window_.row(row) != nullptr; }
    int rowsInMemory() const { return window_.rowsInMemory(); }

    // The row, brought into memory first when it is not there; null past the rows.
    const Row* rowAt(int row);
    // A column of that row: null as an invalid variant, numbers as double.
    QVariant value(int row, int column);
    // The column as the grid shows it.
    QString text(int row, int column);
    // Every row in the statement's order (the statement runs again; the grid is left blank).
    void forEachRow(const std::function<void(const Row&)>& take);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // At the end of the rows counted so far, the grid reads on.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  protected:
    // A row's cell for the roles the grid shows; `row` is in memory.
    virtual QVariant cell(const Row& row, int rowIndex, int column, int role) const;
    // Tells the views that the rows in memory changed, in `columns` (all when empty).
    void rowsInMemoryChanged(std::optional<int> column = std::nullopt);

  private:
    // Runs a step of the window; a failure empties the model and goes on.
    void guardedStep(const std::function<void()>& step);
    void bringPending();
    void countSlice();
    // The rows the views know follow the rows known.
    void syncRowCount();

    RowWindow window_;
    int reported_ = 0;  // rows the views were told of
    mutable std::optional<int> pending_;
    mutable int lastAsked_ = 0;
    mutable bool downward_ = true;
    mutable QTimer bringTimer_;
    QTimer countTimer_;
    bool busy_ = false;  // a statement of the window is running (events are handled meanwhile)
};

}  // namespace lookup
