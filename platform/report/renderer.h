// The one QPainter renderer (DESIGN section 6, layer 4): draws a page of the page model on any
// paint device, the viewer's screen image or a printer. PDF files are written from the same page
// model by pdf_writer.h. The caller says where the paper's top-left corner lands and how many
// device pixels make a millimetre; font sizes follow the device's own resolution, so one rule
// serves every output.
#pragma once

#include <QPainter>

#include "platform/report/page.h"

namespace report {

void renderPage(const Page& page, QPainter& painter, QPointF origin, double pixelsPerMm);

}  // namespace report
