// The one QPainter renderer (DESIGN section 6, layer 4).
#include "platform/report/renderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <optional>
#include <vector>

#include "platform/report/geometry.h"

namespace report {

namespace {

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
        const QFontMetricsF& fm = useFont(run.font);
        painter_.setPen(QColor::fromRgba(run.color));
        const QRectF box = at(run.box);
        const double width = fm.horizontalAdvance(run.text);
        double x = box.left();
        if (run.align != Align::Left) {
            x = run.align == Align::Right ? box.right() - width : box.center().x() - width / 2;
        }
        const QPointF baseline(x, box.top() + fm.ascent());
        if (width <= box.width()) {
            painter_.drawText(baseline, run.text);
            return;
        }
        // A text wider than its box is cut at the box's edges, as a fixed-width field shows it.
        painter_.save();
        painter_.setClipRect(QRectF(box.left(), box.top(), box.width(), fm.height() + box.height()));
        painter_.drawText(baseline, run.text);
        painter_.restore();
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

    void drawItem(const ImageItem& image) { painter_.drawImage(at(image.rect), image.image); }

    const QFontMetricsF& useFont(unsigned short index) {
        if (index >= fonts_.size()) fonts_.resize(index + 1);
        std::optional<Cached>& cached = fonts_[index];
        if (!cached) {
            QFont font = page_.fonts->at(index).toQFont();
            font.setPointSizeF(font.pointSizeF() * fontScale_);
            cached.emplace(font, QFontMetricsF(font, painter_.device()));
        }
        if (current_ != index) {
            painter_.setFont(cached->font);
            current_ = index;
        }
        return cached->metrics;
    }

    struct Cached {
        QFont font;
        QFontMetricsF metrics;
    };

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
