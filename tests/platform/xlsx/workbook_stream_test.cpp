// The workbook stream (platform/xlsx/workbook_stream.h), read back with openpyxl: the document's
// properties, the frozen and filtered title row, one number format per column, and the rows in
// order that the constant-memory mode needs.
#include "platform/xlsx/workbook_stream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "platform/xlsx/workbook.h"
#include "tests/xlsx_tools.h"

namespace {

using xlsx::WorkbookStream;

class WorkbookStreamTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// What a reader shows of the file besides the cells: its title and author, the title row that
// stays in view with filter buttons over the columns, to the last row; the number format of
// each column, and a cell's own format over its column's.
TEST_F(WorkbookStreamTest, PropertiesTitleRowAndColumnFormats) {
    const QString target = path(QStringLiteral("stream.xlsx"));
    WorkbookStream out(
        target, {QStringLiteral("Relação de Pallets e Produção"), QStringLiteral("OPERADOR")});
    out.addSheet(QStringLiteral("Relatório"));
    out.setColumn(0, 12, xlsx::kDateFormat);
    out.setColumn(2, 14, "#,##0.000");
    out.writeText(0, 0, QStringLiteral("Desossa"));
    out.writeText(0, 1, QStringLiteral("Pallet"));
    out.writeText(0, 2, QStringLiteral("Peso"));
    out.setTitleRow(3);
    for (int row = 1; row <= 3; ++row) {
        out.writeNumber(row, 2, 1234.5 * row);  // columns of a row in any order
        out.writeNumber(row, 0, 45471.58125);   // 28/06/2024 13:57
        out.writeNumber(row, 1, 1000 + row);
    }
    out.writeNumber(4, 0, 45472, xlsx::kDateTimeFormat);
    out.addSheet(QStringLiteral("Vazia"));
    out.commit();

    const auto book = xlsx_tools::readBook(target);
    EXPECT_EQ(book.title, QStringLiteral("Relação de Pallets e Produção"));
    EXPECT_EQ(book.author, "OPERADOR");
    ASSERT_EQ(book.sheets.size(), 2u);
    const auto& sheet = book.sheets[0];
    EXPECT_EQ(sheet.freeze, "A2");
    EXPECT_EQ(sheet.filter, "A1:C5");
    EXPECT_NEAR(sheet.widths[QStringLiteral("C")].toDouble(), 14, 1);
    ASSERT_EQ(sheet.rows.size(), 5u);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const auto& cells = sheet.rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(cells[0].kind, "d");
        EXPECT_EQ(cells[0].value.toString(), "2024-06-28T13:57:00");
        EXPECT_EQ(cells[0].format, "dd\\/mm\\/yyyy");
        EXPECT_EQ(cells[1].kind, "n");
        EXPECT_EQ(cells[1].format, "General");
        EXPECT_DOUBLE_EQ(cells[2].value.toDouble(), 1234.5 * row);
        EXPECT_EQ(cells[2].format, "#,##0.000");
    }
    EXPECT_EQ(sheet.rows[4][0].format, "dd\\/mm\\/yyyy hh:mm");
    EXPECT_EQ(book.sheets[1].name, "Vazia");
    EXPECT_EQ(book.sheets[1].freeze, "");
    EXPECT_EQ(book.sheets[1].filter, "");
}

// A title row over no data rows still filters that row; a workbook without properties has none.
TEST_F(WorkbookStreamTest, TitleRowAlone) {
    const QString target = path(QStringLiteral("alone.xlsx"));
    WorkbookStream out(target, {});
    out.addSheet(QStringLiteral("Relatório"));
    out.writeText(0, 0, QStringLiteral("A"));
    out.writeText(0, 1, QStringLiteral("B"));
    out.setTitleRow(2);
    out.commit();
    const auto book = xlsx_tools::readBook(target);
    EXPECT_EQ(book.title, "");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].filter, "A1:B1");
    EXPECT_EQ(book.sheets[0].freeze, "A2");
}

// What the constant-memory mode cannot take is refused with the reason, and nothing is left at
// the path: an earlier row after a later one, a cell outside a sheet, a cell before any sheet,
// a write after the end.
TEST_F(WorkbookStreamTest, RefusesWhatCannotStream) {
    struct Case {
        const char* what;
        std::function<void(WorkbookStream&)> write;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"an earlier row",
         [](WorkbookStream& out) {
             out.addSheet(QStringLiteral("S"));
             out.writeNumber(2, 0, 1);
             out.writeNumber(1, 0, 1);
         },
         "row 1 was written after row 2"},
        {"a row beyond the sheet",
         [](WorkbookStream& out) {
             out.addSheet(QStringLiteral("S"));
             out.writeText(xlsx::kMaxRows, 0, QStringLiteral("x"));
         },
         "lies outside a sheet"},
        {"a column beyond the sheet",
         [](WorkbookStream& out) {
             out.addSheet(QStringLiteral("S"));
             out.setColumn(xlsx::kMaxColumns, 10);
         },
         "lies outside a sheet"},
        {"no sheet yet", [](WorkbookStream& out) { out.writeNumber(0, 0, 1); },
         "before any worksheet"},
        {"a duplicate sheet name",
         [](WorkbookStream& out) {
             out.addSheet(QStringLiteral("Dados"));
             out.addSheet(QStringLiteral("dados"));
         },
         "cannot name a worksheet"},
        {"after the end",
         [this](WorkbookStream& out) {
             out.addSheet(QStringLiteral("S"));
             out.commit();
             QFile::remove(path(QStringLiteral("refused.xlsx")));
             out.writeNumber(0, 0, 1);
         },
         "already finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = path(QStringLiteral("refused.xlsx"));
        try {
            WorkbookStream out(target, {});
            c.write(out);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("cannot write " + target.toStdString()), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_FALSE(QFile::exists(target));
    }
}

}  // namespace
