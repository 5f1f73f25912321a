// Finding text on the page model: case and accents ignored, numbers found as printed and as
// typed without separators, texts cut at their box found only by what shows, hits in reading
// order, and the rectangle a hit is highlighted with.
#include <gtest/gtest.h>

#include "platform/report/page_search.h"
#include "tests/platform/report/sample_report.h"

namespace {

using report::Align;
using report::Page;
using report::RectMm;
using report::SearchHit;
using report::TextQuery;
using report::TextRun;

struct Run {
    const char* text;
    RectMm box;
    Align align = Align::Left;
    bool cut = true;
};

Page pageOf(const std::vector<Run>& runs) {
    auto fonts = std::make_shared<report::FontTable>();
    Page page;
    page.number = 7;
    page.widthMm = 210;
    page.heightMm = 297;
    const unsigned short font = fonts->indexOf(report::Font::arial(8));
    for (const Run& r : runs) {
        page.items.emplace_back(
            TextRun{r.box, QString::fromUtf8(r.text), font, r.align, report::kBlack, r.cut});
    }
    page.fonts = fonts;
    return page;
}

// What each hit found, as the texts it covers.
QStringList found(const Page& page, const QString& typed) {
    report::TextMetrics metrics;
    QStringList texts;
    for (const SearchHit& hit : report::findOnPage(page, TextQuery(typed), metrics)) {
        EXPECT_EQ(hit.page, 7);
        texts.append(std::get<TextRun>(page.items[hit.item]).text.mid(hit.start, hit.length));
    }
    return texts;
}

TEST(PageSearch, FindsWhatAReaderTypes) {
    const Page page = pageOf({
        {"Câmara: TÚNEL DE CONGELAMENTO 1", RectMm(10, 40, 120, 3)},
        {"48213", RectMm(6, 60, 10.58, 3), Align::Right},
        {"000987654321", RectMm(164, 60, 21.7, 3)},
        {"1.234,567", RectMm(186, 60, 16.14, 3), Align::Right},
        {"Peso Total Geral: 98.765.432,000", RectMm(100, 80, 96, 3), Align::Right},
        {"Ca\u0301mara fria", RectMm(10, 90, 60, 3)},  // written decomposed
    });
    struct Case {
        const char* why;
        const char* typed;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"accents and case ignored",
         "camara",
         {QString::fromUtf8("Câmara"), QString::fromUtf8("Ca\u0301mara")}},
        {"upper case with accent finds lower", "TÚNEL de", {QString::fromUtf8("TÚNEL DE")}},
        {"a typed accent finds the plain letter too", "congelaménto", {"CONGELAMENTO"}},
        {"a pallet number", "48213", {"48213"}},
        {"a box label, leading zeros and all", "000987654321", {"000987654321"}},
        {"a number typed without separators", "1234567", {"1.234,567"}},
        {"a number as printed", "1.234,567", {"1.234,567"}},
        {"part of a number, across its separators", "2345", {"234,5"}},
        {"a long total without separators", "98765432000", {"98.765.432,000"}},
        {"spaces around what is typed do not count", "  48213 ", {"48213"}},
        {"nothing found", "xyz", {}},
        {"empty finds nothing", "   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(page, QString::fromUtf8(c.typed)), c.expected) << c.why;
}

// A text cut at its column's edge is found by the part that shows, never by the part cut off.
TEST(PageSearch, CutTextsAreFoundOnlyByWhatShows) {
    const char* longText = "FRANGO INTEIRO CONGELADO TIPO EXPORTAÇÃO";
    const Page page = pageOf({
        {longText, RectMm(10, 40, 20, 3)},
        {longText, RectMm(10, 50, 20, 3), Align::Left, false},  // generation let it show whole
        {"123456789", RectMm(100, 60, 6, 3), Align::Right},     // cut on its left
    });
    EXPECT_EQ(found(page, "frango"), QStringList({"FRANGO", "FRANGO"}));
    EXPECT_EQ(found(page, QString::fromUtf8("exportacao")),
              QStringList({QString::fromUtf8("EXPORTAÇÃO")}));
    EXPECT_EQ(found(page, "789"), QStringList({"789"}));
    EXPECT_EQ(found(page, "123"), QStringList());
}

TEST(PageSearch, HitsComeInReadingOrder) {
    const Page page = pageOf({
        {"pallet 3", RectMm(10, 90, 30, 3)},
        {"pallet 1", RectMm(10, 40, 30, 3)},
        {"pallet 2 pallet 2b", RectMm(60, 40.2, 60, 3)},
    });
    EXPECT_EQ(found(page, "pallet"), QStringList({"pallet", "pallet", "pallet", "pallet"}));
    report::TextMetrics metrics;
    const std::vector<SearchHit> hits = report::findOnPage(page, TextQuery("pallet"), metrics);
    ASSERT_EQ(hits.size(), 4U);
    EXPECT_EQ(hits[0], (SearchHit{7, 1, 0, 6}));
    EXPECT_EQ(hits[1], (SearchHit{7, 2, 0, 6}));
    EXPECT_EQ(hits[2], (SearchHit{7, 2, 9, 6}));
    EXPECT_EQ(hits[3], (SearchHit{7, 0, 0, 6}));
}

// The highlight covers the characters found where the renderer draws them.
TEST(PageSearch, HitRectangleIsWhereTheCharactersAreDrawn) {
    const Page page = pageOf({
        {"Câmara: Túnel", RectMm(10, 40, 120, 3)},
        {"1.234,567", RectMm(180, 60, 16, 3), Align::Right},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", RectMm(50, 70, 10, 3)},
    });
    report::TextMetrics metrics;
    const report::Font font = report::Font::arial(8);
    const double line = metrics.lineHeightMm(font);

    const auto rectOf = [&](const char* typed) {
        const std::vector<SearchHit> hits =
            report::findOnPage(page, TextQuery(QString::fromUtf8(typed)), metrics);
        EXPECT_EQ(hits.size(), 1U) << typed;
        return hits.empty() ? RectMm() : report::hitRect(page, hits.front(), metrics);
    };
    const RectMm word = rectOf("tunel");
    EXPECT_NEAR(word.left(), 10 + metrics.widthMm(QString::fromUtf8("Câmara: "), font), 1e-6);
    // Measured within its text, so kerning with the space before it counts.
    EXPECT_NEAR(word.width(), metrics.widthMm(QString::fromUtf8("Túnel"), font), 0.1);
    EXPECT_DOUBLE_EQ(word.top(), 40);
    EXPECT_DOUBLE_EQ(word.height(), line);

    const RectMm number = rectOf("567");
    EXPECT_NEAR(number.right(), 196, 1e-6);  // right-aligned: ends at the box's right edge
    EXPECT_NEAR(number.width(), metrics.widthMm("567", font), 0.1);

    const RectMm cut = rectOf("abc");  // the first letters of a text cut at its box
    EXPECT_DOUBLE_EQ(cut.left(), 50);
    EXPECT_LE(cut.right(), 60);
}

}  // namespace
