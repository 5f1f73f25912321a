// The decisions of pagination (DESIGN section 6, generation) as pure functions of heights in
// millimetres: whether what comes next starts a new page, and whether a group is still held back
// to be placed whole. The paginator asks them; tests read them from a table of cases.
//
//   page body ─┬─ bands placed           ┐
//              ├─ last band placed       │ capacity (an empty page's body)
//              ├─ remaining              │
//   footer ────┴─────────────────────────┘
#pragma once

#include <cstddef>
#include <span>

namespace report {

// The page being filled, as the decisions see it.
struct PageSpace {
    double remaining = 0;   // between the last band placed and the page footer
    double capacity = 0;    // of an empty page: between the page header and the page footer
    bool bodyEmpty = true;  // nothing placed under the page header yet
};

// Whether a band `height` tall (with the group headers that wait for it) goes to a new page: when
// it does not fit what remains, unless the page is still empty, where a band taller than any page
// prints anyway.
bool bandStartsNewPage(double height, const PageSpace& page);

// Whether a complete group kept together, `height` tall, starts on a new page: when it does not
// fit what remains but fits an empty page. A group taller than a page starts where it is.
bool keptGroupStartsNewPage(double height, const PageSpace& page);

// Whether a group opening now flows (its bands are placed as they come) rather than being held
// back: only when its parent flows (or it has none) and it is not kept together.
bool groupFlowsFromStart(bool parentFlows, bool keepTogether);

// Whether a group held back so far, `height` tall by now, is still held: it is kept together and
// still fits an empty page. Once it is not, its bands placed so far print and the rest flow.
bool groupStillHeld(bool keepTogether, double height, double capacity);

// What a band waiting to be placed is to its neighbours.
enum class BandRole : unsigned char {
    Leading,   // a group header: never ends a page without the band that follows it
    Row,       // a detail line, or any band that stands by itself
    Trailing,  // a group footer or the summary: never begins a page without the row before it
};

struct WaitingBand {
    BandRole role = BandRole::Row;
    double height = 0;
};

// How many of the waiting bands print on this page before it ends. They are the headers of the
// groups a row opens, the row, and the footers (and the summary) that close after it, so they
// move to the next page together: no header ends a page alone, no footer begins one alone. All of
// them when they fit; none when they do not but fit an empty page. Bands too tall for any page
// together break where they must: what fits here prints here, a header staying with its row, and
// an empty page takes at least its first row.
std::size_t bandsBeforeBreak(std::span<const WaitingBand> bands, const PageSpace& page);

}  // namespace report
