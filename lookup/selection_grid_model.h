// The grid model of the multi-selection lookup (DESIGN section 2, lookup/): the rows of a
// QueryGridModel, with the SEL column shown as a check box that the user ticks (the mark lives in
// the model only, never in the database), and rows whose active flag is not 1 in red while the
// situation strip is shown.
#pragma once

#include "lookup/query_grid_model.h"

namespace lookup {

class SelectionGridModel : public QueryGridModel {
    Q_OBJECT

  public:
    using QueryGridModel::QueryGridModel;

    // The SEL column, or -1 when the rows carry no marks.
    void setSelectionColumn(int column) { selectionColumn_ = column; }
    int selectionColumn() const { return selectionColumn_; }
    // The active-flag column (-1: none), and whether inactive rows are told apart.
    void setActiveColumn(int column, bool marksInactive);
    int activeColumn() const { return activeColumn_; }

    // A row counts as marked when its SEL is 1.
    bool isMarked(int row) const;
    // Sets SEL of a fetched row to 1 or 0.
    void mark(int row, bool marked);

    QVariant data(const QModelIndex& index, int role) const override;
    // The check box's title is blank.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool isInactive(int row) const;

    int selectionColumn_ = -1;
    int activeColumn_ = -1;
    bool marksInactive_ = false;
};

}  // namespace lookup
