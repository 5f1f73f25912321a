// Report elements (DESIGN section 6, layout model): what a band prints, placed in millimetres from
// the band's top-left corner. Elements are value types built with chained setters, e.g.
//   band.add(Element::data("ppPeso", "PESO_LIQUIDO", "#,0.000;-#,0.000")
//                .setRect(180.18, 0, 16.14, 3.18).setFont(Font::arial(8)).setAlign(Align::Right));
// A band keeps the elements it is given at stable addresses, so a run can hold a reference and
// change a caption, the visibility or the left edge before each generation.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "platform/report/geometry.h"
#include "platform/report/style.h"

namespace report {

enum class ElementKind : unsigned char {
    Label,        // a fixed caption
    DataText,     // a column of the current row, through a display format
    Total,        // the running sum of a column, reset where a group starts or never
    SystemValue,  // the page number or the date and time of printing
    Line,         // a straight line from the top-left to the bottom-right corner of its box
    Box,          // a filled rectangle without border
    Image,        // a picture stretched into its box keeping its proportions, centred
};

// How a text wider than its box prints. Unless an element says otherwise, a label grows, a total,
// a system value and a data text holding a number or a date are figures, and other data texts
// (descriptions in a column) are cut.
enum class Overflow : unsigned char {
    Cut,     // cut at the box's edges, as a fixed-width field shows it
    Grow,    // the box grows with the text, away from the side it is aligned to
    Whole,   // never cut: the box widens into the free room beside it, first away from the side
             // it is aligned to, then on that side; what still does not fit is set smaller
    Figure,  // never cut, and its aligned edge stays, so that the figures of a column line up:
             // the box widens away from it into the free room, then the text is set smaller
};

enum class SystemValueKind : unsigned char {
    PageNumber,     // the number of the page being printed, from 1
    PrintDateTime,  // the date and time the generation started
};

class Element {
  public:
    static Element label(QString name, QString caption);
    static Element data(QString name, QString column, QString format = {});
    // resetGroup names the group whose start clears the sum; empty: the sum runs over the report.
    static Element total(QString name, QString column, QString resetGroup, QString format = {});
    static Element system(QString name, SystemValueKind what, QString format = {});
    static Element line(QString name);
    static Element box(QString name, QRgb fill);
    static Element image(QString name);

    Element& setRect(double leftMm, double topMm, double widthMm, double heightMm);
    Element& setFont(Font font);
    Element& setAlign(Align align);
    Element& setColor(QRgb color);
    Element& setPenWidth(double mm);
    // Long texts break into lines at word boundaries and the band grows to show them all.
    Element& setWordWrap(bool on);
    // The text prints only when it differs from the one on the line before; it prints again on
    // the first line of each page and, when a group is named, on the first line of that group.
    // Overrides the overflow the element's kind and value give (see Overflow).
    Element& setOverflow(Overflow overflow);
    Element& setPrintOnlyWhenChanged(bool on, QString reprintOnGroup = {});
    Element& setCaption(QString caption);
    Element& setVisible(bool visible);
    Element& setLeft(double mm);
    Element& setLeftInches(double inches) { return setLeft(inchesToMm(inches)); }
    Element& setImage(QImage image);
    Element& setFormat(QString format);

    const QString& name() const { return name_; }
    ElementKind kind() const { return kind_; }
    const RectMm& rect() const { return rect_; }
    double leftInches() const { return mmToInches(rect_.left()); }
    const Font& font() const { return font_; }
    Align align() const { return align_; }
    QRgb color() const { return color_; }
    double penWidth() const { return penWidth_; }
    bool wordWrap() const { return wordWrap_; }
    const std::optional<Overflow>& overflow() const { return overflow_; }
    bool printOnlyWhenChanged() const { return onlyWhenChanged_; }
    const QString& reprintOnGroup() const { return reprintOnGroup_; }
    const QString& caption() const { return caption_; }
    bool isVisible() const { return visible_; }
    const QString& column() const { return column_; }
    const QString& format() const { return format_; }
    const QString& resetGroup() const { return resetGroup_; }
    SystemValueKind systemValue() const { return systemValue_; }
    const QImage& image() const { return image_; }
    // Whether the element prints a text (label, data text, total, system value).
    bool isText() const;

  private:
    Element(QString name, ElementKind kind) : name_(std::move(name)), kind_(kind) {}

    QString name_;
    ElementKind kind_;
    RectMm rect_;
    Font font_;
    Align align_ = Align::Left;
    QRgb color_ = kBlack;
    double penWidth_ = 0.26;
    bool wordWrap_ = false;
    std::optional<Overflow> overflow_;
    bool onlyWhenChanged_ = false;
    bool visible_ = true;
    SystemValueKind systemValue_ = SystemValueKind::PageNumber;
    QString caption_;
    QString column_;
    QString format_;
    QString resetGroup_;
    QString reprintOnGroup_;
    QImage image_;
};

}  // namespace report
