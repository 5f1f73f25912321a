// What of a cut text shows (DESIGN section 6, output): the characters of a text drawn from a given
// left edge that show at least in part between a box's edges. The PDF writer draws only those and
// the preview's search finds only those, so both agree with what the screen's clip shows.
#pragma once

#include <QString>
#include <functional>

namespace report {

// The characters [first, end) of a text; end == first when none shows.
struct VisibleRange {
    qsizetype first = 0;
    qsizetype end = 0;
};

// `prefixWidth(length)` is the width of the text's first `length` characters (0 for none), in the
// unit of the edges. Prefix widths grow with their length, so both ends are found by bisection;
// a surrogate pair is never split.
VisibleRange visibleRange(const QString& text, double textLeft, double boxLeft, double boxRight,
                          const std::function<double(qsizetype)>& prefixWidth);

}  // namespace report
