// The wait cursor of the library's long steps (DESIGN section 5; conventions: long operations
// show the wait cursor and restore the normal one also on error): shown for as long as a
// CursorEspera lives. The report window's run and the lookup dialog's searches and sorts share it.
#pragma once

#include <QApplication>

namespace ui {

class CursorEspera {
  public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace ui
