// Writes the workbook model as an xlsx file (DESIGN section 2, platform/xlsx).
#include "platform/xlsx/writer.h"

#include <xlsxwriter.h>

#include <locale.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "platform/io/output_file.h"
#include "platform/xlsx/workbook.h"

namespace xlsx {

namespace {

[[noreturn]] void fail(const QString& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + reason);
}

// The workbook is assembled in the temporary folder (TMPDIR): a file system there without room
// is told as that folder being full, not as libxlsxwriter's zip error.
std::string closingFailure(lxw_error error, int systemError) {
    if (systemError != ENOSPC && systemError != EDQUOT) return lxw_strerror(error);
    return "the temporary folder " + QDir::tempPath().toStdString() + " is full (" +
           std::strerror(systemError) + ")";
}

// libxlsxwriter prints numbers with printf, which follows the thread's locale: under a locale
// whose decimal separator is a comma it would write "1,5" into the file. The C locale holds
// for the time of one write.
class CNumericLocale {
  public:
    CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumericLocale() {
        if (!c_) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

  private:
    locale_t c_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// Closes (and so frees) a workbook that a failure left open; the file it made is in the
// temporary folder and goes with it.
struct OpenBook {
    lxw_workbook* book;
    ~OpenBook() {
        if (book) workbook_close(book);
    }
};

// The cells of a sheet in the order the constant-memory mode needs: row after row, a cell set
// twice in its later place so that it wins.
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

struct Formats {
    lxw_format* date;
    lxw_format* dateTime;
    lxw_format* integer;
};

lxw_error writeCell(lxw_worksheet* out, const Worksheet& sheet, const Worksheet::Cell& cell,
                    const Formats& formats) {
    switch (cell.type) {
        case CellType::Text: {
            const std::string text(sheet.text(cell));
            return worksheet_write_string(out, cell.row, cell.column, text.c_str(), nullptr);
        }
        case CellType::Number:
            return worksheet_write_number(out, cell.row, cell.column, cell.number, nullptr);
        case CellType::Integer:
            return worksheet_write_number(out, cell.row, cell.column, cell.number, formats.integer);
        case CellType::DateTime: {
            const bool wholeDay = cell.number == std::floor(cell.number);
            return worksheet_write_number(out, cell.row, cell.column, cell.number,
                                          wholeDay ? formats.date : formats.dateTime);
        }
    }
    return LXW_NO_ERROR;
}

void writeSheet(lxw_workbook* book, const Worksheet& sheet, const Formats& formats,
                const QString& path) {
    const QByteArray name = sheet.name().toUtf8();
    if (workbook_validate_sheet_name(book, name.constData()) != LXW_NO_ERROR) {
        fail(path, "\"" + name.toStdString() + "\" cannot name a worksheet");
    }
    lxw_worksheet* out = workbook_add_worksheet(book, name.constData());
    if (!out) fail(path, "cannot add the worksheet \"" + name.toStdString() + "\"");
    for (const auto& [column, width] : sheet.columns()) {
        worksheet_set_column(out, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             width, nullptr);
    }
    for (const std::uint32_t index : rowOrder(sheet)) {
        const lxw_error error = writeCell(out, sheet, sheet.cells()[index], formats);
        if (error != LXW_NO_ERROR) fail(path, lxw_strerror(error));
    }
}

// Copies the finished file through io::OutputFile.
void copyTo(const QString& from, const QString& path) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) fail(path, source.errorString().toStdString());
    io::OutputFile target(path);
    target.open();
    char buffer[1 << 16];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) fail(path, source.errorString().toStdString());
        if (read == 0) break;
        if (target.write(buffer, read) != read) break;  // commit() reports the reason
    }
    target.commit();
}

}  // namespace

void writeWorkbook(const Workbook& workbook, const QString& path) {
    QTemporaryDir folder;
    if (!folder.isValid()) fail(path, "no temporary folder: " + folder.errorString().toStdString());
    const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("workbook.xlsx")));
    QByteArray temporary = QFile::encodeName(folder.path());
    {
        const CNumericLocale numbers;
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = temporary.data();
        OpenBook open{workbook_new_opt(file.constData(), &options)};
        if (!open.book) fail(path, "cannot start the workbook");
        const Formats formats{workbook_add_format(open.book), workbook_add_format(open.book),
                              workbook_add_format(open.book)};
        format_set_num_format(formats.date, "dd\\/mm\\/yyyy");
        format_set_num_format(formats.dateTime, "dd\\/mm\\/yyyy hh:mm:ss");
        format_set_num_format(formats.integer, "0");
        for (int i = 0; i < workbook.sheetCount(); ++i) {
            writeSheet(open.book, workbook.sheet(i), formats, path);
        }
        errno = 0;
        const lxw_error closed = workbook_close(std::exchange(open.book, nullptr));
        if (closed != LXW_NO_ERROR) fail(path, closingFailure(closed, errno));
    }
    copyTo(QFile::decodeName(file), path);
}

}  // namespace xlsx
