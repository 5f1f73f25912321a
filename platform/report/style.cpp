// Text style of report elements (DESIGN section 6, layout model).
#include "platform/report/style.h"

namespace report {

QFont Font::toQFont() const {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace report
