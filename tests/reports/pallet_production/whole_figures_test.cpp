// The report's figures and its "SEM PALLET" print whole: weight totals of 10 and 13 digits in every
// footer and the grand total of the detailed report, and the pallet column of both layouts, on the
// page model and in the PDF file as mutool reads it back.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/languages.h"
#include "platform/ui/regional_format.h"
#include "reports/pallet_production/layouts.h"
#include "tests/pdf_tools.h"

namespace {

namespace pp = pallet_production;
using report::TableRowSource;

constexpr double kSpacing = 0.3;  // mm
constexpr double kPointsPerMm = 72 / 25.4;
// The report's figures, and the pallet of boxes on none.
const QRegularExpression kFigure(
    QStringLiteral("^(%1|S?E?M? ?PALLET)$").arg(pdf_tools::kFigurePattern));

// Two boxes on pallet 10 and two on none, each of `peso` kg, in one chamber and one address.
std::unique_ptr<TableRowSource> rowsWeighing(double peso) {
    auto rows = std::make_unique<TableRowSource>(QStringList{
        "P_USUARIO", "P_EMPRESA", "DESCRICAO_CAMARA", "ID_ENDERECO_ALMOXARIFADO", "DESCRICAO",
        "ID_PALLET", "DATA_ALOCACAO", "DATA_PRODUCAO", "DATA_ETIQUETA", "CODIGO_RASTREABILIDADE",
        "DESCRICAO_TABELA_PCP", "ID_ORDEM_VENDA", "PRODUTO", "DESCRICAO_PRODUTO", "NUMERO_CAIXA",
        "PESO_LIQUIDO", "QUANTIDADE_CAIXA", "QUANTIDADE_CAIXA_PALLET", "PERIODO_PRODUCAO"});
    const QDateTime producao(QDate(2024, 6, 28), QTime(13, 58));
    int caixa = 0;
    for (const char* pallet : {"10", "SEM PALLET"}) {
        // Boxes on no pallet were never allocated.
        const QVariant alocacao = QString(pallet) == "10"
                                      ? QVariant(QDateTime(QDate(2024, 6, 29), QTime(8, 0)))
                                      : QVariant();
        for (int b = 0; b < 2; ++b, ++caixa) {
            rows->addRow({"MORVA", "Todas", "1-Câmara 1", 1000.0, "Rua A", pallet, alocacao,
                          producao, producao, "001.03412.240626", "1195-OP 1195 - Desossa B", 900.0,
                          "1004-Alcatra Bovina Resfriada", "Alcatra Bovina Resfriada",
                          QStringLiteral("124062800056%1").arg(caixa), peso, 1.0, 2.0,
                          "28/06/2024 à 28/06/2024"});
        }
    }
    return rows;
}

class WholeFigures : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        layouts.ppRelatorioAna.setLocale(brazil);
        layouts.ppRelatorioSint.setLocale(brazil);
        // Every footer of the detailed report.
        criterios.camaraChecked = criterios.palletChecked = criterios.produtoChecked = true;
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    report::Report& prepare(TableRowSource& rows) {
        pp::setCaptions(layouts, criterios);
        pp::setPackingColumns(layouts, criterios);
        layouts.setDataSource(&rows);
        return layouts.reportFor(criterios);
    }

    // Where a run's text shows, left and right: all of it, or what its box lets through.
    std::pair<double, double> ink(const report::Page& page, const report::TextRun& run) {
        const double width = metrics.widthMm(run.text, page.fontOf(run));
        double left = run.box.left();
        if (run.align == report::Align::Right) left = run.box.right() - width;
        if (run.align == report::Align::Center) left = run.box.center().x() - width / 2;
        if (run.cut && width > run.box.width())
            return {std::max(left, run.box.left()), std::min(left + width, run.box.right())};
        return {left, left + width};
    }

