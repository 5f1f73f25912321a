// The print dialog behind a small replaceable service (DESIGN section 5): the engine asks it to
// let the user choose a printer, or a file when printing to a file is allowed, on a QPrinter
// prepared with the report's paper and suggested file. The real service shows Qt's print dialog;
// tests install a scripted one for as long as a ScopedPrintDialogs lives.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

namespace report {

struct PrintRequest {
    bool allowPrintToFile = false;
    QString suggestedFile;  // the PDF file offered when printing to a file
    int pageCount = 0;
};

class PrintDialogs {
  public:
    virtual ~PrintDialogs() = default;
    // Lets the user set up `printer`; false when the user cancels.
    virtual bool choosePrinter(QPrinter& printer, const PrintRequest& request) = 0;
};

// Shows QPrintDialog.
class QtPrintDialogs final : public PrintDialogs {
  public:
    bool choosePrinter(QPrinter& printer, const PrintRequest& request) override;
};

// The service in use; QtPrintDialogs unless a ScopedPrintDialogs replaced it.
PrintDialogs& printDialogs();

class ScopedPrintDialogs {
  public:
    explicit ScopedPrintDialogs(PrintDialogs& replacement);
    ~ScopedPrintDialogs();
    ScopedPrintDialogs(const ScopedPrintDialogs&) = delete;
    ScopedPrintDialogs& operator=(const ScopedPrintDialogs&) = delete;

  private:
    PrintDialogs* previous_;
};

}  // namespace report
