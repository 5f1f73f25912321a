// The read-only grid model of the listings that read their rows whole (DESIGN section 2, lookup/;
// the lookup dialogs keep a window of rows instead, lookup_grid_model.h): the rows of an open
// session::Query, fetched a batch at a time as the grid scrolls, so a large result opens without
// reading every row. Titles are the query's column names, in bold; numbers align right. A row's
// number may be changed in the model (a mark), never in the database.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

namespace session {
class Query;
}

namespace lookup {

class QueryGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Rows read from the query per fetch.
    static constexpr int kBatchRows = 200;

    // The query outlives the model and is opened and closed only through it.
    explicit QueryGridModel(session::Query& query, QObject* parent = nullptr);

    // Opens the query on its statement and reads the first batch. On failure the model is left
    // empty, the query closed, and the error goes on to the caller.
    void open();
    // Closes the query and empties the model.
    void close();
    // The query whose rows the model shows.
    session::Query& query() const { return query_; }

    // The value of a fetched row's column: null as an invalid variant, numbers as double.
    QVariant value(int row, int column) const;
    // The row's column as the grid shows it.
    QString text(int row, int column) const;
    // Changes a fetched row's number in the model only; the database is never written.
    void setNumber(int row, int column, double number);
    // Reads every row that is left.
    void fetchAll();
    QString columnName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    struct Row {
        std::vector<QString> texts;  // as the grid shows them
        std::vector<QVariant> values;
    };

    void readColumns();
    std::vector<Row> readBatch();

    session::Query& query_;
    std::vector<QString> columns_;
    std::vector<Row> rows_;
};

}  // namespace lookup