    // Every run of `text` shows whole, inside the printable strip, apart from the other texts of
    // its line at least as the layout spaces a caption and its total; the point sizes it printed
    // in.
    std::vector<double> expectWhole(const std::vector<report::Page>& pages, const QString& text) {
        std::vector<double> sizes;
        for (const report::Page& page : pages) {
            for (const report::TextRun* run : page.texts()) {
                if (run->text != text) continue;
                expectShownWhole(page, *run);
                sizes.push_back(page.fontOf(*run).pointSize);
            }
        }
        EXPECT_FALSE(sizes.empty()) << "no " << text.toStdString();
        return sizes;
    }

    void expectShownWhole(const report::Page& page, const report::TextRun& run) {
        const double width = metrics.widthMm(run.text, page.fontOf(run));
        EXPECT_TRUE(!run.cut || width <= run.box.width() + 1e-9)
            << "cut: " << run.text.toStdString();
        const auto [left, right] = ink(page, run);
        EXPECT_GE(left, 6.35 - 1e-9) << run.text.toStdString();
        EXPECT_LE(right, page.widthMm - 6.35 + 1e-9) << run.text.toStdString();
        for (const report::TextRun* other : page.texts()) {
            if (other == &run || other->text.isEmpty() || other->box.top() >= run.box.bottom() ||
                run.box.top() >= other->box.bottom())
                continue;
            const auto [otherLeft, otherRight] = ink(page, *other);
            EXPECT_TRUE(otherRight + kSpacing <= left || right + kSpacing <= otherLeft)
                << run.text.toStdString() << " against " << other->text.toStdString();
        }
    }

    report::TextMetrics metrics;
    pp::ReportCriterios criterios;
    pp::ReportLayouts layouts{[] { return QImage(); }};
};

// The grand total of a whole plant (2.846.710,342 kg) and the largest weight the column holds,
// in every footer: at their size while the caption beside them has room to give, never cut.
TEST_F(WholeFigures, WeightTotalsOfTenAndThirteenDigitsPrintWholeInEveryFooter) {
    struct Case {
        double pesoCaixa;  // four boxes make the grand total
        const char* palletTotal;
        const char* grandTotal;
        double smallestPoints;
    };
    for (const Case& c : {Case{2846710.342 / 4, "1.423.355,171", "2.846.710,342", 8},
                          Case{2499999999.75, "4.999.999.999,500", "9.999.999.999,000", 6},
                          Case{-2499999999.75, "-4.999.999.999,500", "-9.999.999.999,000", 6}}) {
        SCOPED_TRACE(c.grandTotal);
        auto rows = rowsWeighing(c.pesoCaixa);
        const std::vector<report::Page> pages = report::generateAll(prepare(*rows));
        // Weights and box counts of the pallets and their products (2 boxes each), and of the
        // address, the chamber and the report (4 boxes).
        for (const char* total : {c.palletTotal, c.grandTotal, "2", "4"}) {
            for (double points : expectWhole(pages, QString::fromLatin1(total)))
                EXPECT_GE(points, c.smallestPoints) << total;
        }
        const QStringList lines = pages.back().textLines();
        EXPECT_TRUE(lines.contains(QStringLiteral("Total Geral de caixas: 4 Peso Total Geral: ") +
                                   c.grandTotal))
            << lines.join('\n').toStdString();
    }
}

TEST_F(WholeFigures, SemPalletPrintsWholeInThePalletColumnOfBothLayouts) {
    for (bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico);
        criterios.sintetico = sintetico;
        auto rows = rowsWeighing(25.5);
        const std::vector<report::Page> pages = report::generateAll(prepare(*rows));
        for (double points : expectWhole(pages, "SEM PALLET"))
            EXPECT_EQ(points, sintetico ? 8 : 7) << "at the column's size";
    }
}

