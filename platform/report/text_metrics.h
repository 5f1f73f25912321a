// Text measurement for layout (DESIGN section 6, generation): widths and line heights in
// millimetres, and word wrapping of long texts. Measures at a fixed 1200 dots per inch with
// unhinted fonts, so what fits here fits on the screen, the printer and in PDF alike.
#pragma once

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/report/style.h"

namespace report {

// The resolution layout measures at, and a paint device of that resolution that only answers
// metric questions (one per thread).
inline constexpr double kMeasuringDpi = 1200.0;
QPaintDevice* measuringDevice();

// A text laid out on one line for drawing: its glyph runs, placed from the line's top-left corner
// with the baseline at the ascent, and its width, in pixels of `device`.
struct ShapedLine {
    QList<QGlyphRun> runs;
    double width = 0;
};
ShapedLine shapeLine(const QString& text, const QFont& font, QPaintDevice* device);

class TextMetrics {
  public:
    double widthMm(const QString& text, const Font& font);
    double lineHeightMm(const Font& font);
    // The lines of `text` broken at spaces (and inside a word longer than the width) so that
    // each fits `widthMm`; explicit line breaks are kept. At least one line.
    QStringList wrap(const QString& text, const Font& font, double widthMm);

  private:
    const QFontMetricsF& metrics(const Font& font);
    void wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double widthPx,
                       QStringList& lines);
    std::vector<std::pair<Font, std::unique_ptr<QFontMetricsF>>> cache_;
};

}  // namespace report
