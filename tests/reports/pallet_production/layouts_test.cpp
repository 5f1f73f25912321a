// The two report layouts on the page model: footers by criterion, pallet totals, empty pallets,
// values repeated on a new page, the packing column and the traceability column's left edge, and
// the company logo loaded once.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include "platform/report/generator.h"
#include "platform/ui/regional_format.h"
#include "reports/pallet_production/layouts.h"

namespace {

namespace pp = pallet_production;
using report::TableRowSource;

// Feeds made-up rows to the detailed and summary layouts and checks the generated pages as text
// lines and positioned text runs, with no window or database. A list of pallets becomes a row
// source; the fixture then applies the criteria to the layouts, attaches the rows and generates
// the report those criteria select. One set of layouts lasts for a whole test, so the criteria
// have to be applied again before each generation.
struct Pallet {
    QString id;
    int caixas;  // 0: an empty pallet (one row without box)
};

// Detailed or summary rows of one chamber and one address, pallet by pallet; in the summary
// every box of a pallet is one row with a count of 1.
std::unique_ptr<TableRowSource> rowsOf(const std::vector<Pallet>& pallets) {
    // Values in addRow are matched to these names by position, 19 of each, so a column added or
    // moved here must change there too.
    auto rows = std::make_unique<TableRowSource>(QStringList{
        "P_USUARIO", "P_EMPRESA", "DESCRICAO_CAMARA", "ID_ENDERECO_ALMOXARIFADO", "DESCRICAO",
        "ID_PALLET", "DATA_ALOCACAO", "DATA_PRODUCAO", "DATA_ETIQUETA", "CODIGO_RASTREABILIDADE",
        "DESCRICAO_TABELA_PCP", "ID_ORDEM_VENDA", "PRODUTO", "DESCRICAO_PRODUTO", "NUMERO_CAIXA",
        "PESO_LIQUIDO", "QUANTIDADE_CAIXA", "QUANTIDADE_CAIXA_PALLET", "PERIODO_PRODUCAO"});
    // Numbering runs on across pallets: with 3 boxes on pallet 10 and 2 on pallet 9, the first
    // holds C0 to C2 and the second C3 and C4. Tests find a pallet's last box by this number.
    int caixa = 0;
    for (const Pallet& p : pallets) {
        const QDateTime allocated(QDate(2024, 5, 2), QTime(8, 0));
        // The max gives an empty pallet one row, as the struct promises. Its weight and box count
        // are zero, so it adds nothing to the totals, though it still uses up one C number.
        for (int b = 0; b < std::max(p.caixas, 1); ++b, ++caixa) {
            const bool empty = p.caixas == 0;
            rows->addRow({"TESTE", "Todas", "5-Câmara 5", 1000.0, "Rua A", p.id, allocated,
                          QDateTime(QDate(2024, 5, 1), QTime(0, 0)),
                          QDateTime(QDate(2024, 5, 1), QTime(6, 30)), "R-001",
                          empty ? "Pallet sem Etiquetas Alocadas" : "300-OP 300", 900.0,
                          empty ? " " : "P1-Picanha", "Picanha", QStringLiteral("C%1").arg(caixa),
                          empty ? 0.0 : 10.5, empty ? 0.0 : 1.0, double(p.caixas),
                          "01/05/2024 à 01/05/2024"});
        }
    }
    return rows;
}

class LayoutsTest : public ::testing::Test {
  protected:
    // Expected texts are Brazilian, such as 52,500 for 52.5 and 10/05/2024 for a date, so the
    // default locale, the date format and both reports are set explicitly instead of depending on
    // the machine.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        layouts.ppRelatorioAna.setLocale(brazil);
        layouts.ppRelatorioSint.setLocale(brazil);
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Captions, criteria block and packing columns are set before generating because they shape
    // the pages. The layouts receive a plain pointer to the rows, so the caller must keep the
    // source alive until this returns.
    std::vector<report::Page> generate(const pp::ReportCriterios& c, TableRowSource& rows) {
        pp::setCaptions(layouts, c);
        pp::setCriteriosHeader(layouts, header);
        pp::setPackingColumns(layouts, c);
        layouts.setDataSource(&rows);
        return report::generateAll(layouts.reportFor(c));
    }
    static QStringList texto(const std::vector<report::Page>& pages) {
        QStringList lines;
        for (const report::Page& p : pages) lines += p.textLines();
        return lines;
    }
    // Counts lines, not occurrences, and matches part of a line. The colon in a caption therefore
    // matters: "Total de caixas:" does not match "Total de caixas do pallet:", while "Total de
    // caixas do pallet" matches both "... pallet:" and "... pallet 2".
    static int count(const QStringList& lines, const QString& text) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const QString& l) { return l.contains(text); }));
    }
    // The criteria block as the run reads it from the criteria of every test here.
    pp::CriteriosHeader header{.empresa = "Todas",
                               .enderecoAlmoxarifado = "Todos",
                               .ordemProducao = "Todas",
                               .dataProducao = "a partir de 26/06/2024",
                               .produto = "7002 - Medalhão",
                               .dataAlocacao = "Todas",
                               .linhasProduto = "Todas",
                               .dataAbate = "até 27/06/2024",
                               .mix = "Todos",
                               .pallet = "999999",
                               .destino = "Todos",
                               .usuario = "TESTE"};

    // The first text run of that text on the page.
    static const report::TextRun* run(const report::Page& page, const QString& text) {
        // Compares the whole text of a run, unlike count, so "77" is not found inside a longer
        // text. The result is null when no run matches.
        for (const report::TextRun* r : page.texts())
            if (r->text == text) return r;
        return nullptr;
    }

    // Counts the calls of the logo loader below. It is declared before the layouts so that it is
    // initialised before they are built and outlives them.
    int logos = 0;
    pp::ReportLayouts layouts{[this] {
        ++logos;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        return logo;
    }};
};

