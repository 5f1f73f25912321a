// Texts fitted into their boxes (DESIGN section 6, generation): where a value too wide for its box
// finds room, read from a table of cases, each its own test row; then totals of 10 and 13 digits
// on the page model of a generated report, never cut and never over their caption.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/report/generator.h"
#include "platform/report/text_fit.h"
#include "sample_report.h"

namespace {

using report::Align;
using report::Overflow;

// One input text of a case, in millimetres across the band. `left` and `right` are the edges of
// its declared box and `width` is what the text itself needs, so a text overflows when `width`
// exceeds `right - left`.
struct Text {
    double left;
    double right;
    double width;  // of the text
    Align align;
    Overflow overflow;
    // Left at 0, the texts of a row share one line. The test makes each box 4 mm high, so a text
    // at 5 spans 5 to 9 and doesn't meet one spanning 0 to 4.
    double top = 0;
};

struct FitCase {
    const char* name;
    std::vector<Text> texts;
    // Paired with `texts` by index, so a text that must not move still needs its entry here.
    std::vector<std::pair<double, double>> boxes;  // left and right edge of each text's box
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// `FitCase`. Without it a failing row would be shown as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

// The right limit for growth. A left-aligned text 12 mm wide in 190 to 199 can gain 1 mm on the
// right, up to 200, and takes the other 2 mm on the left: 188 to 200.
constexpr double kBandWidth = 200;

TEST_P(Fit, AValueFindsRoomBesideItAndCaptionsMakeWay) {
    const FitCase& c = GetParam();
    std::vector<report::FitText> texts;
    for (const Text& t : c.texts)
        texts.push_back(
            {report::RectMm(t.left, t.top, t.right - t.left, 4), t.width, t.align, t.overflow});
    // The whole row goes through one call because the result for one text depends on its
    // neighbours: a caption may shrink or shift for the figure beside it.
    const std::vector<report::RectMm> boxes = report::fitTexts(texts, kBandWidth);
    // Stops here on a mismatch, since the loop indexes both lists with the same `i`.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].left(), c.boxes[i].first, 1e-9) << "text " << i;
        EXPECT_NEAR(boxes[i].right(), c.boxes[i].second, 1e-9) << "text " << i;
        // Room is sought sideways; the line a text stands on must not change.
        EXPECT_NEAR(boxes[i].top(), c.texts[i].top, 1e-9) << "text " << i;
    }
}

constexpr Align R = Align::Right;
constexpr Align L = Align::Left;
constexpr Align C = Align::Center;
// A figure may widen but holds its aligned edge. Right-aligned in 131 to 140 with a cut text on
// its left, it stays there even though the space on its right is empty.
constexpr Overflow Figure = Overflow::Figure;
// Unlike a figure, this one may give up its aligned edge to be shown in full: the same 15 mm text
// in 131 to 140 ends up in 131 to 146.
constexpr Overflow Whole = Overflow::Whole;
// Widens for its own text, yet yields the empty part of its box to a figure. A 45 mm text in 100
// to 149.7 shrinks to 100 to 145, so the figure starts at 146 after the 1 mm gap.
constexpr Overflow Grow = Overflow::Grow;
constexpr Overflow Cut = Overflow::Cut;

// Between a widened value and the text beside it a gap of 1 mm is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    ::testing::Values(
        FitCase{"a value that fits keeps its box", {{150, 170, 18, R, Figure}}, {{150, 170}}},
        FitCase{"a right-aligned total grows leftwards", {{150, 166, 18, R, Figure}}, {{148, 166}}},
        FitCase{"the caption it abuts slides over and gives up the empty part of its box",
                {{100, 149.7, 23, R, Grow}, {150, 166.67, 23.48, R, Figure}},
                {{100, 166.67 - 23.48 - 1}, {166.67 - 23.48, 166.67}}},
        FitCase{"the caption gives up only what its text leaves empty",
                {{100, 149.7, 45, R, Grow}, {150, 166.67, 23.48, R, Figure}},
                {{100, 145}, {146, 166.67}}},
        FitCase{"the caption stops short of the text on its other side",
                {{126, 138, 1.6, R, Figure},
                 {138, 179.35, 37.85, R, Grow},
                 {179.65, 196.32, 23.48, R, Figure}},
                {{126, 138}, {138, 139 + 37.85}, {139 + 37.85 + 1, 196.32}}},
        FitCase{"a caption that fills its box leaves no room: the figure keeps its box, to be "
                "set smaller, and its aligned edge",
                {{110, 149.7, 39.7, R, Grow}, {150, 166.67, 23.48, R, Figure}},
                {{110, 149.7}, {150, 166.67}}},
        FitCase{"at the band's left edge a right-aligned text takes the empty cell on its right",
                {{0, 10.58, 15.09, R, Whole},
                 {11.38, 24.34, 0, L, Cut},
                 {25.14, 38.10, 12.39, L, Figure}},
                {{0, 15.09}, {11.38, 24.34}, {25.14, 38.10}}},
        FitCase{"a left-aligned figure grows rightwards and stops short of the next text",
                {{0, 10, 20, L, Figure}, {15, 40, 30, L, Cut}},
                {{0, 14}, {15, 40}}},
        FitCase{"a cut description keeps its box: a text beside it grows the other way",
                {{100, 130, 40, L, Cut}, {131, 140, 15, R, Whole}},
                {{100, 130}, {131, 146}}},
        FitCase{"a cut description keeps its box: a figure beside it keeps its aligned edge",
                {{100, 130, 40, L, Cut}, {131, 140, 15, R, Figure}},
                {{100, 130}, {131, 140}}},
        FitCase{"a centred figure grows on both sides", {{50, 60, 14, C, Figure}}, {{48, 62}}},
        FitCase{"near the band's right edge a text takes what is left there, then the rest on "
                "its aligned side",
                {{190, 199, 12, L, Whole}},
                {{188, 200}}},
        FitCase{"a text on another line takes no room",
                {{100, 149.7, 49.7, R, Grow}, {150, 166, 20, R, Figure, 5}},
                {{100, 149.7}, {146, 166}}},
        FitCase{"a caption grows with its text away from its alignment",
                {{100, 110, 20, R, Grow}, {0, 5, 8, L, Grow}, {60, 70, 14, C, Grow}},
                {{90, 110}, {0, 8}, {58, 72}}}));

