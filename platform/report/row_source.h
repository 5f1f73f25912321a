// The data pipeline a report reads (DESIGN section 6, generation): rows of named columns walked
// forwards. An adapter over the library's query contract implements it; TableRowSource holds rows
// in memory for tests, benchmarks and small listings. Column names match without regard to case;
// a column the source does not have prints empty.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

// The position of `name` in `columns`, ignoring case; -1 when it is not there.
int columnIndex(const QStringList& columns, const QString& name);

class RowSource {
  public:
    virtual ~RowSource() = default;

    // The column names, in the order value() indexes them.
    virtual QStringList columns() const = 0;
    // Goes back to before the first row; the next call of next() reads the first row.
    virtual void restart() = 0;
    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    // The value of a column of the current row; a null QVariant for SQL NULL.
    virtual QVariant value(int column) const = 0;

    // The position of a column in columns(), ignoring case; -1 when there is no such column.
    int indexOf(const QString& name) const;
};

// Rows held in memory.
class TableRowSource final : public RowSource {
  public:
    explicit TableRowSource(QStringList columns, std::vector<std::vector<QVariant>> rows = {});

    void addRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }
    std::size_t rowCount() const { return rows_.size(); }

    QStringList columns() const override { return columns_; }
    void restart() override { current_ = -1; }
    bool next() override;
    QVariant value(int column) const override;

  private:
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    std::ptrdiff_t current_ = -1;
};

}  // namespace report
