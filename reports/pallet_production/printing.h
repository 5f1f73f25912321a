// Printing a report from a window with progress (DESIGN sections 5 and 6): the pages are
// generated and printed one at a time while a progress dialog over the window counts them, and
// the window goes on handling events between pages, so it repaints and a second press of its
// buttons arrives (and is dropped by the report form base). The engine itself shows nothing.
#pragma once

class QWidget;
namespace report {
class Report;
}

namespace pallet_production {

// Sends the report to its device through the print dialog (printer or file); false when the
// user cancelled the dialog.
bool printWithProgress(report::Report& report, QWidget* window);

}  // namespace pallet_production
