// Writes the workbook model as an xlsx file (DESIGN section 2, platform/xlsx).
#include "platform/xlsx/writer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/workbook_stream.h"

namespace xlsx {

namespace {

// The cells of a sheet in the order the stream needs: row after row, a cell set twice in its
// later place so that it wins.
std::vector<std::uint32_t> rowOrder(const Worksheet& sheet) {
    std::vector<std::uint32_t> order(sheet.cells().size());
    std::iota(order.begin(), order.end(), 0u);
    if (!sheet.inRowOrder()) {
        std::stable_sort(order.begin(), order.end(), [&sheet](std::uint32_t a, std::uint32_t b) {
            return sheet.cells()[a].row < sheet.cells()[b].row;
        });
    }
    return order;
}

// The columns holding a date with a time of day.
std::set<int> columnsWithTimes(const Worksheet& sheet) {
    std::set<int> columns;
    for (const Worksheet::Cell& cell : sheet.cells()) {
        if (cell.type == CellType::DateTime && cell.number != std::floor(cell.number))
            columns.insert(cell.column);
    }
    return columns;
}

}  // namespace

void writeSheet(WorkbookStream& out, const Worksheet& sheet) {
    out.addSheet(sheet.name());
    for (const auto& [column, width] : sheet.columns()) out.setColumn(column, width);
    const std::set<int> withTimes = columnsWithTimes(sheet);
    for (const std::uint32_t index : rowOrder(sheet)) {
        const Worksheet::Cell& cell = sheet.cells()[index];
        const int row = static_cast<int>(cell.row);
        switch (cell.type) {
            case CellType::Text:
                out.writeText(row, cell.column, sheet.text(cell));
                break;
            case CellType::Number:
                out.writeNumber(row, cell.column, cell.number, {});
                break;
            case CellType::Integer:
                out.writeNumber(row, cell.column, cell.number, kIntegerFormat);
                break;
            case CellType::DateTime:
                out.writeNumber(row, cell.column, cell.number,
                                withTimes.count(cell.column) ? kDateTimeFormat : kDateFormat);
                break;
        }
    }
}

void writeWorkbook(const Workbook& workbook, const QString& path) {
    WorkbookStream out(path, {});
    for (int i = 0; i < workbook.sheetCount(); ++i) writeSheet(out, workbook.sheet(i));
    out.commit();
}

}  // namespace xlsx
