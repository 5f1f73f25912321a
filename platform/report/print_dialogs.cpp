// The print dialog behind a small replaceable service (DESIGN section 5).
#include "platform/report/print_dialogs.h"

#include <QPrintDialog>

namespace report {

namespace {
// One process-wide pointer decides which dialog service callers get: null means the Qt dialog,
// anything else is a borrowed replacement. Each ScopedPrintDialogs saves the pointer it finds and
// puts it back, so nested scopes must end in reverse order of creation.
PrintDialogs* installed = nullptr;
}

bool QtPrintDialogs::choosePrinter(QPrinter& printer, const PrintRequest& request) {
    QPrintDialog dialog(&printer);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    if (request.allowPrintToFile) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Without a page count the dialog gets no page limits.
    if (request.pageCount > 0) dialog.setMinMax(1, request.pageCount);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogs& printDialogs() {
    static QtPrintDialogs real;
    return installed != nullptr ? *installed : real;
}

ScopedPrintDialogs::ScopedPrintDialogs(PrintDialogs& replacement) : previous_(installed) {
    installed = &replacement;
}

ScopedPrintDialogs::~ScopedPrintDialogs() {
    installed = previous_;
}

}  // namespace report
