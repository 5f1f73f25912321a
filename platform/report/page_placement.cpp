// Where a report page lands on the paper of a printer (DESIGN section 6, layer 4).
#include "platform/report/page_placement.h"

#include <algorithm>

namespace report {

namespace {

// Paper sizes are named in whole millimetres or points, page sizes come from inches: a page this
// close to the paper is the paper's own size.
constexpr double kSameSizeMm = 1.0;

bool fitsIn(QSizeF inner, QSizeF outer) {
    return inner.width() <= outer.width() + kSameSizeMm &&
           inner.height() <= outer.height() + kSameSizeMm;
}

}  // namespace

PagePlacement placePage(QSizeF pageMm, const RectMm& print, QSizeF paperMm, QMarginsF unprintable) {
    const RectMm printable = RectMm(QPointF(0, 0), paperMm).marginsRemoved(unprintable);
    if (fitsIn(pageMm, paperMm) && printable.contains(print)) return {};
    if (pageMm.isEmpty() || printable.isEmpty()) return {};
    const double scale =
        std::min({1.0, printable.width() / pageMm.width(), printable.height() / pageMm.height()});
    const QSizeF placed = pageMm * scale;
    const QPointF origin(printable.left() + (printable.width() - placed.width()) / 2,
                         printable.top() + (printable.height() - placed.height()) / 2);
    return {origin, scale};
}

}  // namespace report
