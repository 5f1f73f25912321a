// Generation and pagination, checked on the page model: group breaks, totals, keep-together,
// values printed again on a new page, headers printed again where a page continues a group,
// footers kept with their last row, handlers, left edges, system values, wrapping, images and
// page-by-page production.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <functional>

#include "platform/report/generator.h"
#include "sample_report.h"

namespace {

using report::Page;
using report::TextRun;
using report::testing::sampleReport;
using report::testing::sampleRows;
using report::testing::SampleShape;

// Generates the sample report and checks the resulting pages, mostly through their text lines and,
// where position matters, through the boxes of single text runs in millimetres. Each test calls
// build with a shape, then may alter the layout, attach handlers or swap the row source, and only
// then calls run, which paginates everything. One test drives the generator page by page instead.
// The print time is fixed here so that the footer text is the same on each run.
const QDateTime kPrintTime(QDate(2024, 5, 10), QTime(14, 30));

// Page headers and footers stay in the list, so body lines on either side of a page break are not
// neighbours here.
QStringList allLines(const std::vector<Page>& pages) {
    QStringList lines;
    for (const Page& p : pages) lines += p.textLines();
    return lines;
}

// Lines of the page body: without the page header (first 2 lines) and footer (last line).
QStringList bodyLines(const Page& page) {
    QStringList lines = page.textLines();
    // Three lines go in all, two at the top and one at the bottom: a page of 20 lines leaves 17. A
    // test that adds a text line to the header or footer shifts this count.
    return lines.mid(2, lines.size() - 3);
}

// A copy of `rows` with each row passed through `change` (given the row's position).
std::unique_ptr<report::TableRowSource> changedRows(
    report::RowSource& rows, const std::function<void(int, std::vector<QVariant>&)>& change) {
    auto copy = std::make_unique<report::TableRowSource>(rows.columns());
    // Rewinds first, so the copy is complete even if the source was already read. The source is
    // left at its end.
    rows.restart();
    for (int i = 0; rows.next(); ++i) {
        std::vector<QVariant> row;
        for (int c = 0; c < rows.columns().size(); ++c) row.push_back(rows.value(c));
        // The row is changed before it is stored, so `change` may overwrite values by column index
        // without touching the source.
        change(i, row);
        copy->addRow(std::move(row));
    }
    return copy;
}

// Matches the whole text of a run, not a part of it. The result holds pointers to the page's runs,
// so the page must outlive it; callers keep the page in a variable for this reason.
std::vector<const TextRun*> runsOf(const Page& page, const QString& text) {
    std::vector<const TextRun*> found;
    for (const TextRun* run : page.texts()) {
        if (run->text == text) found.push_back(run);
    }
    return found;
}

class Generation : public ::testing::Test {
  protected:
    // Must run before anything uses rows or layout. A second call replaces both, which gives loops
    // a fresh report with the default settings. The locale is set so that the expected separators
    // hold on any machine.
    void build(const SampleShape& shape) {
        rows = sampleRows(shape);
        layout = sampleReport(*rows);
        layout->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    std::vector<Page> run() { return report::generateAll(*layout, kPrintTime); }

    // Declared before layout, and so destroyed after it, because the layout points to these rows.
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
};

TEST_F(Generation, GroupsBreakAndTotalsAddUpPerGroupAndOverTheReport) {
    build({2, 2, 2});
    const std::vector<Page> pages = run();
    ASSERT_EQ(pages.size(), 1u);
    // Weights are 1.5 + box/10: pallet 101 holds boxes 0-1, 102 boxes 2-3, 201 4-5, 202 6-7.
    const QStringList expected = {
        "Câmara: Camara A",
        "101 01/05/2024 Produto X 1,500",
        "Produto Y 1,600",
        "Peso do pallet: 3,100 2",
        "102 02/05/2024 Produto X 1,700",
        "Produto Y 1,800",
        "Peso do pallet: 3,500 2",
        "Peso da câmara: 6,600",
        "Câmara: Camara B",
        "201 01/05/2024 Produto X 1,900",
        "Produto Y 2,000",
        "Peso do pallet: 3,900 2",
        "202 02/05/2024 Produto X 2,100",
        "Produto Y 2,200",
        "Peso do pallet: 4,300 2",
        "Peso da câmara: 8,200",
        "Peso Total Geral: 14,800",
    };
    // The pallet number and date appear only on the first row of each pallet. The chamber totals
    // 6,600 and 8,200 add up to the 14,800 of the summary, so each total restarts with its own
    // group.
    EXPECT_EQ(bodyLines(pages[0]), expected);
}

TEST_F(Generation, PageHeaderAndFooterOnEveryPageWithNumberAndPrintTime) {
    // 360 boxes at 3.18 mm need more than 1,100 mm, which gives a first, a middle and a last page
    // to check.
    build({3, 4, 30});
    const std::vector<Page> pages = run();
    ASSERT_GT(pages.size(), 2u);
    for (const Page& page : pages) {
        const QStringList lines = page.textLines();
        EXPECT_EQ(lines.front(), "Relação de Caixas");
        EXPECT_EQ(lines.back(),
                  QStringLiteral("VELANTIS Software Emissão: 10/05/2024 14:30 Página: %1")
                      .arg(page.number));
    }
    // The page number ends at the right margin.
    const TextRun* number = runsOf(pages[1], "2").back();
    EXPECT_EQ(number->align, report::Align::Right);
    // 6.35 is the side margin in millimetres.
    EXPECT_NEAR(number->box.right(), pages[1].widthMm - 6.35, 1e-9);
    // The footer sits on the bottom margin.
    EXPECT_NEAR(number->box.top(), pages[1].heightMm - 8.89 - 5.03 + 1, 1e-9);
}

TEST_F(Generation, KeepTogetherMovesAGroupThatFitsAnEmptyPageToTheNextPage) {
    struct Case {
        const char* why;
        bool keep;
        int secondCamaraPage;
    };
    // Each chamber takes about nine tenths of a page, so the second cannot finish on page 1.
    for (const Case c : {Case{"kept together: starts on a fresh page", true, 2},
                         Case{"not kept together: flows from page 1", false, 1}}) {
        // One chamber takes 60 rows of 3.18 mm, five pallet footers of 5.56, a header of 8.47 and
        // a footer of 6.09, about 233 mm in all. One fits a page and two do not.
        build({2, 5, 12});
        layout->groups()[0].setKeepTogether(c.keep);
        const std::vector<Page> pages = run();
        int foundOn = 0;
        for (const Page& p : pages) {
            // Keeps the first page that shows the header; 0 means it was not found.
            if (foundOn == 0 && p.textLines().contains("Câmara: Camara B")) foundOn = p.number;
        }
        EXPECT_EQ(foundOn, c.secondCamaraPage) << c.why;
    }
}

TEST_F(Generation, AGroupTallerThanAPageFlowsFromWhereItIs) {
    // The chamber group is still marked keep-together here. At over 800 mm it fits no page, so
    // moving it would gain nothing and it has to flow.
    build({2, 12, 20});  // each chamber needs several pages
    const std::vector<Page> pages = run();
    ASSERT_GT(pages.size(), 3u);
    EXPECT_EQ(bodyLines(pages[0]).front(), "Câmara: Camara A");
    // Camara B starts right after A's footer, on the same page.
    QStringList lines = allLines(pages);
    // filter finds the first chamber total wherever it is and indexOf gives its place in the full
    // list. The assertion below stops the test before a failed search is used as an index.
    const qsizetype footer = lines.indexOf(lines.filter("Peso da câmara").value(0));
    ASSERT_GT(footer, 0);
    EXPECT_EQ(lines[footer + 1], "Câmara: Camara B");
    EXPECT_NE(lines[footer + 2], "VELANTIS Software");
}

TEST_F(Generation, ValuesPrintedOnlyWhenChangedReturnOnTheFirstLineOfANewPage) {
    // 150 rows take 477 mm, so the single pallet must cross at least one page break without any
    // group change to trigger the reprint.
    build({1, 1, 150});  // one pallet across several pages
    const std::vector<Page> pages = run();
    ASSERT_GT(pages.size(), 1u);
    for (const Page& p : pages) {
        const QStringList body = bodyLines(p);
        const qsizetype first = p.number == 1 ? 1 : 0;  // page 1 starts with the chamber header
        EXPECT_TRUE(body[first].startsWith("101 01/05/2024 Produto")) << p.number;
        // On the last page this also passes over the totals, which do not start with the pallet
        // number.
        for (qsizetype i = first + 1; i < body.size(); ++i) {
            EXPECT_FALSE(body[i].startsWith("101"))
                << "page " << p.number << ": " << body[i].toStdString();
        }
    }
}

TEST_F(Generation, ValuesPrintAgainWhereTheirNamedGroupStarts) {
    build({1, 2, 2});
    // Both pallets are dated the same day: the date still prints on each pallet's first line.
    auto sameDay = changedRows(*rows, [](int, std::vector<QVariant>& row) {
        // Column 5 is DATA.
        row[5] = QDateTime(QDate(2024, 5, 3), QTime(0, 0));
    });
    // The layout gets a plain pointer, so sameDay must stay alive until run returns.
    layout->setDataSource(sameDay.get());
    const QStringList body = bodyLines(run()[0]);
    EXPECT_EQ(body[1], "101 03/05/2024 Produto X 1,500");
    EXPECT_EQ(body[2], "Produto Y 1,600");
    // Index 4 is the second pallet's first row: the chamber header, two rows and the first
    // pallet's footer come before it.
    EXPECT_EQ(body[4], "102 03/05/2024 Produto X 1,700");
}

TEST_F(Generation, AHandlerHidesFootersAndSeesTheGroupsLastRow) {
    build({2, 2, 2});
    QList<double> seenPallets;
    layout->band("rodapePallet")
        .setBeforePrint([&](report::Band& band, const report::RowView& row) {
            // The lower-case name is deliberate: columns are found whatever the case of their
            // letters.
            seenPallets.append(row.value("pallet").toDouble());
            // Visibility is set both ways on each call. The band hidden for pallet 101 has to be
            // switched on again for 102.
            band.setVisible(row.value("PALLET").toDouble() == 102.0);
        });
    layout->band("rodapeCamara").setBeforePrint([](report::Band& band, const report::RowView&) {
        band.setVisible(false);
    });
    const QStringList lines = allLines(run());
    // A footer prints after the next row has shown that the group ended, yet its handler sees the
    // row of the group being closed. Seeing the next row instead would start this list with 102.
    EXPECT_EQ(seenPallets, (QList<double>{101, 102, 201, 202}));
    EXPECT_EQ(lines.filter("Peso do pallet").size(), 1);
    EXPECT_TRUE(lines.contains("Peso do pallet: 3,500 2"));
    EXPECT_TRUE(lines.filter("Peso da câmara").isEmpty());
    // Hiding the footers leaves the sums alone: the grand total still covers all eight boxes.
    EXPECT_TRUE(lines.contains("Peso Total Geral: 14,800"));
}

TEST_F(Generation, TheReportHandlerRunsOnceBeforePrintingAndCanSetCaptions) {
    build({1, 1, 1});
    int calls = 0;
    layout->setBeforePrint([&](report::Report& r) {
        ++calls;
        // The new caption must already show in the first page header, so the handler has to run
        // before any band is printed.
        r.element("ppTitulo").setCaption("Relação de Pallets e Produção");
    });
    const std::vector<Page> pages = run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pages[0].textLines().front(), "Relação de Pallets e Produção");
}

TEST_F(Generation, SettingALeftEdgeInInchesMovesTheColumn) {
    build({1, 1, 1});
    layout->element("ppProduto").setLeftInches(1.6);
    const std::vector<Page> pages = run();
    const auto produto = runsOf(pages[0], "Produto X");
    ASSERT_EQ(produto.size(), 1u);
    // 1.6 inches are 40.64 mm, measured from the left margin, so the run starts 46.99 mm from the
    // page edge.
    EXPECT_NEAR(produto[0]->box.left(), 6.35 + 40.64, 1e-9);
    EXPECT_NEAR(layout->element("ppProduto").leftInches(), 1.6, 1e-12);
}

TEST_F(Generation, HiddenElementsAndMissingColumnsPrintNothing) {
    build({1, 1, 1});
    layout->element("ppData").setVisible(false);
    // Clearing the format must not hide the element; the product still prints in the line checked
    // below.
    layout->element("ppProduto").setFormat(QString());
    layout->detail().add(report::Element::data("ppNada", "NO_SUCH_COLUMN").setRect(120, 0, 20, 3));
    const QStringList body = bodyLines(run()[0]);
    // The hidden date and the unknown column leave neither text nor a gap in the line.
    EXPECT_EQ(body[1], "101 Produto X 1,500");
}

// A caption wider than its box grows away from the side it is aligned to; a value keeps its box
// (and is cut at its edge when drawn).
TEST_F(Generation, ACaptionGrowsWithItsTextAndAValueKeepsItsBox) {
    build({1, 1, 1});
    using report::Align;
    // Both captions get a box of 5 mm, far too narrow for their text. This one must keep its right
    // edge at 150 + 5 = 155 mm from the margin and grow leftwards; the next keeps its left edge at
    // 20 mm.
    layout->pageHeader().add(report::Element::label("ppDireita", "Quantidade de Caixas")
                                 .setRect(150, 20, 5, 4)
                                 .setAlign(Align::Right));
    layout->pageHeader().add(report::Element::label("ppEsquerda", "Quantidade de Caixas")
                                 .setRect(20, 20, 5, 4)
                                 .setAlign(Align::Left));
    layout->pageHeader().add(
        report::Element::label("ppCurto", "Qtde").setRect(80, 20, 30, 4).setAlign(Align::Right));
    // Shows the same product as the regular column, but in a box of 3 mm that must not grow.
    layout->detail().add(report::Element::data("ppEstreito", "PRODUTO").setRect(120, 0, 3, 3));
    const Page page = run()[0];
    const auto captions = runsOf(page, "Quantidade de Caixas");
    ASSERT_EQ(captions.size(), 2u);
    for (const TextRun* caption : captions) {
        EXPECT_GT(caption->box.width(), 20.0);
        if (caption->align == Align::Right)
            EXPECT_NEAR(caption->box.right(), 6.35 + 155, 1e-9);
        else
            EXPECT_NEAR(caption->box.left(), 6.35 + 20, 1e-9);
    }
    // A caption shorter than its box keeps the full width, so growth never turns into shrinking.
    EXPECT_NEAR(runsOf(page, "Qtde").front()->box.width(), 30, 1e-9);
    const auto produtos = runsOf(page, "Produto X");
    // Two runs carry this text, so the narrow one is picked out by its left edge and its width
    // together.
    EXPECT_TRUE(std::any_of(produtos.begin(), produtos.end(), [](const TextRun* r) {
        return std::abs(r->box.left() - (6.35 + 120)) < 1e-9 && std::abs(r->box.width() - 3) < 1e-9;
    }));
}

TEST_F(Generation, ALongTextWrapsAndStretchesItsRow) {
    build({1, 1, 2});
    const QString note =
        "Caixa avariada no transporte interno, reembalada e conferida pelo "
        "controle de qualidade antes da alocação no pallet";
    auto withNote = changedRows(*rows, [&](int i, std::vector<QVariant>& row) {
        // Column 6 is OBS. Only the first row gets the note, so the second shows where the next
        // row lands.
        if (i == 0) row[6] = note;
    });
    layout->setDataSource(withNote.get());
    const Page page = run()[0];
    std::vector<const TextRun*> noteLines;
    for (const TextRun* run : page.texts()) {
        // The pieces are found by being part of the note. The length test drops empty and very
        // short texts that could match by chance.
        if (note.contains(run->text) && run->text.size() > 3) noteLines.push_back(run);
    }
    ASSERT_GE(noteLines.size(), 3u);
    QStringList joined;
    for (std::size_t i = 0; i < noteLines.size(); ++i) {
        joined.append(noteLines[i]->text);
        EXPECT_LE(noteLines[i]->box.width(), 60.0);
        if (i > 0) {
            EXPECT_GT(noteLines[i]->box.top(), noteLines[i - 1]->box.top());
        }
    }
    // Joining the pieces with single spaces gives back the whole note, so lines break only at
    // spaces and no word is lost or repeated.
    EXPECT_EQ(joined.join(' '), note);
    // The next row starts below the last line of the note, not one band height down.
    const TextRun* firstWeight = runsOf(page, "1,500").front();
    const TextRun* nextWeight = runsOf(page, "1,600").front();
    EXPECT_GT(nextWeight->box.top(), noteLines.back()->box.bottom() - 1e-9);
    // The distance must exceed 6.36 mm, two band heights, since the note takes at least three
    // lines.
    EXPECT_GT(nextWeight->box.top() - firstWeight->box.top(), 3 * 3.18 - 3.18);
}

TEST_F(Generation, AnImageIsStretchedKeepingItsProportionsAndCentred) {
    build({1, 1, 1});
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    layout->pageHeader().add(
        report::Element::image("ppLogo").setRect(0, 1.32, 41.54, 18.52).setImage(logo));
    const Page page = run()[0];
    const report::ImageItem* image = nullptr;
    for (const report::DisplayItem& item : page.items) {
        if (const auto* i = std::get_if<report::ImageItem>(&item)) image = i;
    }
    ASSERT_NE(image, nullptr);
    // The height is the limit: 18.52 mm at 2:1 gives a width of 37.04. The 4.5 mm left of the
    // 41.54 mm box are split evenly, which keeps the centre in place.
    EXPECT_NEAR(image->rect.width(), 37.04, 1e-9);
    EXPECT_NEAR(image->rect.height(), 18.52, 1e-9);
    EXPECT_NEAR(image->rect.center().x(), 6.35 + 41.54 / 2, 1e-9);
}

// Counts the rows a generator has read, to show that pages come out before the data ends.
class CountingRows final : public report::RowSource {
  public:
    explicit CountingRows(report::RowSource& inner) : inner_(inner) {}
    QStringList columns() const override { return inner_.columns(); }
    // Leaves the count alone, so a second pass over the data would show up as extra reads.
    void restart() override { inner_.restart(); }
    bool next() override {
        // Counts calls, including the last one that finds no more rows: 10,000 rows give 10,001.
        ++read;
        return inner_.next();
    }
    QVariant value(int column) const override { return inner_.value(column); }
    int read = 0;

