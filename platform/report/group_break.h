// Group breaks (DESIGN section 6, generation) as a pure function of two consecutive rows: which
// groups end and start again between them. Tests read it from a table of cases.
#pragma once

#include <QVariant>
#include <cstddef>
#include <vector>

namespace report {

// The outermost group whose break column holds a different value in `current` than in
// `previous`: that group and every group inside it end and start again. `groupColumns` holds each
// group's column, outermost first; a group whose column the rows lack (-1) never breaks. Returns
// groupColumns.size() when no group breaks. Null equals null, and differs from any value.
std::size_t groupBreakLevel(const std::vector<int>& groupColumns,
                            const std::vector<QVariant>& previous,
                            const std::vector<QVariant>& current);

}  // namespace report
