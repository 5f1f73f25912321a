// Text measurement for layout (DESIGN section 6, generation): widths and line heights in
// millimetres, and word wrapping of long texts. Measures at a fixed 1200 dots per inch with
// unhinted fonts, so what fits here fits on the screen, the printer and in PDF alike.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QStringList>
#include <deque>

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
    // Widths are remembered: a report measures the same captions, dates and values many times.
    double widthMm(const QString& text, const Font& font);
    double lineHeightMm(const Font& font);
    double ascentMm(const Font& font);
    // The lines of `text` broken where Unicode allows a line break (after a space or a hyphen;
    // inside a word only when the word alone is wider) so that each fits `widthMm`; explicit
    // line breaks are kept, spaces at a break are dropped. At least one line.
    QStringList wrap(const QString& text, const Font& font, double widthMm);

  private:
    struct Measured {
        Font font;
        QFont face;
        QFontMetricsF metrics;
        QHash<QString, double> widths;  // in dots
    };
    Measured& measured(const Font& font);
    std::deque<Measured> cache_;
};

}  // namespace report
