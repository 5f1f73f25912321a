// Fitting the texts of one band printing into their boxes (DESIGN section 6, generation).
#include "platform/report/text_fit.h"

#include "platform/report/display_format.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// mm kept between a widened value and the text beside it: about a space of a report's text
constexpr double kGap = 1.0;
constexpr double kEpsilon = 1e-6;    // mm: what is equal within rounding
constexpr int kSmallestTenths = 10;  // a value is never set smaller than 1 point

struct Extent {
    double left;
    double right;
};

// Where a text of `width` lies aligned in `box`; a cut text no wider than the box.
Extent aligned(const RectMm& box, double width, Align align) {
    switch (align) {
        case Align::Left:
            return {box.left(), box.left() + width};
        case Align::Right:
            return {box.right() - width, box.right()};
        case Align::Center:
            break;
    }
    const double middle = box.center().x();
    return {middle - width / 2, middle + width / 2};
}

bool sideBySide(const RectMm& a, const RectMm& b) {
    return a.top() < b.bottom() - kEpsilon && b.top() < a.bottom() - kEpsilon;
}

// A caption whose text is narrower than its box may slide within it, out of a widened value's
// way.
bool slides(const FitText& t, const RectMm& box) {
    return t.overflow == Overflow::Grow && t.width <= box.width() + kEpsilon;
}

bool showsWhole(const FitText& t) {
    return t.overflow == Overflow::Whole || t.overflow == Overflow::Figure;
}

class Fitter {
  public:
    Fitter(const std::vector<FitText>& texts, double bandWidth)
        : texts_(texts), bandWidth_(bandWidth) {
        boxes_.reserve(texts.size());
        for (const FitText& t : texts) {
            RectMm box = t.frame;
            if (t.overflow == Overflow::Grow) grow(box, t.width - box.width(), t.align);
            boxes_.push_back(box);
        }
    }

    std::vector<RectMm> fit() {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const FitText& t = texts_[i];
            if (showsWhole(t) && t.width > boxes_[i].width() + kEpsilon) widen(i);
        }
        return std::move(boxes_);
    }

  private:
    // A caption grows away from the side it is aligned to, by as much as its text needs.
    static void grow(RectMm& box, double by, Align align) {
        if (by <= 0) return;
        const double leftward = align == Align::Right ? by : align == Align::Center ? by / 2 : 0;
        box.adjust(-leftward, 0, by - leftward, 0);
    }

    // Where a text lies in its box (what shows of it, for a cut text).
    Extent inkOf(std::size_t j) const {
        return aligned(boxes_[j], std::min(texts_[j].width, boxes_[j].width()), texts_[j].align);
    }

    // Where the text of `j` lies when it gets out of the way as far as it may, `leftwards` or
    // rightwards: a caption slides within its box, short of the texts on that side of it.
    Extent outOfTheWay(std::size_t j, bool leftwards) const {
        const Extent now = inkOf(j);
        const FitText& t = texts_[j];
        const RectMm& box = boxes_[j];
        if (!slides(t, box)) return now;
        double edge = leftwards ? box.left() : box.right();
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            if (k == j || texts_[k].width <= 0 || !sideBySide(boxes_[k], box)) continue;
            if ((boxes_[k].center().x() < box.center().x()) != leftwards) continue;
            const Extent e = inkOf(k);
            edge = leftwards ? std::max(edge, e.right + kGap) : std::min(edge, e.left - kGap);
        }
        if (leftwards) {
            const double left = std::min(edge, now.left);
            return {left, left + t.width};
        }
        const double right = std::max(edge, now.right);
        return {right - t.width, right};
    }

    void widen(std::size_t i) {
        RectMm& box = boxes_[i];
        double leftLimit = 0;
        double rightLimit = bandWidth_;
        for (std::size_t j = 0; j < texts_.size(); ++j) {
            if (j == i || texts_[j].width <= 0 || !sideBySide(boxes_[j], box)) continue;
            const bool onTheLeft = boxes_[j].center().x() < box.center().x();
            const Extent e = outOfTheWay(j, onTheLeft);
            if (onTheLeft)
                leftLimit = std::max(leftLimit, e.right + kGap);
            else
                rightLimit = std::min(rightLimit, e.left - kGap);
        }
        const double roomLeft = std::max(0.0, box.left() - leftLimit);
        const double roomRight = std::max(0.0, rightLimit - box.right());
        const double need = texts_[i].width - box.width();
        // A figure keeps its aligned edge; a text takes room on that side too when it must.
        const bool bothSides = texts_[i].overflow == Overflow::Whole;
        double left = 0;
        double right = 0;
        switch (texts_[i].align) {
            case Align::Right:
                left = std::min(need, roomLeft);
                if (bothSides) right = std::min(need - left, roomRight);
                break;
            case Align::Left:
                right = std::min(need, roomRight);
                if (bothSides) left = std::min(need - right, roomLeft);
                break;
            case Align::Center:
                left = std::min(need / 2, roomLeft);
                right = std::min(need - left, roomRight);
                left = std::min(need - right, roomLeft);
                break;
        }
        box.adjust(-left, 0, right, 0);
        makeWay(i);
    }

    // Captions whose boxes reach into the widened box give up that part of their box, as far as
    // their text and the texts beside them let them.
    void makeWay(std::size_t i) {
        const RectMm& box = boxes_[i];
        for (std::size_t j = 0; j < texts_.size(); ++j) {
            if (j == i || !slides(texts_[j], boxes_[j]) || !sideBySide(boxes_[j], box)) continue;
            const bool onTheLeft = boxes_[j].center().x() < box.center().x();
            const Extent furthest = outOfTheWay(j, onTheLeft);
            RectMm& other = boxes_[j];
            if (onTheLeft)
                other.setRight(
                    std::max(furthest.right, std::min(other.right(), box.left() - kGap)));
            else
                other.setLeft(std::min(furthest.left, std::max(other.left(), box.right() + kGap)));
        }
    }

    const std::vector<FitText>& texts_;
    double bandWidth_;
    std::vector<RectMm> boxes_;
};

