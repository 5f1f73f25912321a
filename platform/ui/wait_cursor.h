// The wait cursor of the library's long steps (DESIGN section 5; conventions: long operations
// show the wait cursor and restore the normal one also on error): shown for as long as a
// WaitCursor lives. The report window's run and the lookup dialog's searches and sorts share it.
#pragma once

#include <QApplication>

namespace ui {

class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
