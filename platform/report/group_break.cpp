// Group breaks as a pure function of two consecutive rows.
#include "platform/report/group_break.h"

namespace report {

// Walks the group columns from the outermost inwards and stops at the first difference: with
// columns {2, 0}, a change in both cells returns 0. A column past the end of either row is
// skipped.
std::size_t groupBreakLevel(const std::vector<int>& groupColumns,
                            const std::vector<QVariant>& previous,
                            const std::vector<QVariant>& current) {
    for (std::size_t level = 0; level < groupColumns.size(); ++level) {
        const int column = groupColumns[level];
        if (column < 0) continue;
        const auto at = static_cast<std::size_t>(column);
        if (at >= previous.size() || at >= current.size()) continue;
        if (current[at] != previous[at]) return level;
    }
    return groupColumns.size();
}

}  // namespace report
