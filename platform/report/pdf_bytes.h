// A report's PDF held in memory (DESIGN section 6, layer 4), for what sends it on rather than
// saving it: a mail's attachment. The pages are those given, already generated (a viewer's) or
// generated now, written by the same PDF writer as a PDF file.
#pragma once

#include <QByteArray>
#include <functional>

#include "platform/report/output.h"

namespace report {

// The PDF of `pages` with the report's title. `written` is told each page's number as it is
// handed to the writer and may throw to stop.
QByteArray pdfBytes(const Report& report, const PageSource& pages,
                    const std::function<void(int page)>& written = {});

}  // namespace report
