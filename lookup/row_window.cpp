// The rows of a lookup's statement that are kept in memory (DESIGN section 2, lookup/).
#include "lookup/row_window.h"

#include <algorithm>

namespace lookup {

RowWindow::RowWindow(session::Query& query, int capacity)
    : query_(query), capacity_(std::max(capacity, 1)) {}

void RowWindow::open() {
    close();
    try {
        query_.open();
        for (int i = 0; i < query_.fieldCount(); ++i) columns_.push_back(query_.fieldName(i));
        if (query_.eof()) atEnd();
        while (position_ < std::min(capacity_, kFirstRows) && !count_) step();
    } catch (...) {
        close();
        throw;
    }
    view_ = std::move(trail_);
    trail_ = {position_, {}};
}

void RowWindow::close() {
    query_.close();
    columns_.clear();
    view_ = {};
    trail_ = {};
    position_ = 0;
    seen_ = 0;
    count_.reset();
}

QString RowWindow::columnName(int column) const {
    return column >= 0 && column < columnCount() ? columns_[column] : QString();
}

const RowWindow::Row* RowWindow::row(int index) const {
    for (const Block* block : {&view_, &trail_}) {
        if (block->contains(index)) return &block->rows[index - block->first];
    }
    return nullptr;
}

int RowWindow::rowsInMemory() const {
    return static_cast<int>(view_.rows.size() + trail_.rows.size());
}

// The window starts a quarter of its rows before `index` when the grid moves down, three
// quarters when it moves up, so that the next rows the grid asks for are most often in it.
void RowWindow::bringIn(int index, bool downward) {
    if (index < 0 || (count_ && index >= *count_) || row(index)) {
        if (trail_.contains(index) && !view_.contains(index)) {
            view_ = std::move(trail_);
            trail_ = {position_, {}};
        }
        return;
    }
    const int first = std::max(0, index - (downward ? capacity_ / 4 : capacity_ * 3 / 4));
    const int end = first + capacity_;
    if (first < trail_.first) rerun();
    while (position_ < first && query_.active() && !query_.eof()) skip();
    trail_ = {position_, {}};
    while (position_ < end && query_.active() && !query_.eof()) step();
    view_ = std::move(trail_);
    trail_ = {position_, {}};
}

bool RowWindow::countOn(int steps) {
    for (int i = 0; i < steps && !count_; ++i) step();
    return count_.has_value();
}

void RowWindow::countToEnd() {
    while (!count_) step();
}

void RowWindow::forEachRow(const std::function<void(const Row&)>& take) {
    rerun();
    view_ = {};
    Row row(columns_.size(), session::Field(db::Value()));
    while (!query_.eof()) {
        for (int i = 0; i < columnCount(); ++i) row[i] = query_.field(i);
        take(row);
        skip();
    }
    trail_ = {position_, {}};
}

// The statement again from its first row; what was kept behind the cursor goes. The count stays
// until the cursor meets the end again.
void RowWindow::rerun() {
    query_.open();
    position_ = 0;
    trail_ = {};
    if (query_.eof()) atEnd();
}

void RowWindow::step() {
    if (query_.eof()) return atEnd();
    Row row;
    row.reserve(columns_.size());
    for (int i = 0; i < columnCount(); ++i) row.push_back(query_.field(i));
    trail_.rows.push_back(std::move(row));
    if (static_cast<int>(trail_.rows.size()) > capacity_) {
        trail_.rows.pop_front();
        ++trail_.first;
    }
    skip();
}

void RowWindow::skip() {
    if (query_.eof()) return atEnd();
    query_.next();
    ++position_;
    seen_ = std::max(seen_, position_);
    if (query_.eof()) atEnd();
}

void RowWindow::atEnd() {
    count_ = position_;
    seen_ = position_;
}

}  // namespace lookup
