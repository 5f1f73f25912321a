// The page model (DESIGN section 6, layer 3).
#include "platform/report/page.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace report {

// Interns fonts and reads text back out of a page's display list. Fonts are only appended, so an
// index handed out stays valid while the table grows. textLines() builds on texts(), whose
// pointers lead into the page's items and hold only until that vector changes.
unsigned short FontTable::indexOf(const Font& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) return static_cast<unsigned short>(found - fonts_.begin());
    fonts_.push_back(font);
    return static_cast<unsigned short>(fonts_.size() - 1);
}

std::vector<const TextRun*> Page::texts() const {
    std::vector<const TextRun*> runs;
    for (const DisplayItem& item : items) {
        if (const auto* run = std::get_if<TextRun>(&item)) runs.push_back(run);
    }
    return runs;
}

QStringList Page::textLines() const {
    std::vector<const TextRun*> runs = texts();
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) {
        return a->box.top() < b->box.top();
    });
    std::vector<std::vector<const TextRun*>> rows;
    for (const TextRun* run : runs) {
        if (run->text.isEmpty()) continue;
        // Compared with the row's first run, not its latest, so small steps cannot chain: tops
        // 10.0, 10.4 and 10.8 give one row of two runs and a second row.
        if (rows.empty() || std::fabs(run->box.top() - rows.back().front()->box.top()) > 0.5) {
            rows.emplace_back();
        }
        rows.back().push_back(run);
    }
    QStringList lines;
    for (std::vector<const TextRun*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const TextRun* a, const TextRun* b) {
            return a->box.left() < b->box.left();
        });
        QStringList parts;
        for (const TextRun* run : row) parts.append(run->text);
        lines.append(parts.join(u' '));
    }
    return lines;
}

}  // namespace report
