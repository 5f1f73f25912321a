// Where a report page lands on a printer's paper: whole, on every paper and under any margins a
// driver declares.
#include <gtest/gtest.h>

#include "platform/report/page_placement.h"

namespace {

using report::placePage;

// The plant reports' A4 page and the part of it inside its margins.
const QSizeF kPage(210.08, 296.86);
const QRectF kPrint(6.35, 6.35, 210.08 - 12.7, 296.86 - 6.35 - 8.89);

TEST(PagePlacementTest, ThePageIsDrawnAsItIsWhereItFitsAndScaledIntoThePrintableAreaWhereNot) {
    struct Case {
        const char* why;
        QSizeF paper;
        QMarginsF unprintable;
        double scale;
        QPointF origin;
    };
    const Case cases[] = {
        {"A4 paper, no margins: as it is", {210, 297}, {}, 1, {0, 0}},
        {"margins inside the report's: as it is, from the paper's corner, not pushed off by them",
         {210, 297},
         {4.23, 4.23, 4.23, 4.23},
         1,
         {0, 0}},
        {"a top margin wider than the report's: scaled to the printable height, centred",
         {210, 297},
         {6.35, 12.7, 6.35, 12.7},
         271.6 / 296.86,
         {6.35 + (197.3 - 210.08 * 271.6 / 296.86) / 2, 12.7}},
        {"US Letter is shorter: scaled to its height, centred across",
         {215.9, 279.4},
         {},
         279.4 / 296.86,
         {(215.9 - 210.08 * 279.4 / 296.86) / 2, 0}},
        {"larger paper: never enlarged, drawn from the corner", {297, 420}, {}, 1, {0, 0}},
        {"landscape A4: scaled to its height",
         {297, 210},
         {},
         210 / 296.86,
         {(297 - 210.08 * 210 / 296.86) / 2, 0}},
    };
    for (const Case& c : cases) {
        const report::PagePlacement placed = placePage(kPage, kPrint, c.paper, c.unprintable);
        EXPECT_NEAR(placed.scale, c.scale, 1e-6) << c.why;
        EXPECT_NEAR(placed.originMm.x(), c.origin.x(), 1e-6) << c.why;
        EXPECT_NEAR(placed.originMm.y(), c.origin.y(), 1e-6) << c.why;
        // Nothing of the page lies outside the printable area once scaled.
        if (placed.scale < 1) {
            const QRectF printable = QRectF(QPointF(0, 0), c.paper).marginsRemoved(c.unprintable);
            const QRectF page(placed.originMm, kPage * placed.scale);
            EXPECT_TRUE(printable.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(page)) << c.why;
        }
    }
}

}  // namespace
