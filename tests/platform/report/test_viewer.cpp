// The viewer widget, offscreen: production page by page, paging, zoom modes, scrolling, printing
// what it shows, and how it draws a picture.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "platform/report/print_dialogs.h"
#include "platform/report/viewer.h"
#include "sample_report.h"
#include "tests/platform/report/print_to_file.h"

namespace {

// The rows of the report, counting how often the report starts them over and how many it reads;
// reading fails, as a lost connection does, after `failAfter` rows when it is not negative.
class CountingRows final : public report::RowSource {
  public:
    // Keeps a reference, so the wrapped rows must outlive this object. The default of -1 never
    // equals the count of rows read, so reading then never fails.
    explicit CountingRows(report::RowSource& rows, int failAfter = -1)
        : rows_(rows), failAfter_(failAfter) {}

    QStringList columns() const override { return rows_.columns(); }
    // rowsRead is not reset here: a second reading of the table would push it past the table's row
    // count.
    void restart() override {
        ++restarts;
        rows_.restart();
    }
    bool next() override {
        // Tested before the row is fetched: with 0 the first call throws, with 300 the 301st does.
        // The count then stands still, so each later call throws as well.
        if (rowsRead == failAfter_) throw std::runtime_error("ORA-03113: end-of-file on channel");
        const bool more = rows_.next();
        // The call that finds the end is not counted, so one full reading leaves rowsRead equal to
        // the table's row count.
        if (more) ++rowsRead;
        return more;
    }
    QVariant value(int column) const override { return rows_.value(column); }

    int restarts = 0;
    int rowsRead = 0;

  private:
    report::RowSource& rows_;
    int failAfter_;
};

// The words of the status line, which the window around the viewer gives it.
void giveStatusWords(report::Viewer& viewer) {
    // The page text takes the page and the page count; the producing and failed texts take that
    // finished text as their %1, giving for example "Page 1 of 4 (producing)".
    viewer.setPageStatusText(QStringLiteral("Page %1 of %2"));
    viewer.setProducingText(QStringLiteral("%1 (producing)"));
    viewer.setFailedText(QStringLiteral("%1 (failed)"));
    viewer.setNothingProducedText(QStringLiteral("Nothing produced"));
}

class ViewerTest : public ::testing::Test {
  protected:
    // Stops short of produce, so that a test can still attach a spy or change the layout first.
    // The fixed size gives the zoom and scroll tests a known window.
    void SetUp() override {
        rows = report::testing::sampleRows({3, 10, 20});
        layout = report::testing::sampleReport(*rows);
        viewer.resize(800, 600);
        viewer.setReport(layout.get());
        giveStatusWords(viewer);
        viewer.show();
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    // Declared last and so destroyed first, because it is given only a plain pointer to the
    // layout.
    report::Viewer viewer;
};

TEST_F(ViewerTest, ProducingShowsPageOneAtOnceAndTheRestFromTheEventLoop) {
    QSignalSpy pages(&viewer, &report::Viewer::pageChanged);
    viewer.produce();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(pages.count(), 1);
    // No events have run since produce, so the remaining pages are still to come; qWaitFor below
    // runs the event loop that makes them.
    EXPECT_FALSE(viewer.isComplete());
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isComplete(); }, 10000));
    EXPECT_GT(viewer.pageCount(), 5);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Page 1 of %1").arg(viewer.pageCount()));
}

TEST_F(ViewerTest, TheStatusLineShowsItsOwnersWordsAtOnce) {
    QSignalSpy status(&viewer, &report::Viewer::statusChanged);
    viewer.produce();
    EXPECT_EQ(viewer.statusText(),
              QStringLiteral("Page 1 of %1 (producing)").arg(viewer.pageCount()));
    // Nothing runs the event loop in this test, so production stays unfinished and the new words
    // must show in the same state.
    viewer.setPageStatusText(QStringLiteral("Página %1 de %2"));
    viewer.setProducingText(QStringLiteral("%1 (gerando...)"));
    EXPECT_EQ(viewer.statusText(),
              QStringLiteral("Página 1 de %1 (gerando...)").arg(viewer.pageCount()));
    // One signal comes from produce and one from each of the two setters. The words given in SetUp
    // came before the spy and are not counted.
    EXPECT_EQ(status.count(), 3) << "each change of words is told";
}

