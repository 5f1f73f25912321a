// The viewer widget, offscreen: production page by page, paging, zoom modes and scrolling.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/report/viewer.h"
#include "sample_report.h"

namespace {

class ViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = report::testing::sampleRows({3, 10, 20});
        layout = report::testing::sampleReport(*rows);
        viewer.resize(800, 600);
        viewer.setReport(layout.get());
        viewer.show();
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    report::Viewer viewer;
};

TEST_F(ViewerTest, ProducingShowsPageOneAtOnceAndTheRestFromTheEventLoop) {
    QSignalSpy pages(&viewer, &report::Viewer::pageChanged);
    viewer.produce();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(pages.count(), 1);
    EXPECT_FALSE(viewer.isComplete());
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isComplete(); }, 10000));
    EXPECT_GT(viewer.pageCount(), 5);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Página 1 de %1").arg(viewer.pageCount()));
}

TEST_F(ViewerTest, PagingMovesWithinTheReport) {
    viewer.produce();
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
    viewer.gotoPage(0);
    EXPECT_EQ(viewer.currentPage(), 1);
}

TEST_F(ViewerTest, ZoomModesScaleThePage) {
    viewer.produce();
    const int usable = viewer.visibleWidth() - 2 * viewer.pageMargin();
    EXPECT_NEAR(viewer.pixelsPerMm() * layout->page().width, usable, 1.0);
    EXPECT_EQ(viewer.horizontalRange(), viewer.visibleWidth());

    viewer.setZoomMode(report::Viewer::ZoomMode::WholePage);
    EXPECT_LE(viewer.pixelsPerMm() * layout->page().height + 2 * viewer.pageMargin(),
              viewer.visibleHeight() + 1);

    viewer.setZoomPercentage(100);
    EXPECT_NEAR(viewer.pixelsPerMm(), viewer.logicalDpiX() / 25.4, 1e-9);
    viewer.setZoomPercentage(150);
    EXPECT_GT(viewer.horizontalRange(), viewer.visibleWidth());
}

TEST_F(ViewerTest, ScrollPositionsStayWithinTheirRange) {
    viewer.produce();
    const int bottom = viewer.verticalRange() - viewer.visibleHeight();
    EXPECT_GT(bottom, 0);
    viewer.setVerticalPosition(bottom + 500);
    EXPECT_EQ(viewer.verticalPosition(), bottom);
    viewer.nextPage();
    EXPECT_EQ(viewer.verticalPosition(), 0);
    EXPECT_GT(viewer.verticalStep(), 0);
}

}  // namespace
