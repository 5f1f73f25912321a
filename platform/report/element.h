// Report elements (DESIGN section 6, layout model): what a band prints, placed in millimetres from
// the band's top-left corner. Elements are value types built with chained setters, e.g.
//   band.add(Element::data("ppPeso", "PESO_LIQUIDO", "#,0.000;-#,0.000")
//                .setRect(180.18, 0, 16.14, 3.18).setFont(Font::arial(8)).setAlign(Align::Right));
// A band keeps the elements it is given at stable addresses, so a run can hold a reference and
// change a caption, the visibility or the left edge before each generation.
#pragma once

#include <QImage>
#include <QString>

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
