// The flat tool button of the library's windows (DESIGN section 5, look): bold navy caption, no
// frame until hovered, no focus of its own, named for screen readers by its caption without the
// mnemonic's '&'. Each window adds its glyph, hint and size.
#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace ui {

QToolButton* flatButton(const QString& name, const QString& caption, QWidget* parent);

}  // namespace ui
