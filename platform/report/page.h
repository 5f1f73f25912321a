// The page model (DESIGN section 6, layer 3): one generated page as a display list in
// millimetres from the paper's top-left corner, in painting order. Renderers draw it; tests read
// it without rendering. Fonts are kept once per document in a FontTable and referred to by index.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "platform/report/geometry.h"
#include "platform/report/style.h"

namespace report {

// The distinct fonts of a document; a text run names its font by position in this table.
class FontTable {
  public:
    unsigned short indexOf(const Font& font);
    const Font& at(unsigned short index) const { return fonts_[index]; }

  private:
    std::vector<Font> fonts_;
};

struct TextRun {
    RectMm box;  // the line's box; the text is aligned in it horizontally and sits at its top
    QString text;
    unsigned short font = 0;
    Align align = Align::Left;
    QRgb color = kBlack;
    // Whether a text wider than its box is cut at the box's edges. Generation decides it, so that
    // every output shows the same; a text it fitted to show whole is never cut.
    bool cut = true;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 0.26;  // pen width in millimetres
    QRgb color = kBlack;
};

struct BoxItem {
    RectMm rect;
    QRgb fill = kBlack;
};

struct ImageItem {
    RectMm rect;  // where the picture lands, proportions kept
    QImage image;
};

using DisplayItem = std::variant<TextRun, LineItem, BoxItem, ImageItem>;

// An entry of the report's outline that begins on its page: a group of the layout that is an
// outline level (Group::setOutline) starting there.
struct OutlineMark {
    int level = 0;  // 0 for the outermost outline group
    QString title;
    double topMm = 0;  // where the group's first band starts on the page

    bool operator==(const OutlineMark&) const = default;
};

struct Page {
    int number = 0;  // from 1
    double widthMm = 0;
    double heightMm = 0;
    std::shared_ptr<const FontTable> fonts;
    std::vector<DisplayItem> items;
    // The outline entries that begin on the page, in the report's order.
    std::vector<OutlineMark> outline;

    // Every text run, top to bottom in painting order.
    std::vector<const TextRun*> texts() const;
    // The texts of the page as lines: runs whose tops are within half a millimetre join one line,
    // left to right, separated by a space. Handy for tests.
    QStringList textLines() const;
    const Font& fontOf(const TextRun& run) const { return fonts->at(run.font); }
};

}  // namespace report
