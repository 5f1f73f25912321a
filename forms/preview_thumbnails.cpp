// The preview's page thumbnails (DESIGN sections 5 and 6).
#include "forms/preview_thumbnails.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "platform/report/renderer.h"
#include "platform/report/viewer.h"
#include "platform/ui/handlers.h"

namespace forms {

namespace {

constexpr int kWidth = 110;  // pixels of a thumbnail's width
constexpr int kPerPass = 2;  // thumbnails painted in one pass of the event loop
constexpr int kKept = 240;   // thumbnails kept; the oldest painted go first
const QColor kEdge(160, 160, 160);

}  // namespace

// One row per page produced; the decoration is asked of the view, which paints it when its row
// comes into view.
class ThumbnailModel : public QAbstractListModel {
  public:
    explicit ThumbnailModel(PreviewThumbnails& view) : QAbstractListModel(&view), view_(view) {}

    // In a flat list no row has children, so a valid parent gets 0.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : rows_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_) return {};
        const int page = index.row() + 1;
        switch (role) {
            case Qt::DisplayRole:
                return QString::number(page);
            case Qt::DecorationRole:
                // Asking for the picture is what queues its painting: picture() answers at once
                // with a blank page, and painted() later makes the view ask again.
                return view_.picture(page);
            case Qt::ToolTipRole:
            case Qt::AccessibleTextRole:
                return PreviewThumbnails::pageText(page);
            case Qt::TextAlignmentRole:
                return Qt::AlignHCenter;
            default:
                return {};
        }
    }

    // Rows are only ever appended here, which keeps the marked row and the scroll position; going
    // back to none is left to clear(). From 3 rows to 5 it inserts rows 3 and 4, that is pages 4
    // and 5. rows_ must change between the begin and end calls.
    void setRows(int rows) {
        if (rows <= rows_) return;
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }

    void clear() {
        beginResetModel();
        rows_ = 0;
        endResetModel();
    }

    void painted(int page) {
        const QModelIndex at = index(page - 1);
        emit dataChanged(at, at, {Qt::DecorationRole});
    }

  private:
    PreviewThumbnails& view_;
    int rows_ = 0;
};

// The cache's limit counts thumbnails because each is inserted at the default cost of 1. The model
// is made before retranslate(), which reads it.
PreviewThumbnails::PreviewThumbnails(report::Viewer& viewer, QWidget* parent)
    : QListView(parent), viewer_(viewer), images_(kKept) {
    setObjectName(QStringLiteral("lvMiniaturas"));
    model_ = new ThumbnailModel(*this);
    setModel(model_);
    // One column of pages, each picture above its number.
    setViewMode(QListView::IconMode);
    // Icon mode by default lets items be dragged and lays them left to right with wrapping; these
    // settings turn that into one fixed column.
    setMovement(QListView::Static);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setIconSize(thumbnailSize());
    painter_.setSingleShot(true);
    painter_.setInterval(0);
    connect(&painter_, &QTimer::timeout, this, [this] { paintSome(); });
    const auto go = [this](const QModelIndex& index) {
        if (index.isValid()) viewer_.gotoPage(index.row() + 1);
    };
    ui::bindHandler(this, &QListView::clicked, this, go);
    // `activated` covers the keyboard, such as Enter on the current row.
    ui::bindHandler(this, &QListView::activated, this, go);
    connect(&viewer_, &report::Viewer::documentStarted, this, [this] { restart(); });
    connect(&viewer_, &report::Viewer::pagesAdded, this, [this](int count) { addPages(count); });
    connect(&viewer_, &report::Viewer::pageChanged, this, [this] { markCurrent(); });
    retranslate();
}

QString PreviewThumbnails::pageText(int page) {
    return tr("Página %1").arg(page);
}

// The rows' names are asked of the model each time they show.
void PreviewThumbnails::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void PreviewThumbnails::retranslate() {
    setAccessibleName(tr("Miniaturas das páginas"));
    // With no rows there is no valid index range to announce.
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0), model_->index(model_->rowCount() - 1),
                                 {Qt::ToolTipRole, Qt::AccessibleTextRole});
}

PreviewThumbnails::~PreviewThumbnails() = default;

