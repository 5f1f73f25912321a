// Enter-key navigation of the family's windows (DESIGN section 5): Enter moves to the next field
// as Tab does; in a data grid it moves to the next column, from the last back to the first, and
// the grid still receives the key; in a multi-line text box it breaks the line. The report form
// base and the single-record base share it.
#pragma once

class QWidget;

namespace forms {

// Applies Enter to the focused control. True when the key is swallowed and the window must move
// the focus to its next field; false when the control receives the key itself.
bool enterMovesFocus(QWidget* focused);

}  // namespace forms
