// What of a cut text shows (DESIGN section 6, output).
#include "platform/report/visible_text.h"

#include <algorithm>

namespace report {

namespace {

// The first count in [low, high] for which `past` holds; high when none does.
qsizetype firstPast(qsizetype low, qsizetype high, const std::function<bool(qsizetype)>& past) {
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (past(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

}  // namespace

VisibleRange visibleRange(const QString& text, double textLeft, double boxLeft, double boxRight,
                          const std::function<double(qsizetype)>& prefixWidth) {
    const qsizetype n = text.size();
    const auto endsAt = [&](qsizetype length) { return textLeft + prefixWidth(length); };
    // The first character that ends after the box's left edge.
    qsizetype first = firstPast(0, n, [&](qsizetype i) { return endsAt(i + 1) > boxLeft; });
    // One past the last character that starts before the box's right edge.
    qsizetype end = firstPast(first, n, [&](qsizetype i) { return endsAt(i) >= boxRight; });
    if (first > 0 && first < n && text[first].isLowSurrogate()) --first;
    if (end < n && text[end].isLowSurrogate()) ++end;
    return {first, std::max(first, end)};
}

}  // namespace report
