// Glyphs of the report forms' toolbars (DESIGN section 5, look) that the style has no good one
// for: drawn in the buttons' navy so that an enabled button never reads as disabled.
#pragma once

#include <QIcon>

namespace forms {

// A printer: the desktop theme's own when there is one, else ours in navy (the style's generic
// file glyph is a grey sheet that looks disabled).
QIcon printerGlyph();

}  // namespace forms
