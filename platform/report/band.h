// Bands and groups of a report layout (DESIGN section 6, layout model). A band is a horizontal
// strip of elements printed once per occasion: each page (page header and footer), each row
// (detail), each start and end of a group, or once at the end (summary). A band may carry a
// handler that runs just before each printing and can hide the band or change its elements.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

#include "platform/report/element.h"
#include "platform/report/row_source.h"

namespace report {

enum class BandKind : unsigned char {
    PageHeader,   // top of every page
    GroupHeader,  // where a group starts
    Detail,       // once per row
    GroupFooter,  // where a group ends, after its last row
    Summary,      // once, after the last row
    PageFooter,   // bottom of every page
};

// The row a band prints for, read by column name (ignoring case); a missing column reads null.
// For a group footer this is the group's last row.
class RowView {
  public:
    RowView() = default;
    RowView(const QStringList* columns, const std::vector<QVariant>* values)
        : columns_(columns), values_(values) {}
    QVariant value(const QString& column) const;

  private:
    const QStringList* columns_ = nullptr;
    const std::vector<QVariant>* values_ = nullptr;
};

class Band {
  public:
    using Handler = std::function<void(Band& band, const RowView& row)>;

    Band(QString name, BandKind kind) : name_(std::move(name)), kind_(kind) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // Adds an element; the reference stays valid as long as the band lives.
    Element& add(Element element);
    Element* find(const QString& name);
    const std::deque<Element>& elements() const { return elements_; }

    const QString& name() const { return name_; }
    Band& setName(QString name);
    BandKind kind() const { return kind_; }
    double height() const { return height_; }
    Band& setHeight(double mm);
    bool isVisible() const { return visible_; }
    Band& setVisible(bool visible);
    Band& setBeforePrint(Handler handler);
    const Handler& beforePrint() const { return beforePrint_; }
    // Whether the band prints anything at all: height above zero or elements.
    bool isUsed() const { return height_ > 0 || !elements_.empty(); }

  private:
    QString name_;
    BandKind kind_;
    double height_ = 0;
    bool visible_ = true;
    std::deque<Element> elements_;
    Handler beforePrint_;
};

// A group breaks where the value of its column changes from one row to the next.
class Group {
  public:
    Group(QString name, QString breakColumn);

    const QString& name() const { return name_; }
    const QString& breakColumn() const { return breakColumn_; }
    // The group moves to the next page when it does not fit on the rest of this one but would
    // fit on an empty page.
    bool keepTogether() const { return keepTogether_; }
    Group& setKeepTogether(bool on);
    // The header prints again at the top of every further page the group runs onto, `marker`
    // following the text of its element `markedElement`, so that every page says which group
    // its first lines belong to.
    Group& setReprintHeader(QString markedElement, QString marker);
    bool reprintsHeader() const { return !continuationElement_.isEmpty(); }
    // Makes the group a level of the report's outline (the bookmarks of its PDF, the preview's
    // side panel): each time it starts, an entry titled `prefix` and the value of `column` in
    // `format` (formats as display_format.h reads them), or `whenEmpty` when the value prints
    // nothing. Outline groups nest in layout order; an empty column takes the group out.
    Group& setOutline(QString column, QString format = {}, QString prefix = {},
                      QString whenEmpty = {});
    bool isOutline() const { return !outlineColumn_.isEmpty(); }
    const QString& outlineColumn() const { return outlineColumn_; }
    const QString& outlineFormat() const { return outlineFormat_; }
    const QString& outlinePrefix() const { return outlinePrefix_; }
    const QString& outlineWhenEmpty() const { return outlineWhenEmpty_; }
    const QString& continuationElement() const { return continuationElement_; }
    const QString& continuationMarker() const { return continuationMarker_; }
    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

  private:
    QString name_;
    QString breakColumn_;
    bool keepTogether_ = false;
    QString continuationElement_;
    QString continuationMarker_;
    QString outlineColumn_;
    QString outlineFormat_;
    QString outlinePrefix_;
    QString outlineWhenEmpty_;
    Band header_;
    Band footer_;
};

}  // namespace report
