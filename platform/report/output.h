// Output of a report to its device (DESIGN section 6, layer 4): the printer, through the print
// dialog service (which may choose a PDF file instead when the report allows printing to a file),
// or a PDF file. Pages are generated and drawn one at a time, so memory stays flat however long
// the report. The screen device is served by the viewer (viewer.h), not here.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/report/page.h"
#include "platform/report/report.h"

namespace report {

// Thrown by a PrintProgress to stop a print on its way: nothing is printed and no file written.
struct PrintCancelled {};

// What a print tells its caller as it goes: the engine shows nothing itself, the window shows the
// progress and lets events in. Each call may throw PrintCancelled.
class PrintProgress {
  public:
    virtual ~PrintProgress() = default;
    // Page `page` produced before the print dialog opens (pages a viewer had not produced yet).
    virtual void produced(int page) = 0;
    // The print dialog opens now: nothing of the print is under way while the user chooses.
    virtual void choosing() = 0;
    // Page `page` on its way to the printer or file; `pageCount` when known, else 0.
    virtual void printing(int page, int pageCount) = 0;
};

// Sends the report to its device: Printer (with the print dialog unless switched off) or PdfFile
// (the report's output file; the print dialog, when on, may change it). False when the user
// cancelled, in the dialog or through `progress`. Throws std::logic_error for the Screen device;
// std::runtime_error with a message for the user when nothing was printed: a PDF file that cannot
// be written (naming it), a print queue that refused the job (print_queue.h), or pages chosen in
// the dialog that the report does not have.
//
// On a print queue the report's paper is asked for; the pages land on the paper the dialog ends
// with whole, scaled to its printable area where they would not fit (page_placement.h).
bool print(Report& report, PrintProgress* progress = nullptr);

// Writes the report to a PDF file at `path`, whatever its device. A regular file appears complete
// or not at all (io::OutputFile); a device or pipe is written straight into. A failure throws
// std::runtime_error "cannot write PATH: REASON" and leaves an earlier file as it was.
void writePdf(Report& report, const QString& path);

// Pages already generated (by a viewer), handed out one by one; nothing after the last.
using PageSource = std::function<std::optional<Page>()>;

// Prints pages through the print dialog with the report's print settings, as print() does;
// `pageCount` (0 when not known) bounds the pages the dialog offers.
bool printPages(const Report& report, const PageSource& pages, int pageCount,
                PrintProgress* progress = nullptr);

}  // namespace report