TEST_F(ViewerTest, PagingMovesWithinTheReport) {
    viewer.produce();
    // Going to the last page first finishes production, so the page count must be read after this
    // call to be final.
    viewer.lastPage();
    const int last = viewer.pageCount();
    EXPECT_EQ(viewer.currentPage(), last);
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), last);
    viewer.priorPage();
    EXPECT_EQ(viewer.currentPage(), last - 1);
    viewer.firstPage();
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.priorPage();
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.gotoPage(3);
    EXPECT_EQ(viewer.currentPage(), 3);
    // A number below the first page goes to page one; the failure test below covers numbers past
    // the end.
    viewer.gotoPage(0);
    EXPECT_EQ(viewer.currentPage(), 1);
}

TEST_F(ViewerTest, ZoomModesScaleThePage) {
    viewer.produce();
    // No zoom mode has been set yet, so this checks the initial one: the page fills the visible
    // width less a margin on either side. The tolerance of one pixel allows for rounding.
    const int usable = viewer.visibleWidth() - 2 * viewer.pageMargin();
    EXPECT_NEAR(viewer.pixelsPerMm() * layout->page().width, usable, 1.0);
    EXPECT_EQ(viewer.horizontalRange(), viewer.visibleWidth());

    viewer.setZoomMode(report::Viewer::ZoomMode::WholePage);
    EXPECT_LE(viewer.pixelsPerMm() * layout->page().height + 2 * viewer.pageMargin(),
              viewer.visibleHeight() + 1);

    viewer.setZoomPercentage(100);
    // An inch is 25.4 mm, so at 100 percent a screen of 96 dots per inch shows about 3.78 pixels
    // per millimetre.
    EXPECT_NEAR(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4, 1e-9);
    viewer.setZoomPercentage(150);
    EXPECT_GT(viewer.horizontalRange(), viewer.visibleWidth());
}

TEST_F(ViewerTest, ScrollPositionsStayWithinTheirRange) {
    viewer.produce();
    const int bottom = viewer.verticalRange() - viewer.visibleHeight();
    // The page must be taller than the window, or the clamping below would prove nothing.
    EXPECT_GT(bottom, 0);
    viewer.setVerticalPosition(bottom + 500);
    EXPECT_EQ(viewer.verticalPosition(), bottom);
    viewer.nextPage();
    // The view was at the bottom of the page before; a new page starts at its top.
    EXPECT_EQ(viewer.verticalPosition(), 0);
    EXPECT_GT(viewer.verticalStep(), 0);
}

TEST(ViewerPrintTest, PrintsThePagesItShowsWithoutReadingTheRowsAgain) {
    auto table = report::testing::sampleRows({3, 10, 20});
    CountingRows rows(*table);
    auto layout = report::testing::sampleReport(rows);
    report::Viewer viewer;
    viewer.resize(800, 600);
    viewer.setReport(layout.get());
    giveStatusWords(viewer);
    viewer.show();
    QTemporaryDir dir;
    testing_support::PrintToFile dialogs(dir.filePath("printed.pdf"));
    report::ScopedPrintDialogs scoped(dialogs);

    viewer.produce();
    viewer.lastPage();
    ASSERT_TRUE(viewer.isComplete());
    const int pages = viewer.pageCount();
    EXPECT_TRUE(viewer.print());
    // Printed twice, because the pages must survive the first printing. One restart and one
    // table's worth of rows in all show that both printings used the pages already produced.
    EXPECT_TRUE(viewer.print());
    EXPECT_EQ(rows.restarts, 1);
    EXPECT_EQ(rows.rowsRead, static_cast<int>(table->rowCount()));
    EXPECT_EQ(viewer.pageCount(), pages);
}