  private:
    report::RowSource& inner_;
};

TEST_F(Generation, PagesComeOutOneAtATimeWithoutReadingTheWholeReport) {
    build({4, 50, 50});  // 10,000 rows; every chamber is far taller than a page
    CountingRows counting(*rows);
    layout->setDataSource(&counting);
    report::Generator generator(*layout, kPrintTime);
    const std::optional<Page> first = generator.nextPage();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, 1);
    // At 3.18 mm a row, a page holds well under 100 rows. The bound leaves room for reading ahead
    // to decide whether the kept chamber fits, but not for reading the 2,500 rows of a whole
    // chamber.
    EXPECT_LT(counting.read, 200);
    int pages = 1;
    while (generator.nextPage()) ++pages;
    // Reaching exactly this count shows that the rows were read in a single pass to the end.
    EXPECT_EQ(counting.read, 10001);
    EXPECT_GT(pages, 100);
}

TEST_F(Generation, AnEmptyReportStillHasOnePageWithItsSummary) {
    build({0, 0, 0});
    const std::vector<Page> pages = run();
    ASSERT_EQ(pages.size(), 1u);
    // A sum over no rows prints as zero in its format, not as empty text.
    EXPECT_TRUE(pages[0].textLines().contains("Peso Total Geral: 0,000"));
}

