// Output of a report to its device (DESIGN section 6, layer 4).
#include "platform/report/output.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

#include "platform/report/generator.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/renderer.h"

namespace report {

namespace {

QPageLayout paperOf(const Report& report) {
    const QPageSize size(QSizeF(report.page().width, report.page().height), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PageSource generated(Report& report) {
    auto generator = std::make_shared<Generator>(report);
    return [generator] { return generator->nextPage(); };
}

// Draws pages `first` to `last` (from 1; 0 for no limit) on a device already set up.
void drawPages(QPagedPaintDevice& device, const PageSource& pages, int first, int last) {
    QPainter painter;
    const double pixelsPerMm = device.logicalDpiX() / kMillimetresPerInch;
    bool begun = false;
    while (std::optional<Page> page = pages()) {
        if (page->number < first) continue;
        if (last > 0 && page->number > last) break;
        if (!begun) {
            if (!painter.begin(&device))
                throw std::runtime_error("report: cannot start the output");
            begun = true;
        } else {
            device.newPage();
        }
        renderPage(*page, painter, QPointF(0, 0), pixelsPerMm);
    }
    if (begun) painter.end();
}

void writePdfPages(const Report& report, const PageSource& pages, const QString& path,
                   int first = 0, int last = 0) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("report: cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(paperOf(report));
        writer.setTitle(report.name());
        writer.setCreator(QStringLiteral("palletreport"));
        drawPages(writer, pages, first, last);
    }
    if (!file.commit()) {
        throw std::runtime_error("report: cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

bool printWithDialog(const Report& report, const PageSource& pages, int pageCount) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(paperOf(report));
    printer.setDocName(report.name());
    if (report.allowPrintToFile() || report.device() == Device::PdfFile) {
        printer.setOutputFileName(report.suggestedFile());
    }
    if (report.showPrintDialog()) {
        PrintRequest request{report.allowPrintToFile(), report.suggestedFile(), pageCount};
        if (!printDialogs().choosePrinter(printer, request)) return false;
    }
    const bool allPages = printer.printRange() == QPrinter::AllPages;
    const int first = allPages ? 0 : printer.fromPage();
    const int last = allPages ? 0 : printer.toPage();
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
