// The PDF writer read back by the tools a user has: pdffonts for the embedded subsets, pdftotext
// for the text, pdfinfo for the paper, and pdftoppm for what the page looks like, compared with
// the screen renderer's picture of the same page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <cmath>

#include "platform/report/font_program.h"
#include "platform/report/generator.h"
#include "platform/report/pdf_objects.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/renderer.h"
#include "sample_report.h"
#include "tests/pdf_tools.h"

namespace {

report::DocumentInfo titled(const QString& title) {
    report::DocumentInfo info;
    info.title = title;
    return info;
}

using report::Align;
using report::Font;

QRawFont arial(double pixels) {
    QFont font = Font::arial(10).toQFont();
    font.setPixelSize(static_cast<int>(pixels));
    return QRawFont::fromFont(font);
}

// A face that Liberation Sans falls back to for Chinese text: PostScript (CFF) outlines.
QRawFont cjkFallback(double pixels) {
    QFont font = Font::arial(10).toQFont();
    font.setPixelSize(static_cast<int>(pixels));
    QTextLayout layout(QStringLiteral("冷藏"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QRawFont() : runs.front().rawFont();
}

struct SubsetCase {
    const char* name;
    QRawFont (*face)(double pixels);
    const char* used;    // characters drawn: accented capitals are often built of other glyphs
    const char* unused;  // a character whose glyph the subset must leave empty
    report::FontProgram::Outlines outlines;
};

// Each row reads by its name in test output.
void PrintTo(const SubsetCase& c, std::ostream* out) {
    *out << c.name;
}

class FontSubset : public ::testing::TestWithParam<SubsetCase> {};

TEST_P(FontSubset, KeepsTheGlyphsUsedWholeAtTheirNumbersAndEmptiesTheOthers) {
    const SubsetCase& c = GetParam();
    const QRawFont face = c.face(200);
    ASSERT_TRUE(face.isValid()) << "no face for " << c.name;
    const report::FontProgram program([&](const char* tag) { return face.fontTable(tag); });
    ASSERT_EQ(program.outlines(), c.outlines);
    const QString used = QString::fromUtf8(c.used);
    std::set<quint32> glyphs;
    for (quint32 g : face.glyphIndexesForString(used)) glyphs.insert(g);
    const QByteArray file = program.subset(glyphs);
    const qsizetype whole =
        face.fontTable(c.outlines == report::FontProgram::Outlines::Cff ? "CFF " : "glyf").size();
    ASSERT_LT(file.size(), whole / 4) << "the subset should carry few outlines";

    const QRawFont back(file, 200);
    ASSERT_TRUE(back.isValid());
    for (quint32 g : glyphs) {
        EXPECT_EQ(back.pathForGlyph(g).boundingRect(), face.pathForGlyph(g).boundingRect())
            << "glyph " << g;
    }
    const quint32 unused = face.glyphIndexesForString(QString::fromUtf8(c.unused)).value(0);
    EXPECT_FALSE(face.pathForGlyph(unused).isEmpty());
    EXPECT_TRUE(back.pathForGlyph(unused).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faces, FontSubset,
                         ::testing::Values(SubsetCase{"LiberationSansTrueType", arial, "AÁÇãõéç1",
                                                      "Z", report::FontProgram::Outlines::TrueType},
                                           SubsetCase{"ChineseFallbackCff", cjkFallback, "冷藏库",
                                                      "肉", report::FontProgram::Outlines::Cff}),
                         [](const ::testing::TestParamInfo<SubsetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FontProgram, AFaceWithoutOutlinesWeCanEmbedIsRefused) {
    const QRawFont face = arial(20);
    const auto without = [&](std::set<QByteArray> missing) {
        return [&face, missing](const char* tag) {
            return missing.count(tag) ? QByteArray() : face.fontTable(tag);
        };
    };
    EXPECT_THROW(report::FontProgram([](const char*) { return QByteArray(); }), std::runtime_error);
    EXPECT_THROW(report::FontProgram(without({"glyf"})), std::runtime_error)
        << "bitmap faces and CFF2 outlines have no glyf or CFF table";
    EXPECT_THROW(report::FontProgram(without({"hmtx"})), std::runtime_error)
        << "no widths to write";
    EXPECT_NO_THROW(report::FontProgram(without({"cvt ", "fpgm", "prep", "OS/2"})));
}

// Glyphs of a face that cannot be embedded are drawn as shapes: their outlines become path
// operators, placed on the page (y upwards) and closed figure by figure.
TEST(PdfPath, OutlinesBecomePathOperatorsPlacedOnThePage) {
    QPainterPath path;
    path.addRect(QRectF(1, 2, 3, 4));
    path.moveTo(0, 0);
    path.cubicTo(QPointF(1, 0), QPointF(2, 1), QPointF(2, 2));
    QByteArray out;
    report::pdf::appendPath(out, path, QTransform(1, 0, 0, -1, 10, 100));
    EXPECT_EQ(out, "11 98 m 14 98 l 14 94 l 11 94 l 11 98 l h 10 100 m 11 100 12 99 12 98 c h ");
}

// One A4 page with every kind of item: texts in three alignments and two fonts, texts cut at their
// box and one wider than its box that generation let show whole, a grey bar, a line and a picture
// with a transparent half.
report::Page samplePage(int number) {
    auto fonts = std::make_shared<report::FontTable>();
    const unsigned short title = fonts->indexOf(Font::arial(14).setBold());
    const unsigned short body = fonts->indexOf(Font::arial(9));
    report::Page page;
    page.number = number;
    page.widthMm = 210;
    page.heightMm = 297;
    page.fonts = fonts;
    auto text = [&](QRectF box, const QString& words, unsigned short font,
                    Align align = Align::Left, bool cut = true) {
        report::TextRun run;
        run.box = box;
        run.text = words;
        run.font = font;
        run.align = align;
        run.cut = cut;
        page.items.emplace_back(std::move(run));
    };
    page.items.push_back(report::BoxItem{QRectF(10, 40, 190, 8), 0xffd0d0d0});
    text(QRectF(10, 10, 190, 8), QStringLiteral("Relação de Pallets e Produção"), title,
         Align::Center);
    text(QRectF(12, 41, 60, 5), QStringLiteral("Câmara: Açougue São João"), body);
    text(QRectF(150, 41, 48, 5), QStringLiteral("1.234,567"), body, Align::Right);
    text(QRectF(12, 60, 25, 5), QStringLiteral("Descrição comprida demais para a coluna"), body);
    text(QRectF(80, 60, 12, 5), QStringLiteral("0001234567890"), body, Align::Right);
    text(QRectF(120, 60, 14, 5), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), body, Align::Center);
    text(QRectF(180, 60, 12, 5), QStringLiteral("9.999.999.999,999"), body, Align::Right, false);
    page.items.push_back(report::LineItem{QPointF(10, 55), QPointF(200, 55), 0.5});
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.fillRect(0, 0, 20, 20, QColor(200, 30, 30));
    paint.end();
    page.items.push_back(report::ImageItem{QRectF(160, 10, 40, 20), picture});
    return page;
}

class PdfWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const std::vector<report::Page>& pages) {
        const QString path = dir.filePath("out.pdf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        report::PdfWriter writer(file, titled(QStringLiteral("Relação")));
        for (const report::Page& page : pages) writer.addPage(page);
        writer.finish();
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PdfWriterTest, PagesReadBackWithTheirTextsEmbeddedSubsetsAndPaper) {
    const QString path = write({samplePage(1), samplePage(2)});
    const QString info = pdf_tools::info(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains("Relação")) << info.toStdString();

    // Every font is embedded, as a subset, with its characters mapped back to text.
    const QStringList fonts =
        pdf_tools::run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 2);
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains("CID TrueType")) << font.toStdString();
        EXPECT_TRUE(font.contains(QRegularExpression("yes\\s+yes\\s+yes"))) << font.toStdString();
    }

    const QStringList pages = pdf_tools::text(path).split('\f');
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pages[i].contains("Relação de Pallets e Produção")) << pages[i].toStdString();
        EXPECT_TRUE(
            pages[i].contains(QRegularExpression("Câmara: Açougue São João\\s+1\\.234,567")))
            << pages[i].toStdString();
    }
}

