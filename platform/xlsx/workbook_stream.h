// A workbook written as it is made (DESIGN section 2, platform/xlsx): worksheets one after
// another, each row after row, through libxlsxwriter's constant-memory mode. Nothing of a row is
// kept once the next row begins, texts are written in their cells (no table of shared strings)
// and each number format is one format object however many cells use it, so memory stays flat
// however many rows. The file is assembled in a private temporary folder and then written
// through io::OutputFile, so a regular file appears complete or not at all and a device or pipe
// is written straight into.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

namespace xlsx {

// Number formats of the exports. The slashes are literal: a bare "/" in a spreadsheet format is
// the reader's own date separator, and LibreOffice even reorders such a format to its locale's.
inline constexpr std::string_view kDateFormat = "dd\\/mm\\/yyyy";
inline constexpr std::string_view kDateTimeFormat = "dd\\/mm\\/yyyy hh:mm";
inline constexpr std::string_view kIntegerFormat = "0";

// What a reader's "Properties" of the file show.
struct DocumentProperties {
    QString title;
    QString author;
};

class WorkbookStream {
  public:
    // Starts the workbook that commit() puts at `path`. Throws std::runtime_error
    // "cannot write PATH: REASON", as every member does; a failure leaves `path` as it was.
    WorkbookStream(const QString& path, const DocumentProperties& properties);
    // Without commit() the workbook is dropped and `path` is left as it was.
    ~WorkbookStream();
    WorkbookStream(const WorkbookStream&) = delete;
    WorkbookStream& operator=(const WorkbookStream&) = delete;

    // Ends the sheet before, if any, and begins the next one.
    void addSheet(const QString& name);
    // The width of a column of the current sheet, in characters of the default font, and the
    // number format of the numbers written to it without one of their own (general when empty).
    // May be called at any time before the sheet ends.
    void setColumn(int column, double width, std::string_view numberFormat = {});
    // Row 0 stays in view as the rows scroll and carries the filter buttons of the columns
    // 0 to `columns` - 1, over every row the sheet ends with.
    void setTitleRow(int columns);

    // Cells of the current sheet, rows from 0 in increasing order (a row may be skipped, and the
    // cells of one row come in any order). An earlier row, or a cell outside an xlsx sheet, is
    // refused. An empty text writes no cell; a line break in a text (CR LF, CR or LF) is kept as
    // a line feed.
    void writeText(int row, int column, std::string_view utf8);
    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value);
    void writeNumber(int row, int column, double value, std::string_view numberFormat);

    // Finishes the file and puts it at the path.
    void commit();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace xlsx
