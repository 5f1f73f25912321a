// Text style of report elements: font, alignment and colour (DESIGN section 6, layout model).
// Reports print in Arial (metric-compatible Liberation Sans on Debian) unless a layout says
// otherwise; colours are plain RGB values so that elements stay cheap value types.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

enum class Align : unsigned char {
    Left,    // text starts at the left edge of its box
    Right,   // text ends at the right edge of its box
    Center,  // text is centred in its box
};

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    static Font arial(double points) { return Font{QStringLiteral("Arial"), points}; }
    Font& setBold(bool on = true) {
        bold = on;
        return *this;
    }
    Font& setItalic(bool on = true) {
        italic = on;
        return *this;
    }
    Font bolded() const {
        Font f = *this;
        f.bold = true;
        return f;
    }
    Font italicised() const {
        Font f = *this;
        f.italic = true;
        return f;
    }

    // The Qt font at this point size, unhinted so that measured widths scale with any device.
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

inline constexpr QRgb kBlack = 0xff000000;

}  // namespace report
