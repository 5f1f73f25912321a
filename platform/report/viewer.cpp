// The report viewer widget (DESIGN section 6, layer 5).
#include "platform/report/viewer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <stdexcept>

#include "platform/report/output.h"
#include "platform/report/renderer.h"

namespace report {

namespace {

// Shows a report one page at a time while its pages are still being produced. produce() creates
// the Document, shows page 1 and leaves the rest to zero-delay timers that add a few pages per
// turn; going to a later page, to the last one or printing pulls pages ahead of them. These steps
// all run through producing(), which announces new pages and ends production after an exception.
// Zoom, margin and size changes only recompute the scroll ranges; painting then renders the
// current page again when its number or scale differs from the cached image.
constexpr int kPagesPerStep = 4;
constexpr int kLineStep = 20;

// Sizes closer than this, relative, are one size: a fitted mode a pixel away from a percentage.
constexpr double kSameSize = 0.005;

}  // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    // Qt fills the background around the page, so paintEvent() draws just the page and the
    // highlight.
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
}

Viewer::~Viewer() = default;

// Drops the old pages but makes no new ones; that waits for produce(). The report must stay alive
// while it is set, since layout, zoom and printing keep reading it.
void Viewer::setReport(Report* report) {
    report_ = report;
    document_.reset();
    current_ = 0;
    // Pages count from 1, so 0 matches no page and the image of the old report cannot be taken for
    // one of the new.
    cachedPage_ = 0;
    announcedPages_ = 0;
    highlightPage_ = 0;
    highlight_ = RectMm();
    viewport()->update();
    emit documentStarted();
}

void Viewer::produce() {
    if (report_ == nullptr) return;
    document_ = std::make_unique<Document>(*report_);
    // Cleared with the new Document, so a report that failed before can be produced again.
    failed_ = false;
    current_ = 0;
    cachedPage_ = 0;
    announcedPages_ = 0;
    highlightPage_ = 0;
    highlight_ = RectMm();
    emit documentStarted();
    // The first page is made right here, so an exception from it reaches the caller of produce(),
    // and neither the page display nor the timer below is started.
    producing([this] { document_->produceNext(); });
    showPage(1);
    scheduleProduction();
}

bool Viewer::canProduce() const {
    return document_ && !failed_ && !document_->complete();
}

// After a failure the generator is halfway through a row and a page: it is never asked again,
// so the pages shown are the only ones, and nothing is made of rows that were never read.
void Viewer::producing(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        failed_ = true;
        // The status is brought up to date before the exception goes on, as callers may skip their
        // own update when it passes through them.
        updateStatus();
        throw;
    }
    if (pageCount() > announcedPages_) {
        announcedPages_ = pageCount();
        // Carries the new total, not the number added: growing from 4 pages to 8 emits 8.
        emit pagesAdded(announcedPages_);
    }
}

bool Viewer::isComplete() const {
    return document_ && document_->complete();
}

int Viewer::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

void Viewer::produceAll() {
    if (!canProduce()) return;
    producing([this] { document_->produceAll(); });
    updateStatus();
}

void Viewer::scheduleProduction() {
    // At most one timer is pending. If a new report is produced meanwhile, the pending one serves
    // the new document.
    if (productionScheduled_ || !canProduce()) return;
    productionScheduled_ = true;
    // A delay of 0 lets the event loop handle waiting events between batches, so the window stays
    // responsive. With `this` as context the call is dropped if the viewer is destroyed first.
    QTimer::singleShot(0, this, [this] { produceMore(); });
}

void Viewer::produceMore() {
    // Reset first, or scheduleProduction() below would take the timer that has just fired for a
    // pending one and the chain would stop.
    productionScheduled_ = false;
    if (!canProduce()) return;
    try {
        producing([this] {
            // Ends before kPagesPerStep pages when produceNext() has no more to give.
            for (int i = 0; i < kPagesPerStep && document_->produceNext(); ++i) {
            }
        });
    } catch (...) {
        // An exception must not travel through Qt's event loop, so this timer-driven path hands it
        // over in a signal, while direct calls such as gotoPage() let it reach their caller.
        emit productionFailed(std::current_exception());
        return;
    }
    updateStatus();
    scheduleProduction();
}

void Viewer::firstPage() {
    gotoPage(1);
}
void Viewer::priorPage() {
    gotoPage(current_ - 1);
}
void Viewer::nextPage() {
    gotoPage(current_ + 1);
}

void Viewer::lastPage() {
    // The number of the last page is known only once the whole report has been produced.
    produceAll();
    gotoPage(pageCount());
}