TEST(ViewerPrintTest, PrintingBeforeTheLastPageIsProducedGoesOnWithTheSameRows) {
    auto table = report::testing::sampleRows({3, 10, 20});
    CountingRows rows(*table);
    auto layout = report::testing::sampleReport(rows);
    report::Viewer viewer;
    viewer.setReport(layout.get());
    giveStatusWords(viewer);
    QTemporaryDir dir;
    testing_support::PrintToFile dialogs(dir.filePath("printed.pdf"));
    report::ScopedPrintDialogs scoped(dialogs);

    viewer.produce();
    // Guards the premise: without an event loop run, rows are still unread when print is called.
    // Print must then read on from there, so the counters end as after a single production.
    ASSERT_FALSE(viewer.isComplete());
    EXPECT_TRUE(viewer.print());
    EXPECT_TRUE(viewer.isComplete());
    EXPECT_EQ(rows.restarts, 1);
    EXPECT_EQ(rows.rowsRead, static_cast<int>(table->rowCount()));
}

TEST(ViewerFailureTest, AfterAFailedProductionNoRowIsReadAgainAndNothingIsPrinted) {
    struct Case {
        const char* why;
        int failAfter;
    };
    // The first page is made inside produce, so a failure at row 0 is thrown to the caller. By row
    // 300 produce has returned, and the failure comes from the event loop as a signal.
    for (const Case& c : {Case{"on the first page", 0}, Case{"on a later page", 300}}) {
        auto table = report::testing::sampleRows({3, 10, 20});
        CountingRows rows(*table, c.failAfter);
        auto layout = report::testing::sampleReport(rows);
        report::Viewer viewer;
        viewer.setReport(layout.get());
        giveStatusWords(viewer);
        QTemporaryDir dir;
        testing_support::PrintToFile dialogs(dir.filePath("printed.pdf"));
        report::ScopedPrintDialogs scoped(dialogs);
        QSignalSpy failed(&viewer, &report::Viewer::productionFailed);

        try {
            viewer.produce();
            EXPECT_TRUE(failed.wait(10000)) << c.why;
        } catch (const std::runtime_error& e) {
            // Only the failure on the first page may arrive as an exception; one thrown in the
            // other case fails here.
            EXPECT_EQ(c.failAfter, 0) << c.why << ": " << e.what();
        }
        const int pages = viewer.pageCount();
        // Compares two conditions: there are no pages exactly when the first one failed.
        EXPECT_EQ(pages == 0, c.failAfter == 0) << c.why << ": the pages before the failure stay";
        EXPECT_EQ(
            viewer.statusText(),
            c.failAfter == 0
                ? QStringLiteral("Nothing produced")
                : QStringLiteral("Page %1 of %2 (failed)").arg(viewer.currentPage()).arg(pages))
            << c.why;

        viewer.lastPage();
        viewer.gotoPage(pages + 5);
        // Past the end the viewer stays on the last page it has; with no pages at all, the current
        // page is 0.
        EXPECT_EQ(viewer.currentPage(), pages) << c.why;
        EXPECT_THROW(viewer.print(), std::runtime_error) << c.why;
        // The refusal comes before the user is asked for a printer.
        EXPECT_EQ(dialogs.shown, 0) << c.why;
        EXPECT_EQ(rows.rowsRead, c.failAfter) << c.why;
        // Neither paging nor printing started the rows over after the failure.
        EXPECT_EQ(rows.restarts, 1) << c.why;
    }
}

TEST_F(ViewerTest, APictureShownSmallerThanItIsIsFilteredNotSampled) {
    // A one-pixel red and blue checkerboard: filtered it blends into purple, sampled it stays red
    // and blue.
    QImage checker(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < checker.height(); ++y) {
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    // Added before produce, so that the picture is part of the first page when it is laid out.
    layout->pageHeader().add(
        report::Element::image("ppLogo").setImage(checker).setRect(0, 0, 40, 20));
    viewer.produce();
    const QImage shown = viewer.viewport()->grab().toImage();
    int purple = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Red and blue mixed evenly give about (127, 0, 127), which counts. Pure red or blue
            // fails on the difference of 255, white on its green, and black on its red.
            purple += std::abs(c.red() - c.blue()) < 60 && c.red() > 80 && c.green() < 60;
        }
    }
    EXPECT_GT(purple, 1000);
}

}  // namespace
