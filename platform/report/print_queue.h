// One queue of the print system (CUPS, through libcups), as the printer output uses it (DESIGN
// section 6, layer 4): whether it takes a job now, and handing it a document as a job whose fate
// is checked rather than assumed. Every refusal throws std::runtime_error with a message for the
// user that says the report was not printed, names the queue and gives the print system's reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace report {

// A job option as the print system names it: ("media", "A4"), ("copies", "2"), ("sides", ...).
using JobOption = std::pair<QByteArray, QByteArray>;

class PrintQueue {
  public:
    // `printer` as the print dialog names it: a queue, or a queue and an instance ("name/inst").
    explicit PrintQueue(const QString& printer);

    const QString& name() const { return name_; }

    // Throws when the queue does not exist, rejects jobs or is stopped: nothing would print.
    void checkReady() const;

    // Hands the PDF file to the queue as one job titled `title` and returns the job's id. Throws
    // when the print system refuses the job, when the job has already ended without printing, or
    // when the queue is stopped; a job left waiting on a stopped queue is cancelled, so that
    // nothing prints after the user was told it did not.
    int print(const QString& pdfFile, const QString& title,
              const std::vector<JobOption>& options) const;

  private:
    QString name_;
};

}  // namespace report
