// The error dialog's two pictures (DESIGN section 5, look): the background, with a band at the
// left and the places of the symbol, the message and the OK button left white, and the error
// symbol. Drawn in code at the sizes the dialog's layout reserves for them.
#pragma once

#include <QPixmap>
#include <QSize>

namespace errors {

// The background, filling the whole dialog.
QPixmap errorBackground(QSize size);

// The symbol: a red disc with a white cross, 53 x 57.
QPixmap errorSymbol();

}  // namespace errors
