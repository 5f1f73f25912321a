// The rows of a lookup's statement that are kept in memory (DESIGN section 2, lookup/): a window
// of them around where the grid looks, and the last rows the cursor passed, whatever the size of
// the result. The statement is read forwards only, through the query contract: a row ahead of the
// cursor is reached by stepping on, a row behind what is kept by running the statement again and
// stepping to it, so the rows keep the statement's own order. Stepping to the end counts the rows.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "session/query.h"

namespace lookup {

class RowWindow {
  public:
    using Row = std::vector<session::Field>;

    // Rows kept around the view, and as many behind the cursor.
    static constexpr int kRows = 2048;
    // Rows read when the statement opens: more than a screen shows.
    static constexpr int kFirstRows = 256;

    // The query outlives the window and is opened and closed only through it.
    explicit RowWindow(session::Query& query, int capacity = kRows);

    // Runs the statement and reads its first rows. Throws what the statement meets, leaving the
    // window empty and the query closed.
    void open();
    void close();
    session::Query& query() const { return query_; }

    int columnCount() const { return static_cast<int>(columns_.size()); }
    QString columnName(int column) const;

    // The number of rows, once the cursor has reached the end.
    std::optional<int> count() const { return count_; }
    // The count once known, until then the rows the cursor has passed.
    int knownRows() const { return count_ ? *count_ : seen_; }

    // A row in memory, or null.
    const Row* row(int index) const;
    int rowsInMemory() const;
    // The first and the last row of the window around the view (none: first > last).
    int viewFirst() const { return view_.first; }
    int viewLast() const { return view_.first + static_cast<int>(view_.rows.size()) - 1; }
    // The same of the rows just behind the cursor.
    int trailFirst() const { return trail_.first; }
    int trailLast() const { return trail_.first + static_cast<int>(trail_.rows.size()) - 1; }

    // Brings the rows around `index` into memory, more of them after it when the grid moves
    // down, more before it when it moves up. Throws what the statement meets.
    void bringIn(int index, bool downward);
    // Steps the cursor at most `steps` rows on; true once the rows are counted.
    bool countOn(int steps);
    void countToEnd();

    // Runs the statement again and hands over every row in its order; the window is emptied
    // but for the count.
    void forEachRow(const std::function<void(const Row&)>& take);

  private:
    struct Block {
        int first = 0;
        std::deque<Row> rows;
        bool contains(int index) const {
            return index >= first && index < first + static_cast<int>(rows.size());
        }
    };

    void rerun();
    // Reads the current row into the trail and moves on; the trail keeps capacity_ rows.
    void step();
    // Moves on without keeping the row.
    void skip();
    void atEnd();

    session::Query& query_;
    int capacity_;
    std::vector<QString> columns_;
    Block view_;
    Block trail_;       // the rows just before the cursor
    int position_ = 0;  // the row the cursor stands on
    int seen_ = 0;
    std::optional<int> count_;
};

}  // namespace lookup
