// A workbook written as it is made (DESIGN section 2, platform/xlsx).
#include "platform/xlsx/workbook_stream.h"

#include <xlsxwriter.h>

#include <locale.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/io/output_file.h"
#include "platform/io/temporary_folder.h"
#include "platform/xlsx/workbook.h"

namespace xlsx {

namespace {

[[noreturn]] void fail(const QString& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + reason);
}

// The workbook is assembled in the temporary folder (TMPDIR): a file system there without room
// is told as that folder being full, not as libxlsxwriter's zip error.
std::string closingFailure(lxw_error error, int systemError, const std::string& folder) {
    if (systemError != ENOSPC && systemError != EDQUOT) return lxw_strerror(error);
    return "the temporary folder " + folder + " is full (" + std::strerror(systemError) + ")";
}

// libxlsxwriter prints numbers with printf, which follows the thread's locale: under a locale
// whose decimal separator is a comma it would write "1,5" into the file. Rows go out to the file
// as the next row begins, and widths when it closes, so every call into the library runs under
// the C locale, and nothing else does.
class CNumbers {
  public:
    explicit CNumbers(locale_t c) : c_(c) {
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumbers() {
        if (c_) uselocale(previous_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

  private:
    locale_t c_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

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

struct WorkbookStream::State {
    QString path;
    std::optional<io::TemporaryFolder> folder;  // removed on a terminating signal too
    std::string file;
    std::string workFiles;  // the folder again, as the mutable text libxlsxwriter's options take
    QByteArray title;
    QByteArray author;
    locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    lxw_workbook* book = nullptr;
    std::map<std::string, lxw_format*, std::less<>> formats;

    // The current sheet.
    lxw_worksheet* sheet = nullptr;
    std::vector<lxw_format*> columnFormats;  // by column; null: general
    int titleColumns = 0;
    int lastRow = -1;

    ~State() {
        if (book) {
            const CNumbers numbers(cLocale);
            workbook_close(book);  // frees it; its file goes with the folder
        }
        if (cLocale) freelocale(cLocale);
    }

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR) fail(path, lxw_strerror(error));
    }

    lxw_workbook& open() const {
        if (!book) fail(path, "the workbook is already finished");
        return *book;
    }

    lxw_worksheet& current() const {
        open();
        if (!sheet) fail(path, "a cell was written before any worksheet was added");
        return *sheet;
    }

    lxw_format* format(std::string_view numberFormat) {
        if (numberFormat.empty()) return nullptr;
        const auto found = formats.find(numberFormat);
        if (found != formats.end()) return found->second;
        lxw_format* made = workbook_add_format(book);
        if (!made) fail(path, "cannot add a cell format");
        format_set_num_format(made, std::string(numberFormat).c_str());
        formats.emplace(std::string(numberFormat), made);
        return made;
    }

    void checkInside(int row, int column) const {
        current();
        if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) {
            fail(path, "cell (column " + std::to_string(column) + ", row " + std::to_string(row) +
                           ") lies outside a sheet of " + std::to_string(kMaxColumns) +
                           " columns and " + std::to_string(kMaxRows) + " rows");
        }
    }

    // The cell's place: inside the sheet, and not in a row before one already written.
    void place(int row, int column) {
        checkInside(row, column);
        if (row < lastRow) {
            fail(path, "row " + std::to_string(row) + " was written after row " +
                           std::to_string(lastRow) + "; rows go out in order");
        }
        lastRow = row;
    }

    void endSheet() {
        if (!sheet || titleColumns == 0) return;
        check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(std::max(lastRow, 0)),
                                   static_cast<lxw_col_t>(titleColumns - 1)));
    }
};

WorkbookStream::WorkbookStream(const QString& path, const DocumentProperties& properties)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    try {
        s.workFiles = s.folder.emplace().path();
        s.file = s.workFiles + "/workbook.xlsx";
    } catch (const std::runtime_error& e) {
        fail(path, e.what());
    }
    const CNumbers numbers(s.cLocale);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = s.workFiles.data();
    s.book = workbook_new_opt(s.file.c_str(), &options);
    if (!s.book) fail(path, "cannot start the workbook");
    s.title = properties.title.toUtf8();
    s.author = properties.author.toUtf8();
    lxw_doc_properties document{};
    document.title = s.title.isEmpty() ? nullptr : s.title.data();
    document.author = s.author.isEmpty() ? nullptr : s.author.data();
    s.check(workbook_set_properties(s.book, &document));
}

