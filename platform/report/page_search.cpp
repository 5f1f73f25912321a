// Finding text on the page model (DESIGN section 6, layer 3).
#include "platform/report/page_search.h"

#include <algorithm>

#include "platform/report/visible_text.h"

namespace report {

namespace {

// The character as the search compares it: lower case, without its accent; 0 for a mark that
// only carries an accent (a text written decomposed).
char16_t folded(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return (u >= 'A' && u <= 'Z') ? static_cast<char16_t>(u + ('a' - 'A')) : u;
    if (c.category() == QChar::Mark_NonSpacing) return 0;
    QChar base = c;
    if (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (!parts.isEmpty()) base = parts.front();
    }
    return base.toCaseFolded().unicode();
}

// A thousands or decimal separator, as number formats print them between digits.
bool isSeparator(char16_t c) {
    return c == u'.' || c == u',' || c == u'\'' || c == u'\u00a0' || c == u'\u202f' ||
           c == u'\u2009' || c == u' ';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Where a run's text starts, in millimetres from the paper's left edge.
double textLeft(const TextRun& run, double width) {
    switch (run.align) {
        case Align::Right:
            return run.box.right() - width;
        case Align::Center:
            return run.box.center().x() - width / 2;
        default:
            return run.box.left();
    }
}

double prefixWidth(const QString& text, qsizetype length, const Font& font, TextMetrics& metrics) {
    return length <= 0 ? 0.0 : metrics.widthMm(text.left(length), font);
}

// The characters [first, end) of a run that show at least in part inside its box: all of them
// unless the run is cut there.
std::pair<qsizetype, qsizetype> visibleRange(const TextRun& run, const Font& font,
                                             TextMetrics& metrics) {
    const qsizetype n = run.text.size();
    const double width = metrics.widthMm(run.text, font);
    if (!run.cut || width <= run.box.width()) return {0, n};
    const VisibleRange shown = report::visibleRange(
        run.text, textLeft(run, width), run.box.left(), run.box.right(),
        [&](qsizetype length) { return prefixWidth(run.text, length, font, metrics); });
    return {shown.first, shown.end};
}

}  // namespace

TextQuery::TextQuery(const QString& typed) {
    const QString trimmed = typed.trimmed();
    for (QChar c : trimmed) {
        if (const char16_t f = folded(c)) folded_.append(QChar(f));
    }
    number_ = !folded_.isEmpty() && std::all_of(folded_.cbegin(), folded_.cend(),
                                                [](QChar c) { return isDigit(c.unicode()); });
}

std::vector<std::pair<qsizetype, qsizetype>> TextQuery::find(QStringView text) const {
    std::vector<std::pair<qsizetype, qsizetype>> found;
    if (folded_.isEmpty() || (!number_ && text.size() < folded_.size())) return found;
    // The text as compared, each character with its place in `text`.
    QString compared;
    std::vector<qsizetype> origin;
    compared.reserve(text.size());
    origin.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = folded(text[i]);
        if (c == 0) continue;
        if (number_ && isSeparator(c) && !compared.isEmpty() &&
            isDigit(compared.back().unicode()) && i + 1 < text.size() &&
            isDigit(text[i + 1].unicode())) {
            continue;
        }
        compared.append(QChar(c));
        origin.push_back(i);
    }
    for (qsizetype at = compared.indexOf(folded_); at >= 0;
         at = compared.indexOf(folded_, at + folded_.size())) {
        const qsizetype last = at + folded_.size() - 1;
        found.emplace_back(origin[static_cast<std::size_t>(at)],
                           origin[static_cast<std::size_t>(last)] + 1);
    }
    return found;
}

std::vector<SearchHit> findOnPage(const Page& page, const TextQuery& query, TextMetrics& metrics) {
    std::vector<SearchHit> hits;
    if (query.isEmpty()) return hits;
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const auto* run = std::get_if<TextRun>(&page.items[i]);
        if (run == nullptr || run->text.isEmpty()) continue;
        // The whole text first: measuring what shows is only worth it where something was found.
        if (query.find(run->text).empty()) continue;
        const auto [first, end] = visibleRange(*run, page.fontOf(*run), metrics);
        for (const auto& [start, stop] : query.find(QStringView(run->text).mid(first, end - first)))
            hits.push_back({page.number, i, first + start, stop - start});
    }
    const auto top = [&page](const SearchHit& h) {
        return std::get<TextRun>(page.items[h.item]).box.top();
    };
    const auto left = [&page](const SearchHit& h) {
        return std::get<TextRun>(page.items[h.item]).box.left();
    };
    // Runs whose tops are within half a millimetre stand on one line.
    std::stable_sort(hits.begin(), hits.end(), [&](const SearchHit& a, const SearchHit& b) {
        if (std::abs(top(a) - top(b)) > 0.5) return top(a) < top(b);
        if (left(a) != left(b)) return left(a) < left(b);
        return a.start < b.start;
    });
    return hits;
}

RectMm hitRect(const Page& page, const SearchHit& hit, TextMetrics& metrics) {
    const TextRun& run = std::get<TextRun>(page.items.at(hit.item));
    const Font& font = page.fontOf(run);
    const double left = textLeft(run, metrics.widthMm(run.text, font));
    const double from = left + prefixWidth(run.text, hit.start, font, metrics);
    const double to = left + prefixWidth(run.text, hit.start + hit.length, font, metrics);
    RectMm rect(from, run.box.top(), to - from, metrics.lineHeightMm(font));
    const bool cut = run.cut && metrics.widthMm(run.text, font) > run.box.width();
    if (cut) {
        rect.setLeft(std::max(rect.left(), run.box.left()));
        rect.setRight(std::min(rect.right(), run.box.right()));
    }
    return rect;
}

}  // namespace report
