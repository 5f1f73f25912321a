// The main window of pallet-host (DESIGN section 2): one menu entry and one toolbar button per
// way of opening the report, modal and modeless, and a line saying which database it runs on.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>

namespace host {

class ReportLibrary;

class HostWindow : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(host::HostWindow)

  public:
    HostWindow(const ReportLibrary& library, const QString& description);
};

}  // namespace host
