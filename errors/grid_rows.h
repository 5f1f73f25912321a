// The printed listing's data pipeline over the grid's data set (DESIGN sections 2 and 6,
// errors/): the rows the grid model has read, every column of the query, walked forwards by the
// report engine. The grid model reads all its rows before the listing prints.
#pragma once

#include "platform/report/row_source.h"

namespace lookup {
class QueryGridModel;
}

namespace errors {

class GridRows final : public report::RowSource {
  public:
    explicit GridRows(const lookup::QueryGridModel& grid) : grid_(grid) {}

    QStringList columns() const override;
    void restart() override { row_ = -1; }
    bool next() override;
    QVariant value(int column) const override;

  private:
    const lookup::QueryGridModel& grid_;
    int row_ = -1;
};

}  // namespace errors
