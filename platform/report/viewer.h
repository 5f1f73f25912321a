// The report viewer widget (DESIGN section 6, layer 5): shows one page of a report at a time in a
// scroll area, with paging, zoom modes (page width, whole page, a percentage) and printing, and
// tells its owner when the page or the status text changes. Page 1 is produced and shown at once;
// the remaining pages are produced in small steps from the event loop while the user reads. The
// wheel scrolls on from the end of one page into the next; Ctrl+wheel zooms in steps. The status
// line's words are its owner's, set in the language the window shows: the engine has none.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/output.h"

namespace report {

class Viewer : public QAbstractScrollArea {
    Q_OBJECT
    // The status line: "%1" the page shown and "%2" the count, as pagesText() makes it.
    Q_PROPERTY(QString pageStatusText MEMBER pageStatusText_ WRITE setPageStatusText)
    // The count while the remaining pages are being produced: "%1" the pages so far.
    Q_PROPERTY(QString producingText MEMBER producingText_ WRITE setProducingText)
    // The count after the production failed: "%1" the pages it made.
    Q_PROPERTY(QString failedText MEMBER failedText_ WRITE setFailedText)
    // The count of a complete report that selected nothing: "%1" the pages.
    Q_PROPERTY(QString nothingSelectedText MEMBER nothingSelectedText_ WRITE setNothingSelectedText)
    // The status line when the production failed before its first page.
    Q_PROPERTY(QString nothingProducedText MEMBER nothingProducedText_ WRITE setNothingProducedText)

  public:
    enum class ZoomMode {
        PageWidth,   // the page fills the width of the view
        WholePage,   // the whole page fits in the view
        Percentage,  // the page at zoomPercentage() of its real size on this screen
    };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // Attaches a report (not owned); any pages of the previous report are dropped.
    void setReport(Report* report);
    Report* report() const { return report_; }
    // Produces the attached report's pages: page 1 now, the rest from the event loop. A failure
    // while producing ends the production for good: thrown here, or by a paging call that
    // produces, or told by productionFailed when it happens in the event loop.
    void produce();
    bool isComplete() const;
    int pageCount() const;
    // Page `number` of those produced, from 1 to pageCount().
    const Page& page(int number) const { return document_->page(number); }
    // Produces every remaining page now.
    void produceAll();

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Goes to an absolute page number; a number outside the report goes to its first or last page.
    void gotoPage(int number);
    // The page shown, from 1; 0 while nothing is produced.
    int currentPage() const { return current_; }
    const QString& statusText() const { return status_; }
    // Each shows at once in the status text.
    void setPageStatusText(const QString& text);
    void setProducingText(const QString& text);
    void setFailedText(const QString& text);
    void setNothingProducedText(const QString& text);
    void setNothingSelectedText(const QString& text);

    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return zoomMode_; }
    // Sets the percentage and switches to percentage mode.
    void setZoomPercentage(int percent);
    int zoomPercentage() const { return zoomPercent_; }
    // A stop of Ctrl+wheel: a zoom mode, with its percentage in percentage mode.
    struct ZoomStep {
        ZoomMode mode = ZoomMode::Percentage;
        int percentage = 100;
    };
    // The stops Ctrl+wheel moves between, in any order (a zoom list's entries); none switches it
    // off. A fitted mode stands at the size it gives the page in the view at the time.
    void setZoomSteps(std::vector<ZoomStep> steps);
    // Zooms `steps` stops larger (positive) or smaller than the size the page is shown at: each
    // stop forward enlarges the page, up to the largest stop, and each back makes it smaller,
    // down to the smallest; at either end the zoom stays.
    void stepZoom(int steps);
    // Device pixels per millimetre of paper as currently shown.
    double pixelsPerMm() const;

    // Marks `rect` (millimetres on page `page`) on that page, as a search shows its hit; an
    // empty rectangle marks nothing.
    void setHighlight(int page, const RectMm& rect);
    const RectMm& highlight() const { return highlight_; }
    int highlightPage() const { return highlightPage_; }
    // Goes to page `page` and scrolls the least that shows `rect` (millimetres on it) whole.
    void showArea(int page, const RectMm& rect);

    // Space around the page, in pixels.
    void setPageMargin(int pixels);
    int pageMargin() const { return margin_; }

    // Prints the report's pages through the print dialog: those already produced and the rest,
    // produced from the same rows first; false when the user cancelled, in the dialog or through
    // `progress` (told of each page produced and printed). A report whose production failed is
    // not printed (std::runtime_error).
    bool print(PrintProgress* progress = nullptr);

    // The scroll area as the preview window drives it: positions, ranges (the whole extent of the
    // page with its margins), line steps and the height of the visible area.
    int verticalPosition() const;
    void setVerticalPosition(int position);
    int verticalRange() const;
    int verticalStep() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalRange() const;
    int horizontalStep() const;
    int visibleHeight() const;
    int visibleWidth() const;

  signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);
    // The user zoomed on the viewer itself (Ctrl+wheel) to stop `index` of setZoomSteps' list.
    void zoomStepped(int index);
    // Producing pages from the event loop failed; the viewer keeps the pages it has and produces
    // no more for this report.
    void productionFailed(std::exception_ptr error);
    // The report is being produced afresh: pages told before are gone.
    void documentStarted();
    // More pages exist: `count` in all. Told after each step of production.
    void pagesAdded(int count);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void showPage(int number);
    void produceMore();
    void scheduleProduction();
    bool canProduce() const;
    // Runs a step of production; a failure marks the report failed and goes on to the caller.
    void producing(const std::function<void()>& step);
    void setStatus(const QString& text);
    void updateStatus();
    QString pagesText() const;
    void setStatusWords(QString& words, const QString& text);
    void relayout();
    bool wheelAcrossPages(int delta);
    double pixelsPerMm(ZoomMode mode, int percent) const;
    // The stop next to the page's size, larger or smaller; -1 at that end of the stops.
    int nextZoomStep(bool larger) const;
    const QImage& pageImage();
    // Where the paper's top-left corner lands in the viewport, in pixels.
    QPoint pageOrigin(const QImage& image) const;

    Report* report_ = nullptr;
    std::unique_ptr<Document> document_;
    int current_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int zoomPercent_ = 100;
    std::vector<ZoomStep> zoomSteps_;
    int zoomWheel_ = 0;  // wheel turned with Ctrl and not yet a whole step
    int margin_ = 30;
    QString status_;
    QString pageStatusText_;
    QString producingText_;
    QString failedText_;
    QString nothingProducedText_;
    QString nothingSelectedText_;
    QImage cache_;
    int cachedPage_ = 0;
    double cachedScale_ = 0;
    bool productionScheduled_ = false;
    bool failed_ = false;
    int announcedPages_ = 0;
    int highlightPage_ = 0;
    RectMm highlight_;
};

}  // namespace report
