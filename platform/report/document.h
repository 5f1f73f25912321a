// A generated report held for viewing (DESIGN section 6, between generation and the viewer):
// the pages produced so far, with a way to produce more. The viewer asks for page 1 at once and
// for the rest a few at a time while the user looks.
#pragma once

#include <QDateTime>
#include <memory>
#include <vector>

#include "platform/report/generator.h"

namespace report {

class Document {
  public:
    explicit Document(Report& report, QDateTime printTime = QDateTime::currentDateTime());

    Report& report() { return report_; }
    // Produces one more page; false when the report has no more.
    bool produceNext();
    // Produces pages until `count` exist or the report ends.
    void produceUntil(int count);
    void produceAll();
    bool complete() const { return complete_; }
    // Complete, and without a single row: the report selected nothing.
    bool selectedNothing() const { return selectedNothing_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Page `number`, from 1 to pageCount().
    const Page& page(int number) const { return pages_.at(static_cast<std::size_t>(number - 1)); }

  private:
    Report& report_;
    std::unique_ptr<Generator> generator_;
    std::vector<Page> pages_;
    bool complete_ = false;
    bool selectedNothing_ = false;
};

}  // namespace report
