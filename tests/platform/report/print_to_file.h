// Print dialogs of the tests: every print goes to one PDF file instead of asking, as a user
// choosing "print to file" does; they count how often they were shown and keep whether printing
// to a file was offered.
#pragma once

#include <QPrinter>
#include <QString>
#include <utility>

#include "platform/report/print_dialogs.h"

namespace testing_support {

class PrintToFile : public report::PrintDialogs {
  public:
    explicit PrintToFile(QString file = {}) : file(std::move(file)) {}
    bool choosePrinter(QPrinter& printer, const report::PrintRequest& request) override {
        ++shown;
        allowed = request.allowPrintToFile;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

    QString file;
    int shown = 0;
    bool allowed = false;
};

}  // namespace testing_support