// Totals on the page model of a generated report: a caption right-aligned up to its total, as
// the plant's report prints its grand total, over one row of a given weight.
class FittedTotals : public ::testing::Test {
  protected:
    // `captionLeft` moves just the caption's left edge; its right edge stays at 149.7. A larger
    // value therefore leaves less empty space for the total to grow into.
    std::vector<report::Page> generate(double peso, double captionLeft) {
        rows = std::make_unique<report::TableRowSource>(QStringList{"PESO"});
        rows->addRow({peso});
        layout = std::make_unique<report::Report>("ppTotais");
        // The expected strings rely on this locale: the pattern's comma and point come out as "."
        // and ",", giving "2.846.710,342".
        layout->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        layout->setDataSource(rows.get());
        layout->detail().setHeight(4);
        report::Band& summary = layout->summary();
        summary.setHeight(6);
        summary.add(report::Element::label("ppLabelTotGeral", "Peso Total Geral:")
                        .setRect(captionLeft, 1, 149.7 - captionLeft, 3.44)
                        .setFont(caption)
                        .setAlign(Align::Right));
        summary.add(report::Element::total("ppTotGeral", "PESO", QString(), "#,0.000;-#,0.000")
                        .setRect(150, 1, 16.67, 3.44)
                        .setFont(report::Font::arial(8))
                        .setAlign(Align::Right));
        return report::generateAll(*layout);
    }
    // Matches the complete printed string, so a total formatted differently fails here. The result
    // refers to a run of `page`, which the caller must keep alive.
    const report::TextRun& runOf(const report::Page& page, const QString& text) {
        for (const report::TextRun* run : page.texts())
            if (run->text == text) return *run;
        ADD_FAILURE() << "no text " << text.toStdString();
        // Static, so the returned reference stays valid after the failure is recorded and the test
        // carries on.
        static const report::TextRun none;
        return none;
    }
    // Where the run's text lies, left and right.
    std::pair<double, double> ink(const report::Page& page, const report::TextRun& run) {
        // Measures with the font the page ended up using, which may be smaller than the one in the
        // layout.
        const double width = metrics.widthMm(run.text, page.fontOf(run));
        if (run.align == Align::Right) return {run.box.right() - width, run.box.right()};
        return {run.box.left(), run.box.left() + width};
    }