// Which footers appear with which boxes checked, in the detailed report.
TEST_F(LayoutsTest, DetailedFootersFollowTheirCriteria) {
    struct Case {
        bool camara, pallet, produto;
        int camaraFooters, palletFooters, produtoFooters;
    };
    // The rows hold one chamber and two pallets, hence 1 chamber footer and 2 pallet footers. Both
    // pallets carry the same product, so 2 product footers mean that the product total starts
    // afresh with each pallet.
    for (const Case& k : {Case{false, false, false, 0, 0, 0}, Case{true, false, false, 1, 0, 0},
                          Case{false, true, false, 0, 2, 0}, Case{false, false, true, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << k.camara << k.pallet << k.produto);
        pp::ReportCriterios c;
        c.camaraChecked = k.camara;
        c.palletChecked = k.pallet;
        c.produtoChecked = k.produto;
        auto rows = rowsOf({{"10", 3}, {"9", 2}});
        const QStringList lines = texto(generate(c, *rows));
        EXPECT_EQ(count(lines, "Total de caixas:"), k.camaraFooters);
        EXPECT_EQ(count(lines, "Total de caixas do pallet:"), k.palletFooters);
        EXPECT_EQ(count(lines, "Total de caixas do produto:"), k.produtoFooters);
        EXPECT_EQ(count(lines, "Total de caixas do Almoxarifado:"), 1) << "always";
        // 5 boxes of 10.5 kg make 52,500; the grand total is expected whichever boxes are checked.
        EXPECT_EQ(count(lines, "Total Geral de caixas: 5 Peso Total Geral: 52,500"), 1)
            << lines.join('\n').toStdString();
    }
}

TEST_F(LayoutsTest, APalletFooterFollowsTheLastBoxOfEachPalletWithAWholeCount) {
    pp::ReportCriterios c;
    c.palletChecked = true;
    auto rows = rowsOf({{"10", 3}, {"9", 2}});
    const QStringList lines = texto(generate(c, *rows));
    // A regular expression given to indexOf must match the whole line, hence the leading ".*". C2
    // is the third and last box of pallet 10, and a missing line gives -1, which the assertion
    // stops before it is used as an index.
    const auto last10 = lines.indexOf(QRegularExpression(".*C2 10,500$"));
    ASSERT_GE(last10, 0) << lines.join('\n').toStdString();
    // 3 boxes of 10.5 make 31,500. The row source holds the count as a double, yet it has to print
    // as 3, without decimals.
    EXPECT_EQ(lines[last10 + 1], "Total de caixas do pallet: 3 Peso Total do pallet: 31,500");
    EXPECT_EQ(count(lines, "Total de caixas do pallet: 2 Peso Total do pallet: 21,000"), 1);
}

TEST_F(LayoutsTest, SummaryWithoutThePalletCriterionGivesNoFooterToAnEmptyPallet) {
    pp::ReportCriterios c;
    c.sintetico = true;
    auto rows = rowsOf({{"123", 0}, {"9", 2}});
    const QStringList lines = texto(generate(c, *rows));
    // One footer for two pallets: the next check shows it is the one with 2 boxes, so pallet 123
    // got none.
    EXPECT_EQ(count(lines, "Total de caixas do pallet"), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(count(lines, "Total de caixas do pallet 2"), 1);
    c.palletChecked = true;
    rows = rowsOf({{"123", 0}, {"9", 2}});
    // Still the summary, as the same criteria are reused; with the pallet box checked the empty
    // pallet gets its footer as well, making 2.
    EXPECT_EQ(count(texto(generate(c, *rows)), "Total de caixas do pallet"), 2);
}

TEST_F(LayoutsTest, ANewPageRepeatsThePalletNumberAndAllocationDate) {
    // 150 boxes on one pallet are enough to run past the first page, which the size assertion
    // confirms.
    auto rows = rowsOf({{"77", 150}});
    const std::vector<report::Page> pages = generate({}, *rows);
    ASSERT_GE(pages.size(), 2u);
    for (const report::Page& page : pages) {
        SCOPED_TRACE(page.number);
        int pallets = 0;
        // Each row carries pallet 77, but the number prints on the first row of a page and is left
        // out below it. Counting exact runs catches both a missing repeat and a number printed on
        // every row.
        for (const report::TextRun* r : page.texts()) pallets += r->text == "77";
        EXPECT_EQ(pallets, 1) << "printed once per page";
        EXPECT_NE(run(page, "02/05/2024"), nullptr);
    }
}

// Every page names the chamber and address of its rows: a page that goes on with them begins
// with their headers again, marked as continued; the summary names the chamber on its first row.
TEST_F(LayoutsTest, EveryPageBeginsWithTheChamberAndAddressItContinues) {
    struct Case {
        bool sintetico;
        QStringList firstPage;
        QStringList laterPages;
    };
    const QString camara = QStringLiteral("Câmara: 5-Câmara 5");
    const QString endereco = QStringLiteral("Endereço: Rua A");
    const QString mark = QStringLiteral(" (continuação)");
    // The detailed report has a header line for the chamber and one for the address. The summary
    // has a header for the address alone; its chamber stands in the first row, so it carries no
    // continuation mark.
    for (const Case& k : {Case{false, {camara, endereco}, {camara + mark, endereco + mark}},
                          Case{true, {endereco, "5-Câmara 5"}, {endereco + mark, "5-Câmara 5"}}}) {
        SCOPED_TRACE(k.sintetico ? "summary" : "detailed");
        pp::ReportCriterios c;
        c.sintetico = k.sintetico;
        auto rows = rowsOf({{"77", 150}});
        const std::vector<report::Page> pages = generate(c, *rows);
        ASSERT_GE(pages.size(), 2u);
        for (const report::Page& page : pages) {
            SCOPED_TRACE(page.number);
            const QStringList lines = page.textLines();
            // The column title line is the anchor: the two lines right after it are the ones
            // compared, whatever the height of the page header above.
            const qsizetype titles = lines.indexOf(QRegularExpression(".*Ordem Venda.*Produto.*"));
            ASSERT_GE(titles, 0);
            const QStringList& expected = page.number == 1 ? k.firstPage : k.laterPages;
            EXPECT_EQ(lines[titles + 1], expected[0]);
            // In the summary this line is a data row with more cells after the chamber, so its
            // beginning is compared, not the whole.
            EXPECT_TRUE(lines[titles + 2].startsWith(expected[1]))
                << lines[titles + 2].toStdString();
        }
    }
}

TEST_F(LayoutsTest, HidingThePackingDateRemovesItsColumnAndMovesTraceability) {
    struct Case {
        bool showPacking;
        double rastreabilidadeMm;
    };
    // Distances are in millimetres from the left margin. Without the packing column, traceability
    // moves left by 54.24 - 40.64 = 13.60.
    for (const Case& k : {Case{true, 54.24}, Case{false, 40.64}}) {
        SCOPED_TRACE(k.showPacking);
        pp::ReportCriterios c;
        c.exibirDataEmbalagem = k.showPacking;
        auto rows = rowsOf({{"9", 2}});
        const std::vector<report::Page> pages = generate(c, *rows);
        const report::Page& page = pages.front();
        EXPECT_EQ(run(page, "Embalagem") != nullptr, k.showPacking);
        // The label date, 1 May at 06:30, prints without its year. Title and value are checked
        // separately, so neither can stay behind when the column is hidden.
        EXPECT_EQ(run(page, "01/05 06:30") != nullptr, k.showPacking);
        const double margin = layouts.ppRelatorioAna.page().marginLeft;
        ASSERT_NE(run(page, "Rastreabilidade"), nullptr);
        EXPECT_NEAR(run(page, "Rastreabilidade")->box.left() - margin, k.rastreabilidadeMm, 0.01);
        // The value must move with its title, or the rows would no longer line up under the
        // heading.
        EXPECT_NEAR(run(page, "R-001")->box.left() - margin, k.rastreabilidadeMm, 0.01);

        // The summary has no separate packing title to look for; its combined period title follows
        // the same criterion.
        c.sintetico = true;
        rows = rowsOf({{"9", 2}});
        EXPECT_EQ(run(generate(c, *rows).front(), "Período Desossa/Embalagem") != nullptr,
                  k.showPacking);
    }
}

// Without a row the header and footer still say what was asked and by whom: the criteria block
// and the user come from the run, not from a first row.
TEST_F(LayoutsTest, AReportWithoutRowsPrintsTheCriteriaBlockAndTheUser) {
    for (const bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico ? "summary" : "detailed");
        pp::ReportCriterios c;
        c.sintetico = sintetico;
        // No pallets means no rows at all, unlike an empty pallet, which still gives one. The
        // criteria texts can then come from the fixture's header alone.
        auto rows = rowsOf({});
        ASSERT_EQ(rows->rowCount(), 0u);
        const std::vector<report::Page> pages = generate(c, *rows);
        // A report without rows still produces a page, so there is somewhere to print the
        // criteria.
        ASSERT_EQ(pages.size(), 1u);
        const QString page = pages.front().textLines().join(u'\n');
        for (const char* said :
             {"Empresa: Todas", "Endereço Almoxarifado: Todos", "Ordem de Produção: Todas",
              "Data de Produção: a partir de 26/06/2024", "Produto: 7002 - Medalhão",
              "Data de Alocação: Todas", "Linhas Produto: Todas", "Data Abate: até 27/06/2024",
              "Mix Produto: Todos", "Pallet: 999999", "Destino: Todos", "Usuário: TESTE"}) {
            EXPECT_TRUE(page.contains(QString::fromUtf8(said))) << said << "\n"
                                                                << page.toStdString();
        }
    }
}

TEST_F(LayoutsTest, TheLogoIsLoadedOncePerReportAndTheHeaderShowsTheCriteria) {
    pp::ReportCriterios c;
    c.dataBaseChecked = true;
    c.dataBase = QDate(2024, 5, 10);
    // Generates twice on the same layouts, so a logo loaded per run would be counted twice.
    for (int run = 0; run < 2; ++run) {
        auto rows = rowsOf({{"9", 1}});
        const std::vector<report::Page> pages = generate(c, *rows);
        const QStringList lines = pages.front().textLines();
        EXPECT_TRUE(lines.contains("Relação de Pallets e Produção"));
        EXPECT_EQ(count(lines, "Empresa: Todas"), 1);
        // The base date is not among the header values of the fixture; it reaches the page through
        // the criteria.
        EXPECT_EQ(count(lines, "Data Base: 10/05/2024"), 1);
        // Page items are of several kinds, so images are picked by type; exactly one is expected,
        // the logo.
        EXPECT_EQ(std::count_if(pages.front().items.begin(), pages.front().items.end(),
                                [](const report::DisplayItem& i) {
                                    return std::holds_alternative<report::ImageItem>(i);
                                }),
                  1);
    }
    EXPECT_EQ(logos, 1);
    c.sintetico = true;
    auto rows = rowsOf({{"9", 1}});
    generate(c, *rows);
    EXPECT_EQ(logos, 2) << "the summary report has its own logo";
}

}  // namespace
