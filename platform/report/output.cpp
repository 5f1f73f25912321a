// Output of a report to its device (DESIGN section 6, layer 4).
#include "platform/report/output.h"

#include <QCoreApplication>
#include <QPageRanges>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/io/output_file.h"
#include "platform/report/generator.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/queue_job.h"

namespace report {

namespace {

QPageSize paperOf(const Report& report) {
    return QPageSize(QSizeF(report.page().width, report.page().height), QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
}

// The lambda shares ownership of the generator, so copies of the returned source advance the same
// generation and keep it alive.
PageSource generated(Report& report) {
    auto generator = std::make_shared<Generator>(report);
    return [generator] { return generator->nextPage(); };
}

// The pages the print dialog chose: all, or its page ranges.
class ChosenPages {
  public:
    explicit ChosenPages(const QPrinter& printer) {
        if (printer.printRange() == QPrinter::PageRange) ranges_ = printer.pageRanges();
    }

    // Hands each chosen page to `take`, telling `progress` of every page on the way. Throws when
    // the report has none of the chosen pages, so that a print of nothing says so.
    void forEach(const PageSource& pages, int pageCount, PrintProgress* progress,
                 const std::function<void(Page&&)>& take) const {
        int last = 0;
        int taken = 0;
        while (std::optional<Page> page = pages()) {
            last = page->number;
            if (progress != nullptr) progress->printing(last, pageCount);
            if (!ranges_.isEmpty() && last > ranges_.lastPage()) break;
            if (!ranges_.isEmpty() && !ranges_.contains(last)) continue;
            take(std::move(*page));
            ++taken;
        }
        if (taken > 0) return;
        const QString message =
            QCoreApplication::translate(
                "report::Output",
                "Nada foi impresso: o relatório tem %1 página(s) e nenhuma está nas "
                "páginas pedidas (%2).")
                .arg(last)
                .arg(ranges_.toString());
        throw std::runtime_error(message.toStdString());
    }

  private:
    QPageRanges ranges_;
};

void writePdfPages(const Report& report, const QString& path,
                   const std::function<void(const std::function<void(Page&&)>&)>& forEachPage) {
    io::OutputFile file(path);
    file.open();
    try {
        PdfWriter writer(file, DocumentInfo::of(report));
        forEachPage([&](Page&& page) { writer.addPage(std::move(page)); });
        writer.finish();
    } catch (...) {
        // A refused write is told with the file and the system's reason.
        if (file.failed()) file.commit();
        throw;
    }
    file.commit();
}

bool printWithDialog(const Report& report, const PageSource& pages, int pageCount,
                     PrintProgress* progress) {
    QPrinter printer(QPrinter::HighResolution);
    // The report's paper, with the margins the printer's driver declares: a size asked for with
    // margins narrower than the driver's would be refused.
    printer.setFullPage(true);
    printer.setPageSize(paperOf(report));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report.title());
    // The dialog opens on the machine's default printer when it has one; on the suggested PDF
    // file only when there is none, or when the report goes to a file anyway.
    const bool noPrinter = QPrinterInfo::defaultPrinter().isNull();
    if (report.device() == Device::PdfFile || (report.allowPrintToFile() && noPrinter)) {
        printer.setOutputFileName(report.suggestedFile());
    }
    if (report.showPrintDialog()) {
        if (progress != nullptr) progress->choosing();
        PrintRequest request{report.allowPrintToFile(), report.suggestedFile(), pageCount};
        if (!printDialogs().choosePrinter(printer, request)) return false;
    }
    const ChosenPages chosen(printer);
    const auto forEachPage = [&](const std::function<void(Page &&)>& take) {
        chosen.forEach(pages, pageCount, progress, take);
    };
    try {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            writePdfPages(report, printer.outputFileName(), forEachPage);
            return true;
        }
        QueueJob job(report, printer);
        forEachPage([&](Page&& page) { job.addPage(page); });
        job.submit();
        return true;
    } catch (const PrintCancelled&) {
        return false;
    }
}

}  // namespace

bool print(Report& report, PrintProgress* progress) {
    switch (report.device()) {
        case Device::Screen:
            throw std::logic_error("report: the screen device prints through a viewer");
        case Device::PdfFile:
            if (!report.showPrintDialog()) {
                writePdf(report, report.outputFile());
                return true;
            }
            return printWithDialog(report, generated(report), 0, progress);
        case Device::Printer:
            return printWithDialog(report, generated(report), 0, progress);
    }
    return false;
}

void writePdf(Report& report, const QString& path) {
    const PageSource pages = generated(report);
    writePdfPages(report, path, [&](const std::function<void(Page &&)>& take) {
        while (std::optional<Page> page = pages()) take(std::move(*page));
    });
}

bool printPages(const Report& report, const PageSource& pages, int pageCount,
                PrintProgress* progress) {
    return printWithDialog(report, pages, pageCount, progress);
}

}  // namespace report