// Page headers, page footers and the summary read the current row; with no row there is none to
// read, and their data fields print empty while their captions and totals print as usual.
TEST_F(Generation, BandsWithDataFieldsPrintThemEmptyWhenNoRowWasRead) {
    build({0, 0, 0});
    layout->pageHeader().add(report::Element::data("ppCabCamara", "CAMARA").setRect(0, 16, 40, 4));
    layout->pageFooter().add(report::Element::data("ppRodPallet", "PALLET").setRect(60, 1, 20, 4));
    layout->summary().add(report::Element::data("ppSumProduto", "PRODUTO").setRect(0, 6, 40, 4));
    int handlerRuns = 0;
    layout->pageHeader().setBeforePrint([&](report::Band&, const report::RowView& row) {
        ++handlerRuns;
        // The view can be asked for a column even without a row and answers with a null value.
        EXPECT_TRUE(row.value("CAMARA").isNull());
    });
    const std::vector<Page> pages = run();
    ASSERT_EQ(pages.size(), 1u);
    // One page means one page header, so its handler runs exactly once.
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_TRUE(pages[0].textLines().contains("Relação de Caixas"));
    EXPECT_TRUE(pages[0].textLines().contains("Peso Total Geral: 0,000"));
}

// Whatever the number of rows before it, a group header never ends a page with no row under it:
// it moves to the next page together with its first line.
TEST_F(Generation, NoGroupHeaderIsLeftAloneAtTheFootOfAPage) {
    int pagesChecked = 0;
    // Each step makes a chamber 3.18 mm taller, from about 191 to 286 mm of rows, so the next
    // header slides past the foot of a page in small steps.
    for (int caixas = 60; caixas <= 90; ++caixas) {
        build({3, 1, caixas});
        // A kept chamber would move to the next page as a whole and hide the rule under test, so
        // keeping is switched off.
        layout->groups()[0].setKeepTogether(false);
        for (const Page& p : run()) {
            const QStringList body = bodyLines(p);
            ASSERT_FALSE(body.isEmpty());
            EXPECT_FALSE(body.back().startsWith("Câmara:"))
                << caixas << " boxes per pallet, page " << p.number;
            ++pagesChecked;
        }
    }
    // Makes sure the loop really looked at pages; without it, a run that generated almost nothing
    // could pass.
    EXPECT_GT(pagesChecked, 60);
}

