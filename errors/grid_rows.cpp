// The printed listing's data pipeline over the grid's data set (DESIGN sections 2 and 6).
#include "errors/grid_rows.h"

#include "lookup/query_grid_model.h"

namespace errors {

QStringList GridRows::columns() const {
    QStringList names;
    for (int c = 0; c < grid_.columnCount(); ++c) names << grid_.columnName(c);
    return names;
}

bool GridRows::next() {
    if (row_ + 1 >= grid_.rowCount()) return false;
    ++row_;
    return true;
}

QVariant GridRows::value(int column) const {
    return grid_.value(row_, column);
}

}  // namespace errors