    // Shared by the layout and by the test that sizes the caption's box to its text; with two
    // different fonts that box would no longer be exactly full.
    const report::Font caption = report::Font::arial(8).bolded();
    report::TextMetrics metrics;
    // Declared before `layout`, which holds a raw pointer to it, so that the report is destroyed
    // first.
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
};

TEST_F(FittedTotals, TotalsOfTenAndThirteenDigitsPrintWholeAtTheirSizeBesideTheirCaption) {
    struct Case {
        double peso;
        const char* printed;
    };
    for (const Case& c :
         {Case{2846710.342, "2.846.710,342"}, Case{8552697.336, "8.552.697,336"},
          Case{9999999999.999, "9.999.999.999,999"}, Case{-9999999999.999, "-9.999.999.999,999"}}) {
        SCOPED_TRACE(c.printed);
        // Copies the page, because the vector it comes from is gone at the end of this statement.
        const report::Page page = generate(c.peso, 100).front();
        const report::TextRun& total = runOf(page, QString::fromLatin1(c.printed));
        const report::TextRun& label = runOf(page, "Peso Total Geral:");
        EXPECT_FALSE(total.cut);
        EXPECT_EQ(page.fontOf(total).pointSize, 8);
        EXPECT_NEAR(total.box.right(), 6.35 + 166.67, 1e-9) << "the column's right edge stays";
        EXPECT_LE(ink(page, total).second - ink(page, total).first, total.box.width() + 1e-9);
        // Compares the inked text, not the boxes, as a caption's box can be wider than its words.
        EXPECT_GE(ink(page, total).first - ink(page, label).second, 1.0 - 1e-9)
            << "the caption moved over";
    }
}

// The caption's box is exactly as wide as its text, so it has nothing to give up and the total
// must fit 16.67 mm by shrinking.
TEST_F(FittedTotals, WithNoRoomBesideItATotalIsSetSmallerOnItsLinesBaseline) {
    const report::Page page =
        generate(9999999999.999, 149.7 - metrics.widthMm("Peso Total Geral:", caption)).front();
    const report::TextRun& total = runOf(page, "9.999.999.999,999");
    const report::TextRun& label = runOf(page, "Peso Total Geral:");
    const report::Font& font = page.fontOf(total);
    EXPECT_FALSE(total.cut);
    EXPECT_LT(font.pointSize, 8);
    EXPECT_GT(font.pointSize, 5);
    EXPECT_LE(metrics.widthMm(total.text, font), total.box.width());
    EXPECT_LE(ink(page, label).second, ink(page, total).first);
    // The baseline is the box's top plus the font's ascent. Caption and total share the same top
    // in the layout, so the caption's top plus the ascent at 8 points is the baseline of a
    // full-size total; a smaller font has to start lower to reach it.
    EXPECT_NEAR(total.box.top() + metrics.ascentMm(font),
                label.box.top() + metrics.ascentMm(report::Font::arial(8)), 1e-6);
}

}  // namespace
