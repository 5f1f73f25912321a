// Bands and groups of a report layout (DESIGN section 6, layout model).
#include "platform/report/band.h"

namespace report {

// Reads row values by column name and fills the bands and groups a layout is made of; the setters
// store what they get unchecked and return their object so that calls chain. A row view only
// borrows its two pointers, so the column list and the values must outlive it. A missing list, an
// unknown column or a row shorter than the list gives an invalid QVariant.
QVariant RowView::value(const QString& column) const {
    if (columns_ == nullptr || values_ == nullptr) return {};
    const int at = columnIndex(*columns_, column);
    if (at < 0 || at >= static_cast<int>(values_->size())) return {};
    return (*values_)[static_cast<std::size_t>(at)];
}

Element& Band::add(Element element) {
    // Appending to a deque moves no element already stored, which keeps references handed out
    // earlier valid.
    elements_.push_back(std::move(element));
    return elements_.back();
}

Element* Band::find(const QString& name) {
    for (Element& e : elements_) {
        if (e.name() == name) return &e;
    }
    return nullptr;
}

Band& Band::setName(QString name) {
    name_ = std::move(name);
    return *this;
}

Band& Band::setHeight(double mm) {
    height_ = mm;
    return *this;
}

Band& Band::setVisible(bool visible) {
    visible_ = visible;
    return *this;
}

Band& Band::setBeforePrint(Handler handler) {
    beforePrint_ = std::move(handler);
    return *this;
}

Group::Group(QString name, QString breakColumn)
    : name_(std::move(name)),
      breakColumn_(std::move(breakColumn)),
      header_(name_ + QStringLiteral("Header"), BandKind::GroupHeader),
      footer_(name_ + QStringLiteral("Footer"), BandKind::GroupFooter) {}

Group& Group::setKeepTogether(bool on) {
    keepTogether_ = on;
    return *this;
}

Group& Group::setReprintHeader(QString markedElement, QString marker) {
    continuationElement_ = std::move(markedElement);
    continuationMarker_ = std::move(marker);
    return *this;
}

Group& Group::setOutline(QString column, QString format, QString prefix, QString whenEmpty) {
    outlineColumn_ = std::move(column);
    outlineFormat_ = std::move(format);
    outlinePrefix_ = std::move(prefix);
    outlineWhenEmpty_ = std::move(whenEmpty);
    return *this;
}

}  // namespace report
