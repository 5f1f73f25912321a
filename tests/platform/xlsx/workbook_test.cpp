// The workbook model and its writer (platform/xlsx), read back with openpyxl and LibreOffice.
#include "platform/xlsx/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "tests/xlsx_tools.h"

namespace {

using xlsx::Workbook;

// Fills workbooks in memory, saves them to a temporary folder and reads the files back through
// xlsx_tools, so the model and the written file are checked together. The cell setters take the
// column first and the row second, while the sheets read back are indexed by row and then by
// column. Further tests cover the refusals: cells out of range, and saves that fail with a reason.
// For the latter, the byte reader here compares a file before and after; it gives an empty array
// when the file cannot be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder, removed with the fixture, so file names need to differ
// only within a test.
class WorkbookTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// One cell of each type, and the texts an XML file must escape, come back as the same values
// with their number formats: numbers as numbers, dates as dates.
TEST_F(WorkbookTest, TypedCellsReadBackAsTheirTypes) {
    Workbook book;
    auto& sheet = book.sheet(0);
    sheet.setText(0, 0, QStringLiteral("Câmara <1> & \"2\""));
    sheet.setNumber(1, 0, -1234.5678);
    // Too large for 32 bits, so a narrowing anywhere on the way would change it. The format "0"
    // checked below shows all its digits.
    sheet.setInteger(2, 0, 1234567890123);
    sheet.setDateTime(3, 0, 45292.0);   // 01/01/2024
    // Dates are day serials: the whole part is the day and the fraction the time, so .75 of 24
    // hours is 18:00.
    sheet.setDateTime(4, 0, 45292.75);  // 01/01/2024 18:00
    sheet.setText(5, 0, QString());     // empty: no cell
    // Zero is a value and must be stored, unlike the empty text before it.
    sheet.setNumber(6, 0, 0.0);
    book.save(path(QStringLiteral("typed.xlsx")));

    const auto sheets = xlsx_tools::read(path(QStringLiteral("typed.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 1u);
    const auto& row = sheets[0].rows[0];
    // Seven entries although one cell was never written: the gap at column 5 reads back with the
    // kind "-".
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0].kind, "s");
    EXPECT_EQ(row[0].value.toString(), QStringLiteral("Câmara <1> & \"2\""));
    EXPECT_EQ(row[1].kind, "n");
    EXPECT_DOUBLE_EQ(row[1].value.toDouble(), -1234.5678);
    EXPECT_EQ(row[2].kind, "n");
    EXPECT_EQ(row[2].value.toInteger(), 1234567890123);
    EXPECT_EQ(row[2].format, "0");
    EXPECT_EQ(row[3].kind, "d");
    EXPECT_EQ(row[3].value.toString(), "2024-01-01T00:00:00");
    // The backslashes in the format make the slashes literal, so they are not replaced by the
    // reader's own date separator.
    EXPECT_EQ(row[3].format, "dd\\/mm\\/yyyy");
    EXPECT_EQ(row[4].kind, "d");
    EXPECT_EQ(row[4].value.toString(), "2024-01-01T18:00:00");
    EXPECT_EQ(row[4].format, "dd\\/mm\\/yyyy hh:mm");
    EXPECT_EQ(row[5].kind, "-");
    EXPECT_EQ(row[6].kind, "n");
}

// A column shows one date format, whichever row its dates are in: the day alone when every
// date of it falls on midnight, the day and the time when one does not.
TEST_F(WorkbookTest, OneDateFormatPerColumn) {
    Workbook book;
    auto& sheet = book.sheet(0);
    // Only the middle date of column 0 has a time, yet the rows before and after it must show one
    // too. The format can therefore be settled only once the column's dates are all known. Column
    // 1 holds midnights alone and keeps the day format.
    sheet.setDateTime(0, 0, 45292.0);  // 01/01/2024
    sheet.setDateTime(0, 1, 45293.5);  // 02/01/2024 12:00
    sheet.setDateTime(0, 2, 45294.0);  // 03/01/2024
    sheet.setDateTime(1, 0, 45292.0);
    sheet.setDateTime(1, 2, 45294.0);
    book.save(path(QStringLiteral("dates.xlsx")));
    const auto sheets = xlsx_tools::read(path(QStringLiteral("dates.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    const auto& rows = sheets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_EQ(row[0].format, "dd\\/mm\\/yyyy hh:mm");
    EXPECT_EQ(rows[1][0].value.toString(), "2024-01-02T12:00:00");
    EXPECT_EQ(rows[0][1].format, "dd\\/mm\\/yyyy");
    EXPECT_EQ(rows[2][1].format, "dd\\/mm\\/yyyy");
}

// Sheets accumulate with names of their own; clearing empties a sheet and keeps its name.
TEST_F(WorkbookTest, SheetsAccumulateAndClear) {
    Workbook book;
    book.sheet(0).setText(0, 0, QStringLiteral("old"));
    // Column 0, row 5: if clear() left it behind, the sheet would read back with more than the one
    // row expected below.
    book.sheet(0).setText(0, 5, QStringLiteral("old"));
    book.addSheet();
    // Renamed at once, so the next sheet comes out as "Sheet3" although it is the fourth.
    book.addSheet().setName(QStringLiteral("Dados"));
    book.addSheet();
    book.sheet(0).clear();
    book.sheet(0).setName(QStringLiteral("Relatório"));
    book.sheet(0).setText(0, 0, QStringLiteral("new"));
    ASSERT_EQ(book.sheetCount(), 4);
    book.save(path(QStringLiteral("sheets.xlsx")));

    const auto sheets = xlsx_tools::read(path(QStringLiteral("sheets.xlsx")));
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[1].name, "Sheet2");
    EXPECT_EQ(sheets[2].name, "Dados");
    EXPECT_EQ(sheets[3].name, "Sheet3");
    ASSERT_EQ(sheets[0].rows.size(), 1u);
    EXPECT_EQ(sheets[0].rows[0][0].value.toString(), "new");
    // A sheet without cells may read back as no rows or as one blank cell; both count as empty.
    // The test for no rows comes first, as the second part reads row 0.
    EXPECT_TRUE(sheets[1].rows.empty() || sheets[1].rows[0][0].kind == "-");
}

// Rows written out of order still all arrive, and a cell set twice keeps its last value.
TEST_F(WorkbookTest, CellsOutOfRowOrderAndOverwritten) {
    Workbook book;
    auto& sheet = book.sheet(0);
    // Column 0 is filled in the row order 2, 0, 1 with the values 3, 1, 2, so reading down gives
    // 1, 2, 3. Cell (1, 0) is set to 10 and then 11, and only 11 may arrive.
    sheet.setNumber(0, 2, 3);
    sheet.setNumber(0, 0, 1);
    sheet.setNumber(0, 1, 2);
    sheet.setNumber(1, 0, 10);
    sheet.setNumber(1, 0, 11);
    book.save(path(QStringLiteral("order.xlsx")));
    const auto sheets = xlsx_tools::read(path(QStringLiteral("order.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    const auto& rows = sheets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0][0].value.toDouble(), 1);
    EXPECT_EQ(rows[0][1].value.toDouble(), 11);
    EXPECT_EQ(rows[1][0].value.toDouble(), 2);
    EXPECT_EQ(rows[2][0].value.toDouble(), 3);
}

TEST_F(WorkbookTest, ColumnEntriesCarryTheirWidths) {
    Workbook book;
    auto& sheet = book.sheet(0);
    // A column without an entry reports the default width, so asking for it needs no ensureColumn
    // first.
    EXPECT_DOUBLE_EQ(sheet.columnWidth(1), xlsx::kDefaultColumnWidth);
    sheet.setColumnWidth(1, 30);
    sheet.ensureColumn(1);  // keeps the width it has
    sheet.ensureColumn(2);
    EXPECT_DOUBLE_EQ(sheet.columnWidth(1), 30);
    EXPECT_DOUBLE_EQ(sheet.columnWidth(2), xlsx::kDefaultColumnWidth);
    sheet.setText(1, 0, QStringLiteral("x"));
    book.save(path(QStringLiteral("widths.xlsx")));
    const auto sheets = xlsx_tools::read(path(QStringLiteral("widths.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    const auto& widths = sheets[0].widths;
    // The file holds the width plus the cell padding of the default font.
    EXPECT_NEAR(widths[QStringLiteral("B")].toDouble(), 30, 1);
}

TEST_F(WorkbookTest, CellsOutsideASheetAreRefused) {
    Workbook book;
    auto& sheet = book.sheet(0);
    EXPECT_THROW(sheet.setNumber(-1, 0, 1), std::out_of_range);
    // The limits are counts, so the limit itself is the first index refused; the last valid column
    // is kMaxColumns - 1.
    EXPECT_THROW(sheet.setNumber(xlsx::kMaxColumns, 0, 1), std::out_of_range);
    EXPECT_THROW(sheet.setText(0, xlsx::kMaxRows, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(sheet.setText(0, 0, QString(xlsx::kMaxTextLength + 1, u'x')), std::length_error);
    // A new workbook has sheet 0 only; asking for another throws and does not create it.
    EXPECT_THROW(book.sheet(1), std::out_of_range);
    // Exactly the longest text allowed. "é" takes two bytes in UTF-8, so a limit counted in bytes
    // would refuse it. The single cell counted next shows that the refused positions added
    // nothing.
    sheet.setText(0, 0, QString(xlsx::kMaxTextLength, u'é'));
    EXPECT_EQ(sheet.cells().size(), 1u);
}

// A failed save says why and leaves the earlier file as it was.
TEST_F(WorkbookTest, FailuresSayWhyAndKeepTheEarlierFile) {
    const QString target = path(QStringLiteral("keep.xlsx"));
    Workbook good;
    good.sheet(0).setText(0, 0, QStringLiteral("good"));
    good.save(target);
    // Taken before the failing saves and compared after the last of them, so damage done by any
    // case shows up at the end.
    const QByteArray before = contents(target);

    struct Case {
        const char* what;
        QString sheetName;
        QString path;
        const char* reason;
    };
    // The first two cases save over the good file itself, with names a worksheet may not have: 32
    // characters is one above Excel's limit of 31. The other two fail in the file system, on
    // opening and on writing, as /dev/full is a Linux device that refuses every write for lack of
    // space.
    const std::vector<Case> cases{
        {"a sheet name with a slash", QStringLiteral("a/b"), target, "cannot name a worksheet"},
        {"a sheet name of 32 characters", QString(32, u'x'), target, "cannot name a worksheet"},
        {"a folder that does not exist", QStringLiteral("ok"),
         path(QStringLiteral("missing/book.xlsx")), "No such file or directory"},
        {"a full device", QStringLiteral("ok"), QStringLiteral("/dev/full"),
         "No space left on device"},
    };
    for (const Case& c : cases) {
        Workbook book;
        book.sheet(0).setName(c.sheetName);
        book.sheet(0).setText(0, 0, QStringLiteral("bad"));
        try {
            book.save(c.path);
            // Reached only when save returns normally; without it, a save that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << c.what << ": saved";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The message must hold both the path and the cause, so either one missing fails the
            // case.
            EXPECT_NE(message.find("cannot write " + c.path.toStdString()), std::string::npos)
                << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
    EXPECT_EQ(contents(target), before);
}

// What a person opening the file sees: LibreOffice's CSV of each sheet.
TEST_F(WorkbookTest, LibreOfficeShowsTheCells) {
    if (!xlsx_tools::haveLibreOffice()) {
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed; "
                        "the workbook is not read back with it";
    }
    Workbook book;
    auto& sheet = book.sheet(0);
    sheet.setName(QStringLiteral("Relatório"));
    sheet.setText(0, 0, QStringLiteral("Pallet"));
    sheet.setText(1, 0, QStringLiteral("Data"));
    sheet.setText(2, 0, QStringLiteral("Peso"));
    sheet.setInteger(0, 1, 17);
    sheet.setDateTime(1, 1, 45292.0);
    sheet.setNumber(2, 1, 12.5);
    book.addSheet();
    book.save(path(QStringLiteral("seen.xlsx")));
    const auto csv = xlsx_tools::libreOfficeCsv(path(QStringLiteral("seen.xlsx")));
    // Asking for an absent name also gives an empty value, so this count makes sure a second sheet
    // was exported before the last check expects an empty one.
    ASSERT_EQ(csv.size(), 2);
    // The CSV holds the text as displayed: the serial 45292 appears as 01/01/2024 through its
    // cell's format.
    EXPECT_EQ(csv.value(QStringLiteral("Relatório")), "Pallet,Data,Peso\n17,01/01/2024,12.5\n");
    EXPECT_EQ(csv.value(QStringLiteral("Sheet2")), "");
}

}  // namespace
