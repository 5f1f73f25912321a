// The decisions of pagination as pure functions of heights.
#include "platform/report/page_breaks.h"

#include <algorithm>

namespace report {

// Compares heights so that an exact fit stays on the page. With 100 remaining of 250, a kept group
// of 120 moves, while one of 300 starts where it is.
bool bandStartsNewPage(double height, const PageSpace& page) {
    return height > page.remaining && !page.bodyEmpty;
}

bool keptGroupStartsNewPage(double height, const PageSpace& page) {
    return height <= page.capacity && bandStartsNewPage(height, page);
}

bool groupFlowsFromStart(bool parentFlows, bool keepTogether) {
    return parentFlows && !keepTogether;
}

bool groupStillHeld(bool keepTogether, double height, double capacity) {
    return keepTogether && height <= capacity;
}

std::size_t bandsBeforeBreak(std::span<const WaitingBand> bands, const PageSpace& page) {
    double total = 0;
    for (const WaitingBand& band : bands) total += band.height;
    if (total <= page.remaining) return bands.size();
    if (!page.bodyEmpty && total <= page.capacity) return 0;
    std::size_t fit = 0;
    double used = 0;
    while (fit < bands.size() && used + bands[fit].height <= page.remaining) {
        used += bands[fit].height;
        ++fit;
    }
    while (fit > 0 && bands[fit - 1].role == BandRole::Leading) --fit;
    if (fit > 0 || !page.bodyEmpty) return fit;
    // Not even the first row fits an empty page: it prints anyway, with its headers.
    while (fit < bands.size() && bands[fit].role == BandRole::Leading) ++fit;
    return std::min(fit + 1, bands.size());
}

}  // namespace report