WorkbookStream::~WorkbookStream() = default;

void WorkbookStream::addSheet(const QString& name) {
    State& s = *state_;
    const CNumbers numbers(s.cLocale);
    s.open();
    s.endSheet();
    const QByteArray utf8 = name.toUtf8();
    const lxw_error refused = workbook_validate_sheet_name(s.book, utf8.constData());
    if (refused != LXW_NO_ERROR) {
        fail(s.path,
             "\"" + utf8.toStdString() + "\" cannot name a worksheet: " + lxw_strerror(refused));
    }
    s.sheet = workbook_add_worksheet(s.book, utf8.constData());
    if (!s.sheet) fail(s.path, "cannot add the worksheet \"" + utf8.toStdString() + "\"");
    s.columnFormats.clear();
    s.titleColumns = 0;
    s.lastRow = -1;
}

void WorkbookStream::setColumn(int column, double width, std::string_view numberFormat) {
    State& s = *state_;
    const CNumbers numbers(s.cLocale);
    s.checkInside(0, column);
    lxw_format* format = s.format(numberFormat);
    const auto at = static_cast<std::size_t>(column);
    if (s.columnFormats.size() <= at) s.columnFormats.resize(at + 1, nullptr);
    s.columnFormats[at] = format;
    s.check(worksheet_set_column(s.sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), width, format));
}

void WorkbookStream::setTitleRow(int columns) {
    State& s = *state_;
    const CNumbers numbers(s.cLocale);
    worksheet_freeze_panes(&s.current(), 1, 0);
    s.titleColumns = std::clamp(columns, 0, kMaxColumns);
}

void WorkbookStream::writeText(int row, int column, std::string_view utf8) {
    if (utf8.empty()) return;
    State& s = *state_;
    const CNumbers numbers(s.cLocale);
    s.place(row, column);
    std::string text(utf8);
    // A line break goes in as a bare line feed, the one every reader takes: the file would
    // carry a carriage return as "_x000D_", which some readers show as it stands.
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) {
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            text.erase(at, 1);
        } else {
            text[at] = '\n';
        }
    }
    s.check(worksheet_write_string(s.sheet, static_cast<lxw_row_t>(row),
                                   static_cast<lxw_col_t>(column), text.c_str(), nullptr));
}

void WorkbookStream::writeText(int row, int column, const QString& text) {
    writeText(row, column, std::string_view(text.toUtf8()));
}

void WorkbookStream::writeNumber(int row, int column, double value) {
    State& s = *state_;
    const auto at = static_cast<std::size_t>(column);
    lxw_format* format = column >= 0 && at < s.columnFormats.size() ? s.columnFormats[at] : nullptr;
    const CNumbers numbers(s.cLocale);
    s.place(row, column);
    s.check(worksheet_write_number(s.sheet, static_cast<lxw_row_t>(row),
                                   static_cast<lxw_col_t>(column), value, format));
}

void WorkbookStream::writeNumber(int row, int column, double value, std::string_view numberFormat) {
    State& s = *state_;
    const CNumbers numbers(s.cLocale);
    s.place(row, column);
    s.check(worksheet_write_number(s.sheet, static_cast<lxw_row_t>(row),
                                   static_cast<lxw_col_t>(column), value, s.format(numberFormat)));
}

void WorkbookStream::commit() {
    State& s = *state_;
    {
        const CNumbers numbers(s.cLocale);
        s.open();
        s.endSheet();
        s.sheet = nullptr;
        errno = 0;
        const lxw_error closed = workbook_close(std::exchange(s.book, nullptr));
        if (closed != LXW_NO_ERROR) fail(s.path, closingFailure(closed, errno, s.folder->parent()));
    }
    copyTo(QFile::decodeName(s.file.c_str()), s.path);
}

}  // namespace xlsx
