// The one QPainter renderer (DESIGN section 6, layer 4).
#include "platform/report/renderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <optional>
#include <vector>

#include "platform/report/geometry.h"
#include "platform/report/text_metrics.h"

namespace report {

namespace {

// Texts shaped once and drawn many times: a report repeats its captions on every page and its
// descriptions, dates and codes on many rows, and shaping is most of the cost of drawing a text.
// Kept per thread across pages; emptied when it grows past a bound.
class ShapedTexts {
  public:
    const ShapedLine& get(const QFont& font, const QString& fontKey, QPaintDevice* device,
                          const QString& text) {
        QString key = fontKey;
        key += QChar(0);
        key += text;
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        if (cache_.size() >= kMaxEntries) cache_.clear();
        return *cache_.insert(key, shapeLine(text, font, device));
    }

  private:
    static constexpr qsizetype kMaxEntries = 100000;
    QHash<QString, ShapedLine> cache_;
};

ShapedTexts& shapedTexts() {
    thread_local ShapedTexts cache;
    return cache;
}

class PageRenderer {
  public:
    PageRenderer(const Page& page, QPainter& painter, QPointF origin, double pixelsPerMm)
        : page_(page), painter_(painter), origin_(origin), scale_(pixelsPerMm) {
        const double deviceDpi = painter.device()->logicalDpiY();
        fontScale_ = pixelsPerMm * kMillimetresPerInch / deviceDpi;
    }

    void draw() {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        for (const DisplayItem& item : page_.items) {
            std::visit([this](const auto& i) { drawItem(i); }, item);
        }
        painter_.restore();
    }

  private:
    QPointF at(QPointF mm) const { return origin_ + mm * scale_; }
    QRectF at(const RectMm& mm) const { return QRectF(at(mm.topLeft()), mm.size() * scale_); }

    void drawItem(const TextRun& run) {
        const Cached& font = useFont(run.font);
        painter_.setPen(QColor::fromRgba(run.color));
        const QRectF box = at(run.box);
        const ShapedLine& shaped =
            shapedTexts().get(font.font, font.key, painter_.device(), run.text);
        double x = box.left();
        if (run.align != Align::Left) {
            x = run.align == Align::Right ? box.right() - shaped.width
                                          : box.center().x() - shaped.width / 2;
        }
        const QPointF topLeft(x, box.top());
        const bool fits = !run.cut || shaped.width <= box.width();
        if (!fits) {
            // A text wider than its box is cut at the box's edges, as a fixed-width field shows it.
            painter_.save();
            painter_.setClipRect(
                QRectF(box.left(), box.top(), box.width(), font.metrics.height() + box.height()));
        }
        for (const QGlyphRun& glyphs : shaped.runs) painter_.drawGlyphRun(topLeft, glyphs);
        if (!fits) painter_.restore();
    }

    void drawItem(const LineItem& line) {
        QPen pen(QColor::fromRgba(line.color));
        pen.setWidthF(std::max(line.width * scale_, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(at(line.from), at(line.to));
    }

    void drawItem(const BoxItem& box) {
        painter_.fillRect(at(box.rect), QColor::fromRgba(box.fill));
    }

    // A logo is stored far larger than it prints: scaled down with filtering first, since sampling
    // alone drops pixels and frays its edges; scaled up, it is interpolated.
    void drawItem(const ImageItem& image) {
        const QRectF target = at(image.rect);
        const QSize pixels = painter_.transform().mapRect(target).toAlignedRect().size();
        const bool shrinks =
            pixels.width() < image.image.width() || pixels.height() < image.image.height();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(target, shrinks ? image.image.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)
                                           : image.image);
    }

    struct Cached {
        QFont font;
        QFontMetricsF metrics;
        QString key;  // the font and the device's resolution, for the shaped-text cache
    };

    const Cached& useFont(unsigned short index) {
        if (index >= fonts_.size()) fonts_.resize(index + 1);
        std::optional<Cached>& cached = fonts_[index];
        if (!cached) {
            QFont font = page_.fonts->at(index).toQFont();
            font.setPointSizeF(font.pointSizeF() * fontScale_);
            const QString key =
                font.key() + QLatin1Char('@') + QString::number(painter_.device()->logicalDpiY());
            cached.emplace(Cached{font, QFontMetricsF(font, painter_.device()), key});
        }
        if (current_ != index) {
            painter_.setFont(cached->font);
            current_ = index;
        }
        return *cached;
    }

    const Page& page_;
    QPainter& painter_;
    QPointF origin_;
    double scale_;
    double fontScale_ = 1;
    std::vector<std::optional<Cached>> fonts_;
    int current_ = -1;
};

}  // namespace

void renderPage(const Page& page, QPainter& painter, QPointF origin, double pixelsPerMm) {
    PageRenderer(page, painter, origin, pixelsPerMm).draw();
}

}  // namespace report