// A page that continues a group begins with the group's header again, marked as continued;
// a page where a group starts afresh shows its header unmarked. Nested: the chamber, then a
// pallet header added for the test.
TEST_F(Generation, APageInsideAGroupBeginsWithItsHeaderMarkedContinued) {
    build({2, 2, 100});  // each pallet runs over more than a page
    layout->groups()[0].setReprintHeader("ppCamara", "(continuação)");
    report::Group& pallet = layout->groups()[1];
    pallet.header().setHeight(5);
    pallet.header().add(report::Element::label("ppLabelPallet", "Pallet:").setRect(0, 1, 12, 4));
    pallet.header().add(report::Element::data("ppPalletCab", "PALLET").setRect(13, 1, 30, 4));
    pallet.setReprintHeader("ppPalletCab", "(continuação)");
    const std::vector<Page> pages = run();
    ASSERT_GT(pages.size(), 4u);
    int continued = 0;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const QStringList before = bodyLines(pages[i - 1]);
        const QStringList body = bodyLines(pages[i]);
        ASSERT_GE(body.size(), 3) << "page " << pages[i].number;
        // The first row's pallet number is printed again on a new page: it names the groups.
        const QString palletId = body[2].section(' ', 0, 0);
        const QChar camara(u'A' + palletId.toInt() / 100 - 1);
        const bool camaraGoesOn = !before.back().startsWith("Peso da câmara");
        const bool palletGoesOn = camaraGoesOn && !before.back().startsWith("Peso do pallet");
        const QString mark = QStringLiteral(" (continuação)");
        EXPECT_EQ(body[0],
                  QStringLiteral("Câmara: Camara %1").arg(camara) + (camaraGoesOn ? mark : ""))
            << "page " << pages[i].number;
        EXPECT_EQ(body[1], "Pallet: " + palletId + (palletGoesOn ? mark : ""))
            << "page " << pages[i].number;
        continued += palletGoesOn ? 1 : 0;
    }
    EXPECT_GE(continued, 4);
    // The first page and each fresh start print the header once, unmarked.
    EXPECT_EQ(bodyLines(pages[0]).front(), "Câmara: Camara A");
    EXPECT_EQ(allLines(pages).filter(QRegularExpression("^Pallet: \\d+$")).size(), 4);
}