// The shape of the report's paper, A4 upright until a page says otherwise.
QSize PreviewThumbnails::thumbnailSize() const {
    double ratio = 297.0 / 210.0;
    if (viewer_.pageCount() > 0) {
        const report::Page& first = viewer_.page(1);
        if (first.widthMm > 0) ratio = first.heightMm / first.widthMm;
    }
    // For A4 upright, 110 * 297 / 210 = 155.57, cut to 155 pixels; on its side, 110 * 210 / 297
    // gives 77.
    return {kWidth, static_cast<int>(kWidth * ratio)};
}

QImage PreviewThumbnails::picture(int page) {
    if (const QImage* known = images_.object(page)) return *known;
    // The view asks again at each repaint of the row, so a page already queued is not queued
    // twice.
    if (std::find(waiting_.begin(), waiting_.end(), page) == waiting_.end())
        waiting_.push_back(page);
    painter_.start();
    QImage blank(iconSize(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    blank.fill(Qt::white);
    return blank;
}

// A hidden list has no page in view, so nothing is painted for it. The range check also covers
// page numbers whose rows are gone after a restart.
bool PreviewThumbnails::inView(int page) const {
    if (!isVisible() || page < 1 || page > model_->rowCount()) return false;
    return visualRect(model_->index(page - 1)).intersects(viewport()->rect());
}

std::vector<int> PreviewThumbnails::pagesInView() const {
    std::vector<int> pages;
    for (int page = 1; page <= model_->rowCount(); ++page) {
        if (inView(page)) pages.push_back(page);
    }
    return pages;
}

// Paints a few of the thumbnails asked for, through the renderer every output uses; a row
// scrolled out of view since it asked is skipped, and asks again when it comes back.
void PreviewThumbnails::paintSome() {
    int done = 0;
    while (!waiting_.empty() && done < kPerPass) {
        const int page = waiting_.front();
        waiting_.erase(waiting_.begin());
        // Skipped pages do not count towards kPerPass, so a long queue left by fast scrolling is
        // cleared without using up passes.
        if (!inView(page) || images_.contains(page)) continue;
        const report::Page& model = viewer_.page(page);
        auto image = std::make_unique<QImage>(iconSize(), QImage::Format_RGB32);
        image->fill(Qt::white);
        {
            // The inner block ends the painter before the image is handed to the cache.
            QPainter painter(image.get());
            // The scale is in pixels per millimetre, 110 / 210 = 0.52 for A4, so each page fills
            // the width whatever its own.
            report::renderPage(model, painter, QPointF(0, 0), image->width() / model.widthMm);
            painter.setPen(kEdge);
            // A rectangle drawn with a one-pixel pen reaches one pixel further right and down than
            // its size, hence the -1 that keeps the edge inside the image.
            painter.drawRect(image->rect().adjusted(0, 0, -1, -1));
        }
        // The cache owns the image from here and deletes it when it makes room. The insert has to
        // come before painted(): the view then asks picture() again, which would queue the page
        // anew if it were not found.
        images_.insert(page, image.release());
        painted_.push_back(page);
        model_->painted(page);
        ++done;
    }
    if (!waiting_.empty()) painter_.start();
}

// Queue and cache are keyed by page number alone, so entries left from the old document would pass
// for pages of the new one.
void PreviewThumbnails::restart() {
    painter_.stop();
    waiting_.clear();
    images_.clear();
    model_->clear();
}

void PreviewThumbnails::addPages(int count) {
    // The paper's shape is known from the first page on. The size is set before any row exists, so
    // no thumbnail of this document is painted at another size.
    if (model_->rowCount() == 0 && count > 0) setIconSize(thumbnailSize());
    // `count` is taken as the total of pages so far, not as the number just added.
    model_->setRows(count);
    markCurrent();
}

// The viewer may show a page whose row is not there yet; addPages() calls this again once it is.
// Setting the current index emits neither clicked nor activated, so it does not lead back to
// gotoPage().
void PreviewThumbnails::markCurrent() {
    const int shown = viewer_.currentPage();
    if (shown < 1 || shown > model_->rowCount()) return;
    const QModelIndex at = model_->index(shown - 1);
    if (currentIndex() == at) return;
    setCurrentIndex(at);
    scrollTo(at);
}

}  // namespace forms
