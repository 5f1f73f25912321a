// The main window of pallet-host (DESIGN section 2): one menu entry and one toolbar button per
// way of opening the report, modal and modeless, and a line saying which database it runs on.
#pragma once

#include <QMainWindow>

namespace host {

class ReportLibrary;

class HostWindow : public QMainWindow {
  public:
    HostWindow(const ReportLibrary& library, const QString& description);
};

}  // namespace host
