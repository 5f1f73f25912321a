// Page generation (DESIGN section 6, layer 2): reads the report's rows, breaks groups, keeps the
// running totals, runs the band handlers just before each band prints and hands the bands to
// pagination. Pages come out one at a time: nextPage() reads only as many rows as the next page
// needs, so a viewer shows page 1 before the rest exists.
#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "platform/report/page.h"
#include "platform/report/report.h"

namespace report {

class Generator {
  public:
    // The report's before-print handler runs at the first nextPage(). `printTime` is what the
    // print date-time elements show.
    explicit Generator(Report& report, QDateTime printTime = QDateTime::currentDateTime());
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // The next page, or nothing once the last page has been returned.
    std::optional<Page> nextPage();
    // Whether the data source gave a row so far; a report that has ended without one selected
    // nothing.
    bool readAnyRow() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Every page of the report at once (for tests and small listings).
std::vector<Page> generateAll(Report& report, QDateTime printTime = QDateTime::currentDateTime());

}  // namespace report