// A text cut at its column's edge carries only what shows into the text layer: search and copy
// find what the reader sees, not the hidden rest.
TEST_F(PdfWriterTest, AClippedTextKeepsOnlyItsVisibleCharactersInTheTextLayer) {
    const QString text = pdf_tools::text(write({samplePage(1)}));
    struct Case {
        const char* why;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c : {Case{"left-aligned, cut on the right", "Descrição", "coluna"},
                          Case{"right-aligned, cut on the left", "7890", "0001"},
                          Case{"centred, cut on both sides", "JKL", "ABC"},
                          Case{"centred, cut on both sides", "JKL", "STU"}}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.why << "\n"
                                                               << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.hidden))) << c.why << "\n"
                                                                 << text.toStdString();
    }
    EXPECT_TRUE(text.contains("9.999.999.999,999")) << "a text not to be cut shows whole";
}

// The page's darkness in cells of 2 mm: what the eye sees of a page, whatever the rasteriser's
// anti-aliasing of single letters.
std::vector<double> cells(const QImage& picture, int cellPixels) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<double> darkness;
    for (int top = 0; top + cellPixels <= grey.height(); top += cellPixels) {
        for (int left = 0; left + cellPixels <= grey.width(); left += cellPixels) {
            double sum = 0;
            for (int y = top; y < top + cellPixels; ++y) {
                const uchar* line = grey.constScanLine(y);
                for (int x = left; x < left + cellPixels; ++x) sum += 255 - line[x];
            }
            darkness.push_back(sum / (cellPixels * cellPixels * 255.0));
        }
    }
    return darkness;
}

