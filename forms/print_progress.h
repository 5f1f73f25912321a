// Printing from a window with progress (DESIGN sections 5 and 6), shared by the report window's
// Imprime and the preview's: once the print dialog is answered, a progress dialog over the window
// counts the pages as they are produced and printed, with a Cancel button that stops the print
// with nothing printed and no file written. The window goes on repainting between pages; the
// progress dialog is modal to it, so no press of the window's own buttons starts a second print
// meanwhile. The wait cursor shows while pages are made, never over the print dialog.
#pragma once

class QWidget;
namespace report {
class Report;
class Viewer;
}  // namespace report

namespace forms {

// Sends the report to its device through the print dialog (printer or file); false when the user
// cancelled, in the dialog or in the progress dialog.
bool printWithProgress(report::Report& report, QWidget* window);

// Prints the pages a viewer shows, producing those it has not produced yet first.
bool printWithProgress(report::Viewer& viewer, QWidget* window);

}  // namespace forms
