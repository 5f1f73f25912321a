// The workbook model of the exports (DESIGN section 2, platform/xlsx): worksheets that accumulate,
// are cleared and named; cells set by column and row (both from 0) as text, floating-point
// number, integer or date and time; column entries with their widths; a file name; saving as an
// xlsx file (writer.h). It is the spreadsheet component of the report form base: its sheets
// and their names stay between exports. Cells are kept compactly, about 16 bytes each plus their
// text, but kept all the same: the rows of an export go straight into a workbook stream
// (workbook_stream.h) instead, so they never gather in memory.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace xlsx {

enum class CellType : std::uint8_t {
    Text,      // UTF-8 text
    Number,    // a floating-point number
    Integer,   // a whole number, written as a number without decimals
    DateTime,  // days since 30/12/1899, the time of day as the fraction; shown with a date format
};

// The width of a column without an entry of its own, in characters of the default font.
inline constexpr double kDefaultColumnWidth = 8.43;
// The limits of an xlsx sheet.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr int kMaxTextLength = 32767;

class Worksheet {
  public:
    struct Cell {
        std::uint32_t row;
        std::uint16_t column;
        CellType type;
        union {
            double number;  // Number, Integer, DateTime
            struct {
                std::uint32_t offset;  // in the sheet's text store
                std::uint32_t length;
            } text;
        };
    };

    explicit Worksheet(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    // Removes every cell and column entry; the name stays.
    void clear();

    // Each throws std::out_of_range naming the cell when it lies outside an xlsx sheet, and
    // std::length_error when a text is longer than a cell holds. A cell set twice keeps the last
    // value. An empty text leaves the cell empty.
    void setText(int column, int row, const QString& text);
    void setNumber(int column, int row, double value);
    void setInteger(int column, int row, std::int64_t value);
    void setDateTime(int column, int row, double days);

    // Makes sure the column has an entry (with the default width unless it had one).
    void ensureColumn(int column);
    double columnWidth(int column) const;
    void setColumnWidth(int column, double width);
    const std::map<int, double>& columns() const { return columns_; }

    const std::vector<Cell>& cells() const { return cells_; }
    std::string_view text(const Cell& cell) const {
        return std::string_view(texts_).substr(cell.text.offset, cell.text.length);
    }
    // Whether the cells were set row after row (columns in any order within a row).
    bool inRowOrder() const { return inRowOrder_; }

  private:
    Cell& add(int column, int row, CellType type);

    QString name_;
    std::vector<Cell> cells_;
    std::string texts_;
    std::map<int, double> columns_;
    bool inRowOrder_ = true;
};

class Workbook {
  public:
    // A new workbook holds one empty worksheet, "Sheet1".
    Workbook();

    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    // The worksheet at `index` (from 0); throws std::out_of_range.
    Worksheet& sheet(int index);
    const Worksheet& sheet(int index) const;
    // Appends an empty worksheet named "SheetN", N being the first number no sheet uses.
    Worksheet& addSheet();

    const QString& fileName() const { return fileName_; }
    void setFileName(QString fileName) { fileName_ = std::move(fileName); }

    // Writes the workbook as an xlsx file at exactly `path` (writer.h).
    void save(const QString& path) const;

  private:
    std::deque<Worksheet> sheets_;  // stable addresses as sheets are added
    QString fileName_;
};

}  // namespace xlsx