void Viewer::gotoPage(int number) {
    if (!document_) return;
    // Produces only as far as needed: with 8 pages ready, asking for 9 continues until the ninth
    // exists or the report ends.
    if (number > pageCount() && canProduce())
        producing([this, number] { document_->produceUntil(number); });
    // Numbers out of range go to the nearest page, so priorPage() on page 1 stays there. The inner
    // max keeps the upper bound from falling below 1, which std::clamp requires.
    showPage(std::clamp(number, 1, std::max(pageCount(), 1)));
}

void Viewer::showPage(int number) {
    // Asking for the page already shown leaves the scroll position alone and emits no pageChanged;
    // wheelAcrossPages() tells from the unchanged current_ that there was nowhere to go.
    if (pageCount() == 0 || number == current_) {
        updateStatus();
        return;
    }
    current_ = number;
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    updateStatus();
    emit pageChanged(current_);
}

void Viewer::setStatus(const QString& text) {
    if (text == status_) return;
    status_ = text;
    emit statusChanged(status_);
}

void Viewer::updateStatus() {
    // With no pages there is no "page x of y" to show: either the failure text or nothing.
    if (pageCount() == 0) return setStatus(failed_ ? nothingProducedText_ : QString());
    // The first arg() fills the lowest-numbered place marker with the page, the second the next
    // one with the count text.
    setStatus(pageStatusText_.arg(current_).arg(pagesText()));
}

// The page count as the status line shows it, with what the production is doing.
QString Viewer::pagesText() const {
    // Tested first because canProduce() is also false after a failure, and the count would
    // otherwise read as that of a finished report. updateStatus() calls this only when there are
    // pages, so document_ is set.
    if (failed_) return failedText_.arg(pageCount());
    if (canProduce()) return producingText_.arg(pageCount());
    if (document_->selectedNothing()) return nothingSelectedText_.arg(pageCount());
    return QString::number(pageCount());
}

// `words` is the member to change; rebuilding the status at once lets the wording change while a
// report is on show.
void Viewer::setStatusWords(QString& words, const QString& text) {
    words = text;
    updateStatus();
}

void Viewer::setPageStatusText(const QString& text) {
    setStatusWords(pageStatusText_, text);
}
void Viewer::setProducingText(const QString& text) {
    setStatusWords(producingText_, text);
}
void Viewer::setFailedText(const QString& text) {
    setStatusWords(failedText_, text);
}
void Viewer::setNothingProducedText(const QString& text) {
    setStatusWords(nothingProducedText_, text);
}
void Viewer::setNothingSelectedText(const QString& text) {
    setStatusWords(nothingSelectedText_, text);
}

void Viewer::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    // The cached image needs no reset here: its scale is compared when the page is next painted.
    relayout();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent) {
    // At least 1 percent, so the scale never becomes zero or negative.
    zoomPercent_ = std::max(percent, 1);
    setZoomMode(ZoomMode::Percentage);
}

void Viewer::setZoomSteps(std::vector<ZoomStep> steps) {
    zoomSteps_ = std::move(steps);
}

// Of stops the same size, the last in the list is taken ("100%" rather than "Tamanho Normal").
int Viewer::nextZoomStep(bool larger) const {
    const double shown = pixelsPerMm();
    int best = -1;
    double bestSize = 0;
    for (std::size_t i = 0; i < zoomSteps_.size(); ++i) {
        // Fitted modes are sized for the present viewport, so the steps are compared by real size
        // and need not be listed in order.
        const double size = pixelsPerMm(zoomSteps_[i].mode, zoomSteps_[i].percentage);
        // At 4 pixels per mm a larger step must exceed 4.02 and a smaller one stay under 3.98;
        // otherwise a step could lead to the size already shown.
        const bool beyond =
            larger ? size > shown * (1 + kSameSize) : size < shown * (1 - kSameSize);
        if (!beyond) continue;
        // The tolerance lets a later step of nearly the same size replace the earlier choice,
        // while one clearly further away does not.
        const bool nearer = best < 0 || (larger ? size <= bestSize * (1 + kSameSize)
                                                : size >= bestSize * (1 - kSameSize));
        if (nearer) {
            best = static_cast<int>(i);
            bestSize = size;
        }
    }
    return best;
}

void Viewer::stepZoom(int steps) {
    int reached = -1;
    for (int i = 0; i < std::abs(steps); ++i) {
        const int next = nextZoomStep(steps > 0);
        // No step lies beyond the present size, so the remaining notches are ignored.
        if (next < 0) break;
        const ZoomStep& step = zoomSteps_[static_cast<std::size_t>(next)];
        if (step.mode == ZoomMode::Percentage) {
            setZoomPercentage(step.percentage);
        } else {
            setZoomMode(step.mode);
        }
        reached = next;
    }
    // Sent once with the index finally reached, even after several steps, and not at all when the
    // zoom did not move.
    if (reached >= 0) emit zoomStepped(reached);
}

