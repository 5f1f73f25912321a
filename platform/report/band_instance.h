// One printing of a band, captured when its row is read (DESIGN section 6, generation): the
// texts its elements print, already formatted and wrapped, and its height. Pagination places
// these; the page model is made from them only once their page is known, because the page decides
// what "print only when changed" shows and what the page number is.
#pragma once

#include <QString>
#include <vector>

#include "platform/report/band.h"

namespace report {

struct PrintedElement {
    const Element* element = nullptr;
    QString text;        // lines separated by '\n' for wrapped texts; unused for shapes
    RectMm rect;         // the element's box when captured
    bool force = false;  // prints even if unchanged (the first line of a named group)
    Overflow overflow = Overflow::Cut;  // how its text prints when wider than its box
};

struct BandInstance {
    const Band* band = nullptr;
    double height = 0;  // the band's height, grown by wrapped texts
    std::vector<PrintedElement> parts;
};

}  // namespace report
