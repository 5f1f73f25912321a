// The report's rows as a table (forms/report_rows_export.cpp) and the preview's Exportar button
// that writes them: the columns the layout prints with their titles, a workbook read back with
// openpyxl, a CSV file byte for byte, a PDF checked by qpdf and read with pdftotext.
#include "forms/report_rows_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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

    EXPECT_EQ(xlsx_tools::read(xlsx).at(0).rows.size(), 13u);
    EXPECT_TRUE(
        contents(csv).startsWith("\xEF\xBB\xBF"
                                 "C\xC3\xA2mara;Pallet;"));
    const QString text = pdf_tools::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Caixas")));
    EXPECT_EQ(messages.shown().size(), 3u);
    for (const auto& shown : messages.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("Relatório exportado com sucesso"));
    }
    EXPECT_EQ(messages.fileDialogSuffixes(), (std::vector<QString>(4, QStringLiteral("pdf"))));
}

}  // namespace
