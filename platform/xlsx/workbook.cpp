// The workbook model of the exports (DESIGN section 2, platform/xlsx).
#include "platform/xlsx/workbook.h"

#include <stdexcept>

#include "platform/xlsx/writer.h"

namespace xlsx {

namespace {

// Builds a workbook in memory as sheets of typed cells and hands it to writeWorkbook on save. The
// cell setters go through add(), which checks the zero-based position and appends in call order,
// so setting a position twice stores two cells. A sheet's texts share one UTF-8 buffer, where each
// text cell keeps its offset and length, and column widths are held apart from the cells.
void checkCell(int column, int row) {
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) {
        throw std::out_of_range("cell (column " + std::to_string(column) + ", row " +
                                std::to_string(row) + ") lies outside a sheet of " +
                                std::to_string(kMaxColumns) + " columns and " +
                                std::to_string(kMaxRows) + " rows");
    }
}

}  // namespace

void Worksheet::clear() {
    cells_.clear();
    cells_.shrink_to_fit();
    texts_.clear();
    texts_.shrink_to_fit();
    columns_.clear();
    inRowOrder_ = true;
}

Worksheet::Cell& Worksheet::add(int column, int row, CellType type) {
    checkCell(column, row);
    // Rows 0, 2, 1 clear the flag at the third cell, and it stays false until clear(). Only rows
    // are compared, so columns may come in any order within a row.
    if (!cells_.empty() && cells_.back().row > static_cast<std::uint32_t>(row)) inRowOrder_ = false;
    Cell& cell = cells_.emplace_back();
    cell.row = static_cast<std::uint32_t>(row);
    cell.column = static_cast<std::uint16_t>(column);
    cell.type = type;
    return cell;
}

void Worksheet::setText(int column, int row, const QString& text) {
    // Checked here as well as in add(), so a bad position throws even when the text is empty and
    // no cell would be stored.
    checkCell(column, row);
    if (text.isEmpty()) return;
    // The limit counts UTF-16 units, while the stored length counts UTF-8 bytes: "é" is 1 here and
    // 2 in the buffer.
    if (text.size() > kMaxTextLength) {
        throw std::length_error("the text of cell (column " + std::to_string(column) + ", row " +
                                std::to_string(row) + ") has " + std::to_string(text.size()) +
                                " characters; a cell holds at most " +
                                std::to_string(kMaxTextLength));
    }
    const QByteArray utf8 = text.toUtf8();
    Cell& cell = add(column, row, CellType::Text);
    // The offset is the buffer's size before the append: "ab" then "é" get offsets 0 and 2, both
    // with length 2.
    cell.text.offset = static_cast<std::uint32_t>(texts_.size());
    cell.text.length = static_cast<std::uint32_t>(utf8.size());
    texts_.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void Worksheet::setNumber(int column, int row, double value) {
    add(column, row, CellType::Number).number = value;
}

void Worksheet::setInteger(int column, int row, std::int64_t value) {
    // A double holds whole numbers exactly up to 2^53 in magnitude.
    add(column, row, CellType::Integer).number = static_cast<double>(value);
}

void Worksheet::setDateTime(int column, int row, double days) {
    add(column, row, CellType::DateTime).number = days;
}

void Worksheet::ensureColumn(int column) {
    checkCell(column, 0);
    // Leaves a width that is already set unchanged; only a new column gets the default.
    columns_.try_emplace(column, kDefaultColumnWidth);
}

double Worksheet::columnWidth(int column) const {
    const auto found = columns_.find(column);
    return found == columns_.end() ? kDefaultColumnWidth : found->second;
}

void Worksheet::setColumnWidth(int column, double width) {
    checkCell(column, 0);
    columns_[column] = width;
}

Workbook::Workbook() {
    sheets_.emplace_back(QStringLiteral("Sheet1"));
}

Worksheet& Workbook::sheet(int index) {
    if (index < 0 || index >= sheetCount()) {
        // The message counts from one: index 3 is reported as worksheet 4.
        throw std::out_of_range("the workbook has no worksheet " + std::to_string(index + 1));
    }
    return sheets_[static_cast<std::size_t>(index)];
}

const Worksheet& Workbook::sheet(int index) const {
    return const_cast<Workbook*>(this)->sheet(index);
}

Worksheet& Workbook::addSheet() {
    const auto used = [this](const QString& name) {
        for (const Worksheet& s : sheets_) {
            if (s.name().compare(name, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    // Takes the lowest free number: with "Sheet1" and "Sheet3" present the new sheet is "Sheet2".
    // Case is ignored, so "sheet2" would also block that name.
    int number = 1;
    while (used(QStringLiteral("Sheet%1").arg(number))) ++number;
    return sheets_.emplace_back(QStringLiteral("Sheet%1").arg(number));
}

void Workbook::save(const QString& path) const {
    writeWorkbook(*this, path);
}

}  // namespace xlsx