// A group footer, or the grand total, that would begin a page by itself moves there with the
// last row before it. Found for every way the last page can fall, by the number of boxes.
TEST_F(Generation, AFooterThatWouldBeAloneMovesWithTheLastRow) {
    build({1, 1, 200});
    const qsizetype rowsOnAFullPage = bodyLines(run()[0]).size() - 1;  // less the chamber header
    for (int caixas = int(rowsOnAFullPage) - 8; caixas <= rowsOnAFullPage + 1; ++caixas) {
        build({1, 1, caixas});
        const std::vector<Page> pages = run();
        for (const Page& p : pages) {
            const QStringList body = bodyLines(p);
            ASSERT_FALSE(body.isEmpty());
            EXPECT_FALSE(body.front().startsWith("Peso"))
                << caixas << " boxes, page " << p.number << ": " << body.front().toStdString();
        }
        const QStringList lines = allLines(pages);
        const QString last = QLocale(QLocale::Portuguese, QLocale::Brazil)
                                 .toString(1.5 + (caixas - 1) / 10.0, 'f', 3);
        EXPECT_EQ(lines.filter(QRegularExpression("^(101 \\S+ )?Produto . " + last + "$")).size(),
                  1)
            << caixas;
    }
    // With exactly a page of rows, the pallet footer would stand alone on page 2: the last box
    // comes with it, and the totals still count every box.
    build({1, 1, int(rowsOnAFullPage)});
    const std::vector<Page> pages = run();
    ASSERT_EQ(pages.size(), 2u);
    const QStringList second = bodyLines(pages[1]);
    ASSERT_EQ(second.size(), 4);
    EXPECT_TRUE(second[0].startsWith("101 01/05/2024 Produto")) << second[0].toStdString();
    EXPECT_TRUE(second[1].startsWith("Peso do pallet:"));
    EXPECT_EQ(second[1].section(' ', -1), QString::number(rowsOnAFullPage));
    EXPECT_TRUE(second[2].startsWith("Peso da câmara:"));
    EXPECT_TRUE(second[3].startsWith("Peso Total Geral:"));
}

}  // namespace
