// Text measurement for layout (DESIGN section 6, generation).
#include "platform/report/text_metrics.h"

#include <QImage>
#include <QTextLayout>

#include "platform/report/geometry.h"

namespace report {

namespace {
constexpr double kMmPerDot = kMillimetresPerInch / kMeasuringDpi;
}  // namespace

QPaintDevice* measuringDevice() {
    thread_local QImage image = [] {
        QImage device(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = static_cast<int>(kMeasuringDpi / 0.0254 + 0.5);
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
    return {layout.glyphRuns(), line.isValid() ? line.naturalTextWidth() : 0.0};
}

const QFontMetricsF& TextMetrics::metrics(const Font& font) {
    for (const auto& [known, fm] : cache_) {
        if (known == font) return *fm;
    }
    cache_.emplace_back(font, std::make_unique<QFontMetricsF>(font.toQFont(), measuringDevice()));
    return *cache_.back().second;
}

double TextMetrics::widthMm(const QString& text, const Font& font) {
    return metrics(font).horizontalAdvance(text) * kMmPerDot;
}

double TextMetrics::lineHeightMm(const Font& font) {
    return metrics(font).height() * kMmPerDot;
}

QStringList TextMetrics::wrap(const QString& text, const Font& font, double widthMm) {
    const QFontMetricsF& fm = metrics(font);
    const double widthPx = widthMm / kMmPerDot;
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) wrapParagraph(paragraph, fm, widthPx, lines);
    return lines;
}

void TextMetrics::wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double widthPx,
                                QStringList& lines) {
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (fm.horizontalAdvance(candidate) <= widthPx) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) lines.append(line);
        line = word;
        while (line.size() > 1 && fm.horizontalAdvance(line) > widthPx) {
            qsizetype fit = line.size() - 1;
            while (fit > 1 && fm.horizontalAdvance(line.left(fit)) > widthPx) --fit;
            lines.append(line.left(fit));
            line = line.mid(fit);
        }
    }
    lines.append(line);
}

}  // namespace report
