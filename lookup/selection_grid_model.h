// The grid model of the multi-selection lookup (DESIGN section 2, lookup/): the rows of a
// LookupGridModel, with the SEL column shown as a check box that the user ticks (the marks live
// in the model only, never in the database, and reach rows that are not in memory:
// lookup/marks.h), and rows whose active flag is not 1 in red while the situation strip is shown.
#pragma once

#include <QStringList>

#include "lookup/lookup_grid_model.h"
#include "lookup/marks.h"

namespace lookup {

class SelectionGridModel : public LookupGridModel {
    Q_OBJECT

  public:
    // The marks start again from the statement's SEL whenever it runs again (a search).
    explicit SelectionGridModel(session::Query& query, QObject* parent = nullptr,
                                int windowRows = RowWindow::kRows);

    // The SEL column, or -1 when the rows carry no marks. Setting it clears the marks.
    void setSelectionColumn(int column);
    int selectionColumn() const { return selectionColumn_; }
    // The active-flag column (-1: none), and whether inactive rows are told apart.
    void setActiveColumn(int column, bool marksInactive);
    int activeColumn() const { return activeColumn_; }

    // A row counts as marked when its SEL is 1.
    bool isMarked(int row);
    // Sets SEL of a row to 1 or 0.
    void mark(int row, bool marked);
    void markAll();
    void unmarkAll();
    void invertMarks();

    // Every column of the row as text (SEL as marked); a row past the end reads as nulls.
    QStringList rowTexts(int row);
    // Column `column` of every marked row, as text, in the statement's order.
    QStringList markedTexts(int column);

    // The check box's title is blank.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  protected:
    QVariant cell(const Row& row, int rowIndex, int column, int role) const override;

  private:
    // The texts of the row's columns but SEL, which tell it from the others.
    QString keyOf(const Row& row) const;
    // The key when some row was ticked one by one; none is needed otherwise.
    QString tickedKey(const Row& row) const;
    QVariant selOf(const Row& row) const;
    bool isInactive(const Row& row) const;
    void marksChanged();

    Marks marks_;
    int selectionColumn_ = -1;
    int activeColumn_ = -1;
    bool marksInactive_ = false;
};

}  // namespace lookup
