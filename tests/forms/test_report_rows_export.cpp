// The report's rows as a table (forms/report_rows_export.cpp) and the preview's Exportar button
// that writes them: the columns the layout prints with their titles, a workbook read back with
// openpyxl, a CSV file byte for byte, a PDF checked by qpdf and read with pdftotext.
#include "forms/report_rows_export.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/export_format.h"
#include "forms/tf_preview.h"
#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/sample_report.h"
#include "tests/xlsx_tools.h"

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records of a semicolon-separated file as Python's csv module reads it, the fields of each
// joined by "|".
QStringList csvRecords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, sys\n"
                            "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                            "    for record in csv.reader(f, delimiter=';'):\n"
                            "        print('|'.join(record))\n"),
             path});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class ReportRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rows = report::testing::sampleRows({2, 2, 3});
        layout = report::testing::sampleReport(*rows);
        layout->setLocale(QLocale());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    QTemporaryDir dir;
};

// Group-header data titled by the label before them, detail data by the label mostly over them
// (the report's title over a column is no title of it), hidden ones left out.
TEST_F(ReportRowsTest, ColumnsAreThoseTheLayoutPrints) {
    layout->element(QStringLiteral("ppProduto")).setVisible(false);
    QStringList titles;
    QStringList columns;
    for (const forms::ReportColumn& c : forms::reportColumns(*layout)) {
        titles << c.title;
        columns << c.column;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Câmara"), "Pallet", "DATA", "OBS", "Peso"}));
    EXPECT_EQ(columns, (QStringList{"CAMARA", "PALLET", "DATA", "OBS", "PESO"}));
}

TEST_F(ReportRowsTest, WorkbookKeepsTheTypes) {
    const QString target = path(QStringLiteral("linhas.xlsx"));
    forms::writeReportRowsXlsx(*layout, target);
    const auto sheets = xlsx_tools::read(target);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    const auto& r = sheets[0].rows;
    ASSERT_EQ(r.size(), 13u);  // the header and 12 boxes
    QStringList header;
    for (const auto& cell : r[0]) header << cell.value.toString();
    EXPECT_EQ(header,
              (QStringList{QStringLiteral("Câmara"), "Pallet", "DATA", "PRODUTO", "OBS", "Peso"}));
    ASSERT_EQ(r[1].size(), 6u);
    EXPECT_EQ(r[1][0].value.toString(), "Camara A");
    EXPECT_EQ(r[1][1].kind, "n");
    EXPECT_EQ(r[1][1].value.toDouble(), 101);
    EXPECT_EQ(r[1][2].kind, "d");
    EXPECT_EQ(r[1][2].value.toString(), "2024-05-01T08:00:00");
    EXPECT_EQ(r[1][4].kind, "-");  // a null
    EXPECT_EQ(r[1][5].kind, "n");
    EXPECT_DOUBLE_EQ(r[1][5].value.toDouble(), 1.5);
}

// As the report prints them: the element's display format, the regional separators.
TEST_F(ReportRowsTest, CsvHasTheTextsAsPrinted) {
    const QString target = path(QStringLiteral("linhas.csv"));
    forms::writeReportRowsCsv(*layout, target);
    const QByteArray csv = contents(target);
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "C\xC3\xA2mara;Pallet;DATA;PRODUTO;OBS;Peso;\r\n"
        "Camara A;101;01/05/2024;Produto X;;1,500;\r\n"
        "Camara A;101;01/05/2024;Produto Y;;1,600;\r\n";
    EXPECT_TRUE(csv.startsWith(expected)) << csv.left(200).toStdString();
    EXPECT_EQ(csv.count("\r\n"), 13);
    EXPECT_TRUE(csv.endsWith("Camara B;202;02/05/2024;Produto X;;2,600;\r\n"));
}

// What a column's display format makes of its values in a data export.
TEST(ExportFormat, DisplayFormatsGiveTheColumnFormats) {
    using forms::DateShape;
    struct Case {
        const char* format;
        std::optional<DateShape> shape;
        const char* numberFormat;
    };
    const std::vector<Case> cases{
        {"dd/mm/yyyy", DateShape::Date, ""},
        {"dd/mm hh:mm", DateShape::DateTime, ""},
        {"dd/mm/yyyy hh:nn:ss", DateShape::DateTime, ""},
        {"", std::nullopt, ""},
        {"#,0.000;-#,0.000", std::nullopt, "#,##0.000"},
        {"0;-0", std::nullopt, "0"},
        {"0.00", std::nullopt, "0.00"},
        {"#,0.0#", std::nullopt, "#,##0.0#"},
        {"Total:,0", std::nullopt, "#,##0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(forms::dateShapeOfFormat(QString::fromLatin1(c.format)), c.shape);
        EXPECT_EQ(forms::workbookNumberFormat(QString::fromLatin1(c.format)), c.numberFormat);
    }
    const QDateTime packed(QDate(2024, 6, 28), QTime(13, 58, 41), Qt::UTC);
    EXPECT_EQ(forms::exportDateText(packed, DateShape::DateTime), "28/06/2024 13:58");
    EXPECT_EQ(forms::exportDateText(packed, DateShape::Date), "28/06/2024");
    EXPECT_EQ(forms::dateShapeOf(packed), DateShape::DateTime);
    EXPECT_EQ(forms::dateShapeOf(QDateTime(QDate(2024, 6, 28), QTime(0, 0))), DateShape::Date);
}

// Rows shaped as the detailed pallet report's: a day column whose dates sometimes carry a time
// ("Desossa", printed "dd/mm/yyyy"), a date-and-time column printed without the year
// ("Embalagem", "dd/mm hh:mm"), a text with line breaks, a weight of three decimals.
class DetailRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rows.addRow({QDateTime(QDate(2024, 6, 27), QTime(0, 0), Qt::UTC),
                     QDateTime(QDate(2024, 6, 28), QTime(13, 58, 41), Qt::UTC),
                     QStringLiteral("Paleta\nBovina\r\nCongelada"), 1234.5});
        rows.addRow({QVariant(), QVariant(), QVariant(), QVariant()});
        rows.addRow({QDateTime(QDate(2024, 6, 28), QTime(13, 58), Qt::UTC),
                     QDateTime(QDate(2023, 12, 31), QTime(23, 59), Qt::UTC), QStringLiteral("Acém"),
                     12.345});
        layout.setTitle(QStringLiteral("Relação de Pallets e Produção"));
        layout.setDataSource(&rows);
        layout.setLocale(QLocale());
        const struct {
            const char* title;
            const char* column;
            const char* format;
        } columns[] = {{"Desossa", "DATA_PRODUCAO", "dd/mm/yyyy"},
                       {"Embalagem", "DATA_ETIQUETA", "dd/mm hh:mm"},
                       {"Produto", "PRODUTO", ""},
                       {"Peso", "PESO_LIQUIDO", "#,0.000;-#,0.000"}};
        layout.pageHeader().setHeight(10);
        layout.detail().setHeight(3.18);
        double left = 0;
        for (const auto& c : columns) {
            layout.pageHeader().add(
                report::Element::label(QStringLiteral("t%1").arg(left), QString::fromUtf8(c.title))
                    .setRect(left, 5, 30, 4));
            layout.detail().add(report::Element::data(QStringLiteral("d%1").arg(left),
                                                      QString::fromLatin1(c.column),
                                                      QString::fromLatin1(c.format))
                                    .setRect(left, 0, 30, 3.18));
            left += 32;
        }
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    report::TableRowSource rows{{"DATA_PRODUCAO", "DATA_ETIQUETA", "PRODUTO", "PESO_LIQUIDO"}};
    report::Report layout{QStringLiteral("ppRelatorioAna")};
    QTemporaryDir dir;
};

// Read back by openpyxl: one date format per column, whatever each value's time (and the time
// kept in the value); the year everywhere; weights of three decimals; the title row frozen and
// filtered over every row; the report's title and the user as the document's.
TEST_F(DetailRowsTest, WorkbookColumnsAreTyped) {
    const QString target = path(QStringLiteral("linhas.xlsx"));
    forms::writeReportRowsXlsx(layout, target);
    const auto book = xlsx_tools::readBook(target);
    EXPECT_EQ(book.title, QStringLiteral("Relação de Pallets e Produção"));
    EXPECT_EQ(book.author, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    ASSERT_EQ(book.sheets.size(), 1u);
    const auto& sheet = book.sheets[0];
    EXPECT_EQ(sheet.freeze, "A2");
    EXPECT_EQ(sheet.filter, "A1:D4");
    const auto& r = sheet.rows;
    ASSERT_EQ(r.size(), 4u);
    struct Expected {
        int row;
        int column;
        const char* kind;
        const char* value;
        const char* format;
    };
    const Expected cells[] = {
        {1, 0, "d", "2024-06-27T00:00:00", "dd\\/mm\\/yyyy"},
        {3, 0, "d", "2024-06-28T13:58:00", "dd\\/mm\\/yyyy"},
        {1, 1, "d", "2024-06-28T13:58:41", "dd\\/mm\\/yyyy hh:mm"},
        {3, 1, "d", "2023-12-31T23:59:00", "dd\\/mm\\/yyyy hh:mm"},
        {1, 2, "s", "Paleta\nBovina\nCongelada", "General"},  // line feeds, as readers take them
        {1, 3, "n", nullptr, "#,##0.000"},
        {3, 3, "n", nullptr, "#,##0.000"},
        {2, 0, "-", nullptr, nullptr},  // nulls: empty cells
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.column);
        const auto& cell =
            r[static_cast<std::size_t>(e.row)].at(static_cast<std::size_t>(e.column));
        EXPECT_EQ(cell.kind, e.kind);
        if (e.value) {
            EXPECT_EQ(cell.value.toString(), QString::fromUtf8(e.value));
        }
        if (e.format) {
            EXPECT_EQ(cell.format, e.format);
        }
    }
    EXPECT_DOUBLE_EQ(r[3][3].value.toDouble(), 12.345);
    // Wide enough for a whole date and time, which a reader would show as "###" otherwise.
    EXPECT_GE(sheet.widths[QStringLiteral("B")].toDouble(), 16);
}

// The CSV as a spreadsheet reads it: one record per row, dates with their years, the line
// breaks of a value as blanks, numbers as printed.
TEST_F(DetailRowsTest, CsvKeepsTheYearAndOneRecordPerRow) {
    const QString target = path(QStringLiteral("linhas.csv"));
    forms::writeReportRowsCsv(layout, target);
    const QStringList records = csvRecords(target);
    EXPECT_EQ(records, (QStringList{QStringLiteral("Desossa|Embalagem|Produto|Peso|"),
                                    QStringLiteral("27/06/2024|28/06/2024 13:58|Paleta Bovina "
                                                   "Congelada|1.234,500|"),
                                    QStringLiteral("||||"),
                                    QStringLiteral("28/06/2024|31/12/2023 23:59|Acém|12,345|")}));
}

// The preview's Exportar: the name's extension picks the format; a cancelled dialog writes
// nothing; the success is told.
TEST_F(ReportRowsTest, PreviewExportsByTheNamesExtension) {
    ui::ScriptedMessages messages;
    std::vector<QString> errors;
    ui::setExceptionHandler([&errors](QObject*, const std::exception& error) {
        errors.push_back(QString::fromUtf8(error.what()));
    });
    const QString xlsx = path(QStringLiteral("r.xlsx"));
    const QString csv = path(QStringLiteral("r.CSV"));
    const QString pdf = path(QStringLiteral("r.pdf"));
    for (const QString& file : {xlsx, csv, pdf, QString()}) messages.chooseFile(file);
    TF_Preview preview;
    QTimer::singleShot(0, &preview, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.executed(); }, 5000));
        auto* exportTo = preview.findChild<QToolButton*>(QStringLiteral("B_Exportar"));
        ASSERT_NE(exportTo, nullptr);
        EXPECT_TRUE(exportTo->isVisible());
        for (int i = 0; i < 4; ++i) exportTo->click();
        preview.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
    });
    preview.Execute(*layout);
    ui::setExceptionHandler({});
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();

    const auto book = xlsx_tools::readBook(xlsx);
    EXPECT_EQ(book.title, layout->title());
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].rows.size(), 13u);
    EXPECT_EQ(book.sheets[0].freeze, "A2");
    EXPECT_EQ(book.sheets[0].filter, "A1:F13");
    EXPECT_TRUE(
        contents(csv).startsWith("\xEF\xBB\xBF"
                                 "C\xC3\xA2mara;Pallet;"));
    const QStringList records = csvRecords(csv);
    ASSERT_EQ(records.size(), 13);
    EXPECT_EQ(records[1], QStringLiteral("Camara A|101|01/05/2024|Produto X||1,500|"));
    const QString text = pdf_tools::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Caixas")));
    EXPECT_EQ(messages.shown().size(), 3u);
    for (const auto& shown : messages.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("Relatório exportado com sucesso"));
    }
    EXPECT_EQ(messages.fileDialogSuffixes(), (std::vector<QString>(4, QStringLiteral("pdf"))));
}

}  // namespace
