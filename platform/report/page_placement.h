// Where a report page lands on the paper of a printer (DESIGN section 6, layer 4): always whole.
// The page is drawn at its own size from the paper's top-left corner when it fits there and all
// of its print (the page inside its margins) lies in the area the printer can print: the driver's
// unprintable margins never push it towards the far edges. Otherwise (other paper, such as US
// Letter for an A4 report, or margins wider than the report's) it is scaled down, proportions
// kept, to fit the printable area, and centred in it:
//
//   paper ┌──────────────┐        paper ┌──────────────┐
//         │┌────────────┐│              │  ┌────────┐  │  ← the page, scaled to the
//         ││ page, 1:1  ││              │  │  page  │  │    printable height and
//         │└────────────┘│              │  └────────┘  │    centred across it
//         └──────────────┘              └──────────────┘
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

#include "platform/report/geometry.h"

namespace report {

struct PagePlacement {
    QPointF originMm;  // where the page's top-left corner lands, from the paper's corner
    double scale = 1;  // paper millimetres per page millimetre; never above 1
};

// `print` is the part of the page that holds print, in page millimetres; `unprintable` the
// margins of the paper the printer cannot print on (left, top, right, bottom).
PagePlacement placePage(QSizeF pageMm, const RectMm& print, QSizeF paperMm, QMarginsF unprintable);

}  // namespace report
