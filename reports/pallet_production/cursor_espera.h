// The wait cursor of the report window's long steps (DESIGN section 5; conventions: long
// operations show the wait cursor and restore the normal one also on error): shown for as long as
// a CursorEspera lives.
#pragma once

#include <QApplication>

namespace pallet_production {

class CursorEspera {
  public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace pallet_production
