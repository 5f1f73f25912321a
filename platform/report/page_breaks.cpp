// The decisions of pagination as pure functions of heights.
#include "platform/report/page_breaks.h"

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

}  // namespace report
