// The columns a data grid shows of its data set (DESIGN section 2, errors/): some of the query's
// fields, by name, each under its own caption, centred. The other fields stay in the data set,
// for the printed listing, but the grid does not show them.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

namespace errors {

struct GridField {
    QString field;    // the query's column name
    QString caption;  // the title over the grid column
};

class GridFields : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    // The fields shown, in the order of the query's columns.
    explicit GridFields(std::vector<GridField> fields, QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

  private:
    // The field shown under a source column; nullptr when it is not shown.
    const GridField* shown(int sourceColumn) const;
    // The source column of a shown one (also when there are no rows to map); -1 past the last.
    int sourceColumn(int section) const;

    std::vector<GridField> fields_;
};

}  // namespace errors
