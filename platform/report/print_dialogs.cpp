// The print dialog behind a small replaceable service (DESIGN section 5).
#include "platform/report/print_dialogs.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

namespace report {

namespace {

PrintDialogs* installed = nullptr;

// Qt's dialog offers "Print to File" with a name of its own making (the current folder) unless
// the printer already writes to a file, and setting a file on the printer would open the dialog
// on the file instead of the default printer. So the suggested file is put in the dialog's file
// field once the dialog has filled it in as it opens; it stays there when the user switches to
// the file. The field is found by the name Qt's dialog gives it; a dialog without it keeps its own.
void suggestFile(QPrintDialog& dialog, const QString& file) {
    QTimer::singleShot(0, &dialog, [&dialog, file] {
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            field->setText(file);
    });
}

}  // namespace

bool QtPrintDialogs::choosePrinter(QPrinter& printer, const PrintRequest& request) {
    QPrintDialog dialog(&printer);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    if (request.allowPrintToFile) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (request.pageCount > 0) dialog.setMinMax(1, request.pageCount);
    if (request.allowPrintToFile && printer.outputFileName().isEmpty())
        suggestFile(dialog, request.suggestedFile);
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