// The same in the file a user opens: pdftotext reads the whole figures, and every glyph mutool
// traces lies inside the clip it is drawn in, apart from the other texts of its line.
TEST_F(WholeFigures, ThePdfShowsEveryFigureWholeAndApartFromTheTextsBesideIt) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relatorio.pdf");
    auto rows = rowsWeighing(2499999999.75);
    report::writePdf(prepare(*rows), pdf);

    const QString text = pdf_tools::text(pdf);
    for (const char* expected :
         {"Peso Total Geral:\\s+9\\.999\\.999\\.999,000",
          "Peso Total do pallet:\\s+4\\.999\\.999\\.999,500", "SEM PALLET\\s+28/06/2024"})
        EXPECT_TRUE(text.contains(QRegularExpression(expected))) << expected << text.toStdString();

    const std::vector<pdf_tools::DrawnText> drawn = pdf_tools::drawnTexts(pdf);
    EXPECT_GE(std::count_if(drawn.begin(), drawn.end(),
                            [](const auto& t) { return kFigure.match(t.text).hasMatch(); }),
              20);
    EXPECT_EQ(pdf_tools::figureFaults(drawn, kFigure, kPointsPerMm * 6.35, kPointsPerMm * kSpacing)
                  .join(u'\n')
                  .toStdString(),
              "");
}

// Every text of both layouts, built and run in each language with every footer, the date criterion
// and the reference date shown: whole and apart from the texts beside it on the page model, so the
// widths hold the longest translation. The Spanish and English pages keep no Portuguese caption:
// what they share with the Portuguese pages is the data and the words the languages share.
TEST_F(WholeFigures, EveryTextOfBothLayoutsPrintsWholeInEachLanguage) {
    criterios.dataProducao = {true, QDate(2024, 6, 26), QDate(2024, 6, 28)};
    criterios.dataBaseChecked = true;
    criterios.dataBase = QDate(2024, 6, 30);
    // The long descriptions of the fixture, which the detailed layout cuts at their columns.
    const QSet<QString> cutByDesign{"1004-Alcatra Bovina Resfriada", "1195-OP 1195 - Desossa B"};
    // What is the same in every language: the rows and figures, the session's user, the report's
    // code and the maker's name.
    const auto fromData = [](const QString& text) {
        return text.contains(QRegularExpression(QStringLiteral("\\d"))) ||
               QSet<QString>{"Rua A", "SEM PALLET", "MORVA", "VELANTIS Software", "EST21"}.contains(
                   text);
    };
    for (bool sintetico : {false, true}) {
        criterios.sintetico = sintetico;
        std::map<int, QSet<QString>> printed;
        for (int language : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message()
                         << "sintetico " << sintetico << " language " << language);
            ui::QtTranslation translation;
            translation.setLanguage(language);
            pp::ReportLayouts translated{[] { return QImage(); }};
            for (report::Report* r : {&translated.ppRelatorioAna, &translated.ppRelatorioSint})
                r->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
            pp::setCaptions(translated, criterios);
            pp::setCriteriosHeader(
                translated,
                {"Todas", "Todos", "Todas", pp::periodText(criterios.dataProducao), "Todos",
                 "Todas", "Linhas Palletizadas", "Todas", "Todos", "Todos", "Todos", "MORVA"});
            pp::setPackingColumns(translated, criterios);
            auto rows = rowsWeighing(2846710.342 / 4);
            translated.setDataSource(rows.get());
            const std::vector<report::Page> pages =
                report::generateAll(translated.reportFor(criterios));
            for (const report::Page& page : pages) {
                for (const report::TextRun* run : page.texts()) {
                    if (run->text.isEmpty()) continue;
                    if (!cutByDesign.contains(run->text)) expectShownWhole(page, *run);
                    printed[language].insert(run->text);
                }
            }
        }
        for (int language : {2, 3}) {
            QStringList same;
            for (const QString& text : printed[1] & printed[language])
                if (!fromData(text)) same << text;
            same.sort();
            const char* spanish = sintetico
                                      ? "Destino:|Empresa:|Pallet|Pallet:|Página:|Todas|Todos"
                                      : "Destino:|Empresa:|Pallet|Pallet:|Peso|Página:|Todas|Todos";
            EXPECT_EQ(same.join(u'|').toStdString(), language == 2 ? spanish : "Pallet|Pallet:")
                << language;
        }
    }
}

}  // namespace
