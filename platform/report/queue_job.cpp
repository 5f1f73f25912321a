// A print job on a queue of the print system (DESIGN section 6, layer 4).
#include "platform/report/queue_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <stdexcept>

#include "platform/report/page_placement.h"
#include "platform/report/print_queue.h"
#include "platform/report/renderer.h"

namespace report {

namespace {

// The job options Qt's own print engine for CUPS keeps from the print dialog (page set, pages
// per sheet, job hold, priority, banners, the driver's own options), as name and value pairs.
// Qt has no public name for this engine property; its value has been stable since Qt 4.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

[[noreturn]] void notPrinted(const QString& why) {
    throw std::runtime_error(
        QCoreApplication::translate("report::QueueJob", "O relatório não foi impresso: %1")
            .arg(why)
            .toStdString());
}

// The options the job carries: those Qt's engine sends for the same dialog, so a job printed here
// is the job Qt would print, but one whose refusal is seen.
std::vector<JobOption> jobOptions(const QPrinter& chosen) {
    std::vector<JobOption> options;
    const QPageLayout paper = chosen.pageLayout();
    options.emplace_back("media", paper.pageSize().key().toUtf8());
    if (chosen.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(chosen.copyCount()));
        if (chosen.collateCopies()) options.emplace_back("Collate", "True");
    }
    const bool portrait = paper.orientation() == QPageLayout::Portrait;
    switch (chosen.duplex()) {
        case QPrinter::DuplexNone:
            options.emplace_back("sides", "one-sided");
            break;
        case QPrinter::DuplexAuto:
            options.emplace_back("sides",
                                 portrait ? "two-sided-long-edge" : "two-sided-short-edge");
            break;
        case QPrinter::DuplexLongSide:
            options.emplace_back("sides", "two-sided-long-edge");
            break;
        case QPrinter::DuplexShortSide:
            options.emplace_back("sides", "two-sided-short-edge");
            break;
    }
    if (!portrait) options.emplace_back("landscape", "");
    const QStringList pairs = chosen.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        options.emplace_back(pairs[i].toUtf8(), pairs[i + 1].toUtf8());
    return options;
}

// The margins of the chosen paper that the printer's driver cannot print on, in millimetres.
QMarginsF unprintableMm(QPageLayout paper) {
    paper.setUnits(QPageLayout::Millimeter);
    return paper.minimumMargins();
}

// Qt's PDF engine does not tell a failed write (a full temporary folder): a file cut short lacks
// the end-of-file mark a PDF closes with, and is not handed to the queue.
bool endsAsPdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

RectMm printOf(const PageSetup& page) {
    return RectMm(page.marginLeft, page.marginTop, page.printableWidth(), page.printableHeight());
}

}  // namespace

struct QueueJob::State {
    State(const Report& report, const QPrinter& chosen)
        : queue(chosen.printerName()),
          title(chosen.docName()),
          options(jobOptions(chosen)),
          spool(QDir(QDir::tempPath()).filePath(QStringLiteral("palletreport-XXXXXX.pdf"))),
          pdf(QPrinter::HighResolution) {
        const QPageLayout paper = chosen.pageLayout();
        placement =
            placePage(QSizeF(report.page().width, report.page().height), printOf(report.page()),
                      paper.fullRect(QPageLayout::Millimeter).size(), unprintableMm(paper));
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setFullPage(true);
        pdf.setPageLayout(
            QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(), paper.units()));
        pdf.setColorMode(chosen.colorMode());
        pdf.setDocName(title);
        pdf.setCreator(QStringLiteral("palletreport"));
    }

    PrintQueue queue;
    QString title;
    std::vector<JobOption> options;
    QTemporaryFile spool;
    QPrinter pdf;
    QPainter painter;  // after the printer: ends before it goes
    PagePlacement placement;
};

QueueJob::QueueJob(const Report& report, const QPrinter& chosen) {
    if (chosen.printerName().isEmpty())
        notPrinted(
            QCoreApplication::translate("report::QueueJob", "nenhuma impressora foi escolhida."));
    state_ = std::make_unique<State>(report, chosen);
    state_->queue.checkReady();
    if (!state_->spool.open()) {
        notPrinted(
            QCoreApplication::translate("report::QueueJob",
                                        "não foi possível criar o arquivo temporário em %1 (%2).")
                .arg(QDir::tempPath(), state_->spool.errorString()));
    }
    state_->spool.close();
    state_->pdf.setOutputFileName(state_->spool.fileName());
}

QueueJob::~QueueJob() = default;

void QueueJob::addPage(const Page& page) {
    State& s = *state_;
    if (!s.painter.isActive()) {
        if (!s.painter.begin(&s.pdf))
            notPrinted(QCoreApplication::translate(
                           "report::QueueJob", "não foi possível gravar o arquivo temporário %1.")
                           .arg(s.spool.fileName()));
    } else {
        s.pdf.newPage();
    }
    const double pixelsPerMm = s.pdf.logicalDpiX() / kMillimetresPerInch;
    renderPage(page, s.painter, s.placement.originMm * pixelsPerMm,
               pixelsPerMm * s.placement.scale);
}

void QueueJob::submit() {
    State& s = *state_;
    if (!s.painter.isActive()) return;
    if (!s.painter.end() || s.pdf.printerState() == QPrinter::Error ||
        !endsAsPdf(s.spool.fileName())) {
        notPrinted(QCoreApplication::translate("report::QueueJob",
                                               "não foi possível gravar o arquivo temporário %1.")
                       .arg(s.spool.fileName()));
    }
    s.queue.print(s.spool.fileName(), s.title, s.options);
}

}  // namespace report
