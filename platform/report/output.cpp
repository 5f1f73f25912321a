// Output of a report to its device (DESIGN section 6, layer 4).
#include "platform/report/output.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/io/output_file.h"
#include "platform/report/generator.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/renderer.h"

namespace report {

namespace {

// Turns a pull source of pages into printer output or a PDF file. print() picks the route by
// device, and printWithDialog() lets the dialog change printer, file and range before it chooses
// between drawPages() and writePdfPages(). Both consume the source through forEachPage(), which
// pulls one page at a time, so a source serves a single pass.
QPageLayout paperOf(const Report& report) {
    const QPageSize size(QSizeF(report.page().width, report.page().height), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The lambda shares ownership of the generator, so copies of the returned source advance the same
// generation and keep it alive.
PageSource generated(Report& report) {
    auto generator = std::make_shared<Generator>(report);
    return [generator] { return generator->nextPage(); };
}

// Hands each page from `first` to `last` (from 1; 0 for no limit) to `take`.
void forEachPage(const PageSource& pages, int first, int last,
                 const std::function<void(Page&&)>& take) {
    while (std::optional<Page> page = pages()) {
        if (page->number < first) continue;
        // Page numbers come from the source, so skipped pages are still pulled. With first 2 and
        // last 3, page 1 is dropped, 2 and 3 are taken, and page 4 is pulled only to end the loop.
        if (last > 0 && page->number > last) break;
        take(std::move(*page));
    }
}

void drawPages(QPrinter& printer, const PageSource& pages, int first, int last) {
    QPainter painter;
    const double pixelsPerMm = printer.logicalDpiX() / kMillimetresPerInch;
    bool begun = false;
    forEachPage(pages, first, last, [&](Page&& page) {
        // The painter starts with the first page in range, so an empty range starts no print job;
        // newPage() runs only between pages, as a call after the last would add a blank sheet.
        if (!begun) {
            if (!painter.begin(&printer))
                throw std::runtime_error("report: cannot start the printer");
            begun = true;
        } else {
            printer.newPage();
        }
        renderPage(page, painter, QPointF(0, 0), pixelsPerMm);
    });
    if (begun) painter.end();
}

void writePdfPages(const Report& report, const PageSource& pages, const QString& path,
                   int first = 0, int last = 0) {
    io::OutputFile file(path);
    file.open();
    try {
        PdfWriter writer(file, report.title(), QStringLiteral("palletreport"));
        forEachPage(pages, first, last, [&](Page&& page) { writer.addPage(std::move(page)); });
        writer.finish();
    } catch (...) {
        // A refused write is told with the file and the system's reason.
        if (file.failed()) file.commit();
        throw;
    }
    // Reached only once finish() has returned, so a page source that throws halfway does not get
    // its partial file committed here.
    file.commit();
}

bool printWithDialog(const Report& report, const PageSource& pages, int pageCount) {
    QPrinter printer(QPrinter::HighResolution);
    // Page coordinates run from the paper's corner and include the report's margins, so the
    // printer must not shift the origin by margins of its own.
    printer.setFullPage(true);
    printer.setPageLayout(paperOf(report));
    printer.setDocName(report.title());
    // The dialog opens on the machine's default printer when it has one; on the suggested PDF
    // file only when there is none, or when the report goes to a file anyway.
    const bool noPrinter = QPrinterInfo::defaultPrinter().isNull();
    if (report.device() == Device::PdfFile || (report.allowPrintToFile() && noPrinter)) {
        printer.setOutputFileName(report.suggestedFile());
    }
    if (report.showPrintDialog()) {
        PrintRequest request{report.allowPrintToFile(), report.suggestedFile(), pageCount};
        if (!printDialogs().choosePrinter(printer, request)) return false;
    }
    const bool allPages = printer.printRange() == QPrinter::AllPages;
    const int first = allPages ? 0 : printer.fromPage();
    const int last = allPages ? 0 : printer.toPage();
    // Tested after the dialog, which may have switched between printer and file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdfPages(report, pages, printer.outputFileName(), first, last);
        return true;
    }
    drawPages(printer, pages, first, last);
    return true;
}

}  // namespace

bool print(Report& report) {
    switch (report.device()) {
        case Device::Screen:
            throw std::logic_error("report: the screen device prints through a viewer");
        case Device::PdfFile:
            if (!report.showPrintDialog()) {
                writePdf(report, report.outputFile());
                return true;
            }
            // The page count is passed as 0 because pages are generated only as they are pulled.
            return printWithDialog(report, generated(report), 0);
        case Device::Printer:
            return printWithDialog(report, generated(report), 0);
    }
    return false;
}

void writePdf(Report& report, const QString& path) {
    writePdfPages(report, generated(report), path);
}

bool printPages(const Report& report, const PageSource& pages, int pageCount) {
    return printWithDialog(report, pages, pageCount);
}

}  // namespace report