double Viewer::pixelsPerMm() const {
    return pixelsPerMm(zoomMode_, zoomPercent_);
}

double Viewer::pixelsPerMm(ZoomMode mode, int percent) const {
    const PageSetup paper = report_ ? report_->page() : PageSetup{};
    // At 96 dots per inch this is 96 / 25.4, about 3.78 pixels per mm, the size of 100 percent.
    const double screen = logicalDpiX() / kMillimetresPerInch;
    // With a viewport 860 pixels wide, margins of 10 and paper of 210 mm this gives 840 / 210 = 4
    // pixels per mm. The lower bound of 1 keeps the scale positive when the margins take up the
    // whole viewport.
    const double width = std::max(1, viewport()->width() - 2 * margin_) / paper.width;
    const double height = std::max(1, viewport()->height() - 2 * margin_) / paper.height;
    switch (mode) {
        case ZoomMode::PageWidth:
            return width;
        case ZoomMode::WholePage:
            return std::min(width, height);
        case ZoomMode::Percentage:
            break;
    }
    return screen * percent / 100.0;
}

void Viewer::setPageMargin(int pixels) {
    margin_ = pixels;
    relayout();
}

void Viewer::relayout() {
    const PageSetup paper = report_ ? report_->page() : PageSetup{};
    const double scale = pixelsPerMm();
    const int width = static_cast<int>(paper.width * scale) + 2 * margin_;
    const int height = static_cast<int>(paper.height * scale) + 2 * margin_;
    // The range is what does not fit: a height of 1143 with margins in a viewport of 800 scrolls
    // from 0 to 343, and a page that fits gets a range of 0.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The fitted zoom modes depend on the viewport size, so both scale and ranges change with it.
    relayout();
}