bool isFigure(const QVariant& value) {
    if (isNumeric(value)) return true;
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

// The largest font, in tenths of a point below the element's, in which `text` is no wider than
// `width`; the width scales with the size, so the first guess is close.
Font smallerToFit(const QString& text, const Font& font, double naturalWidth, double width,
                  TextMetrics& metrics) {
    Font smaller = font;
    int tenths = static_cast<int>(std::floor(font.pointSize * 10 * width / naturalWidth));
    for (tenths = std::max(tenths, kSmallestTenths);; --tenths) {
        smaller.pointSize = tenths / 10.0;
        if (tenths <= kSmallestTenths || metrics.widthMm(text, smaller) <= width) return smaller;
    }
}

}  // namespace

Overflow overflowFor(const Element& element, const QVariant& value) {
    if (element.overflow()) return *element.overflow();
    switch (element.kind()) {
        case ElementKind::Label:
            return Overflow::Grow;
        case ElementKind::Total:
        case ElementKind::SystemValue:
            return Overflow::Figure;
        case ElementKind::DataText:
            return isFigure(value) ? Overflow::Figure : Overflow::Cut;
        default:
            return Overflow::Cut;
    }
}

std::vector<RectMm> fitTexts(const std::vector<FitText>& texts, double bandWidth) {
    return Fitter(texts, bandWidth).fit();
}

std::vector<PlacedText> placeTexts(const BandInstance& instance,
                                   const std::vector<std::optional<QString>>& texts,
                                   TextMetrics& metrics, double bandWidth) {
    const std::vector<PrintedElement>& parts = instance.parts;
    std::vector<FitText> fit(parts.size());
    bool tooWide = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!texts[i] || texts[i]->isEmpty()) continue;
        const Element& e = *parts[i].element;
        FitText& f = fit[i];
        f.frame = parts[i].rect;
        f.align = e.align();
        if (e.wordWrap()) {
            // Its lines fill its width at most, and it stands as tall as they are.
            const auto lines = static_cast<double>(texts[i]->count(u'\n') + 1);
            f.frame.setHeight(std::max(f.frame.height(), lines * metrics.lineHeightMm(e.font())));
            f.width = f.frame.width();
            continue;
        }
        f.overflow = parts[i].overflow;
        if (f.overflow == Overflow::Cut) continue;
        f.width = metrics.widthMm(*texts[i], e.font());
        tooWide = tooWide || (showsWhole(f) && f.width > f.frame.width());
    }
    if (tooWide) {
        // The room beside a value is what the cut texts leave of it.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (fit[i].overflow == Overflow::Cut && fit[i].width == 0 && texts[i] &&
                !texts[i]->isEmpty())
                fit[i].width = metrics.widthMm(*texts[i], parts[i].element->font());
        }
    }
    const std::vector<RectMm> boxes = fitTexts(fit, bandWidth);
    std::vector<PlacedText> placed(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!texts[i]) continue;
        const Font& font = parts[i].element->font();
        PlacedText& p = placed[i];
        p.box = texts[i]->isEmpty() ? parts[i].rect : boxes[i];
        p.font = font;
        p.cut = parts[i].element->wordWrap() || fit[i].overflow == Overflow::Cut;
        if (!showsWhole(fit[i]) || fit[i].width <= p.box.width()) continue;
        p.font = smallerToFit(*texts[i], font, fit[i].width, p.box.width(), metrics);
        // Set smaller on the same baseline as the texts beside it.
        p.box.translate(0, metrics.ascentMm(font) - metrics.ascentMm(p.font));
    }
    return placed;
}

}  // namespace report
