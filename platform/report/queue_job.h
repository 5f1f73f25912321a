// A print job on a queue of the print system (DESIGN section 6, layer 4): the one QPainter
// renderer draws each page into a PDF spool file on the paper chosen in the print dialog, placed
// whole (page_placement.h); the finished file is handed to the queue with the dialog's job
// options and the outcome is checked (print_queue.h). A job dropped before submit() leaves
// nothing behind and prints nothing: that is how a cancelled print ends.
#pragma once

#include <memory>

#include "platform/report/page.h"
#include "platform/report/report.h"

class QPrinter;

namespace report {

class QueueJob {
  public:
    // `chosen` is the printer as the print dialog left it. Throws std::runtime_error before any
    // page is drawn when its queue does not take jobs now, or when no spool file can be made.
    QueueJob(const Report& report, const QPrinter& chosen);
    ~QueueJob();
    QueueJob(const QueueJob&) = delete;
    QueueJob& operator=(const QueueJob&) = delete;

    void addPage(const Page& page);
    // Hands the pages drawn to the queue; throws std::runtime_error when the job is refused.
    void submit();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace report