void Viewer::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // A touchpad sends a notch in many small parts: one zoom step per whole notch.
        zoomWheel_ += delta;
        // A whole notch is 120. Three movements of 50 give one step at the third and leave 30 for
        // the next; division towards zero treats the other direction alike.
        const int steps = zoomWheel_ / QWheelEvent::DefaultDeltasPerStep;
        zoomWheel_ -= steps * QWheelEvent::DefaultDeltasPerStep;
        stepZoom(steps);
        event->accept();
        return;
    }
    if (delta != 0 && wheelAcrossPages(delta)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// At the bottom of a page the wheel goes on to the top of the next one, and at the top back to
// the bottom of the one before, as it would through one long document. True when it turned.
bool Viewer::wheelAcrossPages(int delta) {
    QScrollBar* bar = verticalScrollBar();
    const int page = current_;
    // A page that fits the viewport has a maximum of 0, so it is at its top and its bottom at once
    // and turns in either direction. Going forward may produce the next page first.
    if (delta < 0 && bar->value() == bar->maximum()) gotoPage(page + 1);
    if (delta > 0 && bar->value() == 0) gotoPage(page - 1);
    // At the first or last page gotoPage() stays where it is, and the event is left to the normal
    // scrolling.
    if (current_ == page) return false;
    // showPage() has already recomputed the range, so maximum() is the bottom of the page now
    // shown.
    bar->setValue(current_ > page ? 0 : bar->maximum());
    return true;
}

const QImage& Viewer::pageImage() {
    const double scale = pixelsPerMm();
    // An exact comparison is enough: the same zoom, viewport and paper compute the same scale. The
    // returned reference stays good only until a call that renders another page or size.
    if (cachedPage_ == current_ && cachedScale_ == scale) return cache_;
    const Page& page = document_->page(current_);
    cache_ = QImage(
        QSize(static_cast<int>(page.widthMm * scale), static_cast<int>(page.heightMm * scale)),
        QImage::Format_RGB32);
    cache_.fill(palette().color(QPalette::Base));
    QPainter painter(&cache_);
    renderPage(page, painter, QPointF(0, 0), scale);
    cachedPage_ = current_;
    cachedScale_ = scale;
    return cache_;
}

QPoint Viewer::pageOrigin(const QImage& image) const {
    // Centres a narrow page: with a viewport of 1000, an image of 800 and margins of 10, 180
    // pixels are spare and the page starts at 10 + 90 = 100. A wider page starts at the margin,
    // less the scroll position.
    const int spare = viewport()->width() - image.width() - 2 * margin_;
    return {margin_ + std::max(0, spare / 2) - horizontalScrollBar()->value(),
            margin_ - verticalScrollBar()->value()};
}

void Viewer::paintEvent(QPaintEvent*) {
    if (!document_ || current_ == 0) return;
    QPainter painter(viewport());
    const QImage& image = pageImage();
    const QPoint origin = pageOrigin(image);
    painter.drawImage(origin, image);
    // A highlight may be set for a page not on show; it appears when that page does.
    if (highlightPage_ != current_ || highlight_.isEmpty()) return;
    const double scale = pixelsPerMm();
    // The highlight is kept in millimetres from the page corner, so it follows the text through
    // zooming and scrolling.
    const QRectF marked(origin.x() + highlight_.left() * scale,
                        origin.y() + highlight_.top() * scale, highlight_.width() * scale,
                        highlight_.height() * scale);
    // A marker pen over the text: it stays readable under the colour.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(marked.adjusted(-1, -1, 1, 1), QColor(255, 214, 0));
    // Back to normal painting, or the outline would be multiplied with the page as well.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(230, 120, 0), 1));
    painter.drawRect(marked.adjusted(-1, -1, 1, 1));
}

void Viewer::setHighlight(int page, const RectMm& rect) {
    highlightPage_ = page;
    highlight_ = rect;
    viewport()->update();
}

void Viewer::showArea(int page, const RectMm& rect) {
    gotoPage(page);
    // gotoPage() limits the number to the pages there are, and the area would mean nothing on a
    // different page.
    if (current_ != page) return;
    const double scale = pixelsPerMm();
    const auto reveal = [](QScrollBar* bar, double from, double to, int visible) {
        // The area with a line's room around it, or its start when it is larger than the view.
        const int room = bar->singleStep();
        const int low = static_cast<int>(from) - room;
        const int high = static_cast<int>(to) + room;
        // With a room of 20, an area from 500 to 520 asks for 480 to 540. In a view of 400 pixels
        // at position 0 it ends too low, so the bar moves to 140; an area already in view moves
        // nothing.
        if (low < bar->value() || high - low > visible) {
            bar->setValue(low);
        } else if (high > bar->value() + visible) {
            bar->setValue(high - visible);
        }
    };
    // The same centring as in pageOrigin(); the two must agree, or the area revealed would be
    // beside the one painted.
    const int spare = std::max(0, viewport()->width() - pageImage().width() - 2 * margin_) / 2;
    reveal(verticalScrollBar(), margin_ + rect.top() * scale, margin_ + rect.bottom() * scale,
           viewport()->height());
    reveal(horizontalScrollBar(), margin_ + spare + rect.left() * scale,
           margin_ + spare + rect.right() * scale, viewport()->width());
    viewport()->update();
}

bool Viewer::print(PrintProgress* progress) {
    if (!document_ || report_ == nullptr) return false;
    // Printing part of a report could pass for the whole, so a failed one is refused with an
    // exception, while having nothing to print just returns false.
    if (failed_)
        throw std::runtime_error(
            QCoreApplication::translate("report::Viewer",
                                        "O relatório não foi gerado por inteiro; não será impresso")
                .toStdString());
    // The pages not produced yet come first, so that the print dialog offers them all.
    try {
        // One page at a time, so that the progress object hears of each and can cancel in between.
        while (canProduce()) {
            producing([this] { document_->produceNext(); });
            // Called outside producing(), so a PrintCancelled thrown here does not mark the report
            // as failed.
            if (progress != nullptr) progress->produced(pageCount());
        }
    } catch (const PrintCancelled&) {
        updateStatus();
        // After a cancelled print the remaining pages go on being produced in the background.
        scheduleProduction();
        return false;
    }
    updateStatus();
    int next = 1;
    // Hands out the pages in order and then nothing. It refers to the local `next`, so it must not
    // be used after print() returns.
    PageSource pages = [this, &next]() -> std::optional<Page> {
        if (next > pageCount()) return std::nullopt;
        return document_->page(next++);
    };
    return printPages(*report_, pages, pageCount(), progress);
}

int Viewer::verticalPosition() const {
    return verticalScrollBar()->value();
}
void Viewer::setVerticalPosition(int position) {
    verticalScrollBar()->setValue(position);
}
int Viewer::verticalRange() const {
    // Maximum plus page step gives back the full height: 343 + 800 = 1143. For a page that fits it
    // is the viewport height.
    return verticalScrollBar()->maximum() + verticalScrollBar()->pageStep();
}
int Viewer::verticalStep() const {
    return verticalScrollBar()->singleStep();
}
int Viewer::horizontalPosition() const {
    return horizontalScrollBar()->value();
}
void Viewer::setHorizontalPosition(int position) {
    horizontalScrollBar()->setValue(position);
}
int Viewer::horizontalRange() const {
    return horizontalScrollBar()->maximum() + horizontalScrollBar()->pageStep();
}
int Viewer::horizontalStep() const {
    return horizontalScrollBar()->singleStep();
}
int Viewer::visibleHeight() const {
    return viewport()->height();
}
int Viewer::visibleWidth() const {
    return viewport()->width();
}

}  // namespace report
