// The report's outline: groups that are outline levels leave an entry on the page where they
// start, nested in layout order, and the PDF carries the same entries as bookmarks that a real
// reader (mutool) lists with their pages; the PDF's metadata as pdfinfo reads it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "sample_report.h"
#include "tests/pdf_tools.h"
#include "version.h"

namespace {

struct Entry {
    int level;
    QString title;
    int page;

    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* out) {
    *out << e.level << ' ' << e.title.toStdString() << " p." << e.page;
}

class OutlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
        layout->groups()[0].setOutline("CAMARA");
        layout->groups()[1].setOutline("PALLET", "0", "Pallet ");
    }

    std::vector<Entry> entries(const std::vector<report::Page>& pages) {
        std::vector<Entry> found;
        for (const report::Page& page : pages) {
            for (const report::OutlineMark& mark : page.outline)
                found.push_back({mark.level, mark.title, page.number});
        }
        return found;
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
};

// Each entry is on the page where its group's first band is: the chamber's header, the pallet's
// first row, under the mark's top.
TEST_F(OutlineTest, EntriesLandOnThePageWhereTheirGroupStarts) {
    const std::vector<report::Page> pages = report::generateAll(*layout);
    ASSERT_GT(pages.size(), 3U);
    const std::vector<Entry> outline = entries(pages);
    ASSERT_EQ(outline.size(), 3U * (1 + 6));
    EXPECT_EQ(outline[0], (Entry{0, "Camara A", 1}));
    EXPECT_EQ(outline[1], (Entry{1, "Pallet 101", 1}));
    EXPECT_EQ(outline[7].title, "Camara B");
    EXPECT_EQ(outline[20], (Entry{1, "Pallet 306", outline[20].page}));
    int before = 1;
    for (const report::Page& page : pages) {
        for (const report::OutlineMark& mark : page.outline) {
            EXPECT_GE(page.number, before) << "in the report's order";
            before = page.number;
            const QString shown = mark.level == 0 ? mark.title : mark.title.mid(7);
            bool below = false;
            for (const report::TextRun* run : page.texts()) {
                if (run->text == shown && run->box.top() >= mark.topMm - 0.01) below = true;
            }
            EXPECT_TRUE(below) << mark.title.toStdString() << " on page " << page.number;
        }
    }
}

// A group that is no outline level leaves no entry, and the levels close up: with only the
// pallets in the outline, they are its top level.
TEST_F(OutlineTest, OnlyOutlineGroupsMakeEntries) {
    layout->groups()[0].setOutline(QString());
    const std::vector<Entry> outline = entries(report::generateAll(*layout));
    ASSERT_EQ(outline.size(), 18U);
    for (const Entry& e : outline) EXPECT_EQ(e.level, 0) << e.title.toStdString();
}

// mutool lists the bookmarks: the same titles, nested as in the outline, each going to its page.
TEST_F(OutlineTest, ThePdfCarriesTheOutlineAsBookmarks) {
    QTemporaryDir dir;
    const QString path = dir.filePath("outline.pdf");
    const std::vector<Entry> expected = entries(report::generateAll(*layout));
    report::writePdf(*layout, path);
    ASSERT_EQ(pdf_tools::problems(path), QString());
    const QString listed =
        pdf_tools::run("mutool", {"show", path, "outline"}).replace("\r\n", "\n");
    // Each line: an open/closed mark, a tab more for each level down, the title in quotes, the
    // page.
    static const QRegularExpression line(R"re(^[|+-]\t(\t*)"(.*)"\t#page=(\d+))re");
    std::vector<Entry> read;
    for (const QString& each : listed.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(each);
        ASSERT_TRUE(m.hasMatch()) << each.toStdString();
        read.push_back(
            {static_cast<int>(m.capturedLength(1)), m.captured(2), m.captured(3).toInt()});
    }
    EXPECT_EQ(read, expected) << listed.toStdString();
}

// A report without outline levels writes no outline at all.
TEST_F(OutlineTest, NoOutlineLevelsNoBookmarks) {
    for (report::Group& g : layout->groups()) g.setOutline(QString());
    QTemporaryDir dir;
    const QString path = dir.filePath("plain.pdf");
    report::writePdf(*layout, path);
    ASSERT_EQ(pdf_tools::problems(path), QString());
    EXPECT_EQ(pdf_tools::run("mutool", {"show", path, "outline"}).trimmed(), QString());
}

// The document says who made it, what it is about, in which language, with which program, and
// when: in local time with its offset (here a plant three hours behind UTC).
TEST_F(OutlineTest, ThePdfDescribesItself) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    layout->setTitle(QString::fromUtf8("Relação de Pallets e Produção"));
    layout->setAuthor("MARIA");
    layout->setSubject(QString::fromUtf8("Empresa: 1 - Frigorífico; Câmara: <Todas>"));
    QTemporaryDir dir;
    const QString path = dir.filePath("info.pdf");
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    report::writePdf(*layout, path);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    qputenv("TZ", zone);
    tzset();
    ASSERT_EQ(pdf_tools::problems(path), QString());
    const QString info = pdf_tools::run("pdfinfo", {"-isodates", path});
    const auto field = [&info](const char* name) {
        const QRegularExpression re(QStringLiteral("^%1:\\s+(.*)$").arg(name),
                                    QRegularExpression::MultilineOption);
        return re.match(info).captured(1).trimmed();
    };
    EXPECT_EQ(field("Title"), QString::fromUtf8("Relação de Pallets e Produção"));
    EXPECT_EQ(field("Author"), "MARIA");
    EXPECT_EQ(field("Subject"), QString::fromUtf8("Empresa: 1 - Frigorífico; Câmara: <Todas>"));
    EXPECT_EQ(field("Creator"), QStringLiteral("palletreport %1").arg(pallet::kVersion));
    EXPECT_TRUE(
        field("Producer").startsWith(QStringLiteral("palletreport %1").arg(pallet::kVersion)))
        << field("Producer").toStdString();
    for (const char* date : {"CreationDate", "ModDate"}) {
        QString written = field(date);
        EXPECT_TRUE(written.endsWith("-03")) << date << ' ' << written.toStdString();
        const QDateTime when = QDateTime::fromString(written + ":00", Qt::ISODate);
        ASSERT_TRUE(when.isValid()) << info.toStdString();
        EXPECT_EQ(when.offsetFromUtc(), -3 * 3600);
        EXPECT_GE(when, before);
        EXPECT_LE(when, after);
    }
    EXPECT_EQ(pdf_tools::run("mutool", {"show", path, "trailer/Root/Lang"}).trimmed(), "(pt-BR)");
}

}  // namespace
