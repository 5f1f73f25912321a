// Report elements (DESIGN section 6, layout model).
#include "platform/report/element.h"

namespace report {

// Builds elements through one factory per kind, each setting only the fields that kind needs and
// leaving the others at their defaults. The kind is fixed at creation, while chained setters
// change the rest without checking it. A band takes its element by value, so later changes must go
// through the reference that Band::add or Band::find gives, not through the object passed in.
Element Element::label(QString name, QString caption) {
    Element e(std::move(name), ElementKind::Label);
    e.caption_ = std::move(caption);
    return e;
}

Element Element::data(QString name, QString column, QString format) {
    Element e(std::move(name), ElementKind::DataText);
    e.column_ = std::move(column);
    e.format_ = std::move(format);
    return e;
}

Element Element::total(QString name, QString column, QString resetGroup, QString format) {
    Element e(std::move(name), ElementKind::Total);
    e.column_ = std::move(column);
    e.resetGroup_ = std::move(resetGroup);
    e.format_ = std::move(format);
    return e;
}

Element Element::system(QString name, SystemValueKind what, QString format) {
    Element e(std::move(name), ElementKind::SystemValue);
    // Other kinds keep the default PageNumber here, so systemValue() means something only after
    // checking kind().
    e.systemValue_ = what;
    e.format_ = std::move(format);
    return e;
}

Element Element::line(QString name) {
    // Starts black with a 0.26 mm pen; a box of zero height makes it horizontal, one of zero width
    // vertical.
    return Element(std::move(name), ElementKind::Line);
}

Element Element::box(QString name, QRgb fill) {
    Element e(std::move(name), ElementKind::Box);
    // The fill shares its field with the colour of other kinds, so setColor on a box changes the
    // fill.
    e.color_ = fill;
    return e;
}

Element Element::image(QString name) {
    return Element(std::move(name), ElementKind::Image);
}

Element& Element::setRect(double leftMm, double topMm, double widthMm, double heightMm) {
    rect_ = RectMm(leftMm, topMm, widthMm, heightMm);
    return *this;
}

Element& Element::setFont(Font font) {
    font_ = std::move(font);
    return *this;
}

Element& Element::setAlign(Align align) {
    align_ = align;
    return *this;
}

Element& Element::setColor(QRgb color) {
    color_ = color;
    return *this;
}

Element& Element::setPenWidth(double mm) {
    penWidth_ = mm;
    return *this;
}

Element& Element::setWordWrap(bool on) {
    wordWrap_ = on;
    return *this;
}

Element& Element::setOverflow(Overflow overflow) {
    // Until this is called the optional is empty and the kind and value decide; no setter empties
    // it again.
    overflow_ = overflow;
    return *this;
}

Element& Element::setPrintOnlyWhenChanged(bool on, QString reprintOnGroup) {
    onlyWhenChanged_ = on;
    // Both settings are replaced together: a call without a group also drops the one named
    // earlier.
    reprintOnGroup_ = std::move(reprintOnGroup);
    return *this;
}

Element& Element::setCaption(QString caption) {
    caption_ = std::move(caption);
    return *this;
}

Element& Element::setVisible(bool visible) {
    visible_ = visible;
    return *this;
}

Element& Element::setLeft(double mm) {
    rect_.moveLeft(mm);
    return *this;
}

Element& Element::setImage(QImage image) {
    image_ = std::move(image);
    return *this;
}

Element& Element::setFormat(QString format) {
    format_ = std::move(format);
    return *this;
}

bool Element::isText() const {
    // A new kind that prints text must be added here, or it will count as a shape.
    return kind_ == ElementKind::Label || kind_ == ElementKind::DataText ||
           kind_ == ElementKind::Total || kind_ == ElementKind::SystemValue;
}

}  // namespace report
