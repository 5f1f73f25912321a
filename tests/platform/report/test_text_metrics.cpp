// Word wrapping of long texts (DESIGN section 6, generation): where lines break, read from a
// table of cases, each its own test row.
#include <gtest/gtest.h>

#include "platform/report/text_metrics.h"

namespace {

struct WrapCase {
    const char* name;
    const char* text;
    double widthMm;
    std::vector<const char*> lines;
};

// Each row reads by its name in test output.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksWhereAReaderExpectsAndEveryLineFits) {
    const WrapCase& c = GetParam();
    report::TextMetrics metrics;
    const report::Font font = report::Font::arial(10);
    const QStringList lines = metrics.wrap(QString::fromUtf8(c.text), font, c.widthMm);
    QStringList expected;
    for (const char* line : c.lines) expected.append(QString::fromUtf8(line));
    EXPECT_EQ(lines.join(u'|').toStdString(), expected.join(u'|').toStdString());
    for (const QString& line : lines)
        EXPECT_LE(metrics.widthMm(line, font), c.widthMm + 1e-9) << line.toStdString();
}

// Arial 10 points: "Câmara" is about 13 mm wide, "Câmara fria" about 21 mm, a digit 2 mm.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(
        WrapCase{"ATextThatFitsStaysOnOneLine", "Câmara fria 3", 100, {"Câmara fria 3"}},
        WrapCase{"WordsBreakAtSpacesAndTheSpaceIsDropped",
                 "Câmara fria 3 Túnel",
                 24,
                 {"Câmara fria 3", "Túnel"}},
        WrapCase{"EachWordOnItsLineWhenOnlyOneFits", "Câmara fria", 15, {"Câmara", "fria"}},
        WrapCase{"AWordWiderThanTheBoxBreaksInside",
                 "00012345678901234567",
                 20,
                 {"0001234567", "8901234567"}},
        WrapCase{"ExplicitBreaksAndEmptyLinesAreKept",
                 "Lote 7\n\nReembalada",
                 100,
                 {"Lote 7", "", "Reembalada"}},
        WrapCase{"AnEmptyTextIsOneEmptyLine", "", 50, {""}},
        WrapCase{"AHyphenatedWordBreaksAfterItsHyphen", "Câmara-túnel", 20, {"Câmara-", "túnel"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
