// Text measurement for layout (DESIGN section 6, generation).
#include "platform/report/text_metrics.h"

#include <cmath>

#include <QImage>
#include <QTextLayout>

#include "platform/report/geometry.h"

namespace report {

namespace {
// Measures text in dots of a 1200 dpi device and turns the results into millimetres by one factor.
// Widths, heights and ascents go through measured(), which keeps one entry per distinct font with
// its metrics and the widths already asked for; wrap() takes only the face from that entry and
// breaks the lines itself. shapeLine() uses none of this and answers in pixels of the device it is
// given.
constexpr double kMmPerDot = kMillimetresPerInch / kMeasuringDpi;
// Widths remembered per font; emptied when there are more.
constexpr qsizetype kMaxWidths = 10000;
}  // namespace

QPaintDevice* measuringDevice() {
    thread_local QImage image = [] {
        QImage device(1, 1, QImage::Format_ARGB32);
        // QImage holds its resolution as whole dots per metre: 1200 / 0.0254 is 47244.09, set as
        // 47244.
        const int dotsPerMetre = static_cast<int>(std::lround(kMeasuringDpi / 0.0254));
        device.setDotsPerMeterX(dotsPerMetre);
        device.setDotsPerMeterY(dotsPerMetre);
        return device;
    }();
    return &image;
}

ShapedLine shapeLine(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // No line width is set, so the text is not broken for being too long.
    return {layout.glyphRuns(), line.isValid() ? line.naturalTextWidth() : 0.0};
}

TextMetrics::Measured& TextMetrics::measured(const Font& font) {
    for (Measured& known : cache_) {
        if (known.font == font) return known;
    }
    QFont face = font.toQFont();
    // Adding at the end of a deque leaves references to its elements valid, so an entry handed out
    // earlier survives the arrival of another font.
    return cache_.emplace_back(Measured{font, face, QFontMetricsF(face, measuringDevice()), {}});
}

double TextMetrics::widthMm(const QString& text, const Font& font) {
    Measured& m = measured(font);
    auto known = m.widths.constFind(text);
    if (known == m.widths.constEnd()) {
        // Emptied before the insertion, so the iterator read below points into the refilled table.
        if (m.widths.size() >= kMaxWidths) m.widths.clear();
        known = m.widths.insert(text, m.metrics.horizontalAdvance(text));
    }
    return *known * kMmPerDot;
}

double TextMetrics::lineHeightMm(const Font& font) {
    return measured(font).metrics.height() * kMmPerDot;
}

double TextMetrics::ascentMm(const Font& font) {
    return measured(font).metrics.ascent() * kMmPerDot;
}

QStringList TextMetrics::wrap(const QString& text, const Font& font, double widthMm) {
    const QFont& face = measured(font).face;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, face, measuringDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Line widths are in dots here: 25.4 mm become 1200.
            line.setLineWidth(widthMm / kMmPerDot);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
        // A paragraph that gave no line still counts as an empty one, which keeps blank lines in
        // place.
        if (lines.size() == before) lines.append(QString());
    }
    return lines;
}

}  // namespace report
