// Finding text on the page model (DESIGN section 6, layer 3): what a reader sees on a page, so a
// text cut at its box's edge is found only by the part that shows. Case and accents are ignored
// ("camara" finds "Câmara"), and a number typed without separators also finds its printed form
// ("1234567" finds "1.234,567"). Pure: the viewer's window asks page by page, as pages come.
#pragma once

#include <QString>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/text_metrics.h"

namespace report {

// A place found: characters [start, start + length) of a text run of a page.
struct SearchHit {
    int page = 0;          // from 1
    std::size_t item = 0;  // the run's index among the page's display items
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const SearchHit&) const = default;
};

// What the user typed, prepared once for many texts.
class TextQuery {
  public:
    explicit TextQuery(const QString& typed);

    bool isEmpty() const { return folded_.isEmpty(); }
    // Where the query occurs in `text`, as [start, end) ranges of `text`'s characters, in order
    // and without overlap.
    std::vector<std::pair<qsizetype, qsizetype>> find(QStringView text) const;

  private:
    QString folded_;
    bool number_ = false;  // only digits: separators between the text's digits are skipped
};

// The hits on `page`, in reading order (top to bottom, then left to right).
std::vector<SearchHit> findOnPage(const Page& page, const TextQuery& query, TextMetrics& metrics);

// Where `hit` is drawn on its page, in millimetres: from the first to the last character found,
// as tall as the run's line, within its box when the run is cut there.
RectMm hitRect(const Page& page, const SearchHit& hit, TextMetrics& metrics);

}  // namespace report
