// Envia (DESIGN sections 2 and 5, forms/): a report sent by e-mail from a window. The dialog
// asks whom to send it to (mail_dialog.h); the PDF is made from the pages given, with a progress
// dialog that can cancel; it is sent on a thread of its own while a second progress dialog shows
// how much has gone and can cancel it. A failure says which it is, leaves the window as it was and
// offers to save the PDF, which is kept until then.
#pragma once

#include "platform/report/output.h"

class QWidget;
namespace report {
class Viewer;
}

namespace forms {

// Envia is offered: the library's settings name a mail server (or cannot be read, which Envia
// then reports).
bool mailConfigured();

// Sends `report` made of `pages` (`pageCount` when known, else 0) from `window`.
void sendReport(QWidget* window, const report::Report& report, const report::PageSource& pages,
                int pageCount);

// Sends the report a viewer shows, made of the pages it produced (the rest produced first, from
// the same rows). A report whose production failed is not sent (std::runtime_error).
void sendShownReport(QWidget* window, report::Viewer& viewer);

}  // namespace forms