QImage screenPicture(const report::Page& page, double dpi) {
    const double pixelsPerMm = dpi / 25.4;
    QImage picture(static_cast<int>(std::lround(page.widthMm * pixelsPerMm)),
                   static_cast<int>(std::lround(page.heightMm * pixelsPerMm)),
                   QImage::Format_ARGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    report::renderPage(page, painter, QPointF(0, 0), pixelsPerMm);
    return picture;
}

double largestDifference(const QImage& a, const QImage& b, int cellPixels) {
    const std::vector<double> x = cells(a, cellPixels);
    const std::vector<double> y = cells(b, cellPixels);
    double largest = 0;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        largest = std::max(largest, std::abs(x[i] - y[i]));
    return largest;
}

TEST_F(PdfWriterTest, APageLooksAsTheScreenShowsIt) {
    constexpr double kDpi = 127;  // five pixels a millimetre
    // Cells of 3 mm; the rasterisers differ by a pixel at edges (about 0.1 of a cell's darkness),
    // a text one millimetre off differs by twice that.
    constexpr int kCell = 15;
    constexpr double kTolerance = 0.15;
    std::vector<report::Page> pages{samplePage(1)};
    auto rows = report::testing::sampleRows({2, 2, 4});
    auto layout = report::testing::sampleReport(*rows);
    std::vector<report::Page> generated = report::generateAll(*layout);
    pages.push_back(generated.front());
    const QString path = write(pages);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString prefix = dir.filePath("page" + QString::number(i));
        const QString page = QString::number(i + 1);
        QProcess::execute("pdftoppm", {"-r", QString::number(kDpi), "-f", page, "-l", page,
                                       "-singlefile", "-png", path, prefix});
        const QImage printed(prefix + ".png");
        ASSERT_FALSE(printed.isNull());
        const QImage screen = screenPicture(pages[i], kDpi);
        EXPECT_LE(std::abs(printed.width() - screen.width()), 2);
        EXPECT_LE(std::abs(printed.height() - screen.height()), 2);
        EXPECT_LT(largestDifference(printed, screen, kCell), kTolerance) << "page " << i + 1;
    }
    // The comparison sees a slip of one millimetre.
    report::Page moved = samplePage(1);
    for (report::DisplayItem& item : moved.items) {
        if (auto* text = std::get_if<report::TextRun>(&item)) text->box.translate(0, 1);
    }
    EXPECT_GT(largestDifference(screenPicture(moved, kDpi), screenPicture(pages[0], kDpi), kCell),
              kTolerance);
}

TEST_F(PdfWriterTest, AFailedWriteIsReported) {
    QBuffer closed;
    EXPECT_THROW(
        {
            report::PdfWriter writer(closed, titled(QStringLiteral("x")));
            writer.addPage(samplePage(1));
            writer.finish();
        },
        std::runtime_error);
}

TEST_F(PdfWriterTest, AWriterLeftWithoutFinishingStopsAndCompletesNothing) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        report::PdfWriter writer(buffer, titled(QStringLiteral("x")));
        for (int page = 1; page <= 20; ++page) writer.addPage(samplePage(page));
    }
    EXPECT_TRUE(buffer.data().startsWith("%PDF-1.4"));
    EXPECT_FALSE(buffer.data().contains("%%EOF"));
}

// A character Liberation Sans lacks is drawn by the face the system falls back to (for Chinese,
// one with CFF outlines): that face is embedded too, with its Unicode map, so the text is found
// by a search and the glyphs are the ones the screen shows.
TEST_F(PdfWriterTest, TextInAFallbackFaceIsEmbeddedAndSearchable) {
    auto fonts = std::make_shared<report::FontTable>();
    report::Page page;
    page.number = 1;
    page.widthMm = 210;
    page.heightMm = 297;
    page.fonts = fonts;
    report::TextRun run;
    run.box = QRectF(20, 20, 170, 12);
    run.text = QStringLiteral("Câmara 冷藏库 3");
    run.font = fonts->indexOf(Font::arial(24));
    page.items.emplace_back(std::move(run));
    const QString path = write({page});

    EXPECT_TRUE(pdf_tools::text(path).contains(QStringLiteral("Câmara 冷藏库 3")));
    const QStringList embedded =
        pdf_tools::run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(embedded.size(), 2) << embedded.join('\n').toStdString();
    EXPECT_TRUE(embedded.filter("CID TrueType").size() == 1) << embedded.join('\n').toStdString();
    EXPECT_TRUE(embedded.filter("CID Type 0C").size() == 1) << embedded.join('\n').toStdString();
    for (const QString& font : embedded)
        EXPECT_TRUE(font.contains(QRegularExpression("yes\\s+yes\\s+yes"))) << font.toStdString();

    constexpr double kDpi = 127;
    const QString prefix = dir.filePath("fallback");
    QProcess::execute("pdftoppm",
                      {"-r", QString::number(kDpi), "-singlefile", "-png", path, prefix});
    const QImage printed(prefix + ".png");
    ASSERT_FALSE(printed.isNull());
    // Cells of 3 mm, as for the sample page; a wrong glyph 8 mm tall differs by far more.
    EXPECT_LT(largestDifference(printed, screenPicture(page, kDpi), 15), 0.15);
}

}  // namespace
