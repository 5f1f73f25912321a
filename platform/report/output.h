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

// Sends the report to its device: Printer (with the print dialog unless switched off) or PdfFile
// (the report's output file; the print dialog, when on, may change it). False when the user
// cancelled the dialog. Throws std::logic_error for the Screen device and std::runtime_error
// naming the file when a PDF file cannot be written.
bool print(Report& report);

// Writes the report to a PDF file at `path`, whatever its device. A regular file appears complete
// or not at all (io::OutputFile); a device or pipe is written straight into. A failure throws
// std::runtime_error "cannot write PATH: REASON" and leaves an earlier file as it was.
void writePdf(Report& report, const QString& path);

// Pages already generated (by a viewer), handed out one by one; nothing after the last.
using PageSource = std::function<std::optional<Page>()>;

// Prints pages through the print dialog with the report's print settings; false on cancel.
bool printPages(const Report& report, const PageSource& pages, int pageCount);

}  // namespace report
