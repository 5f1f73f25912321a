// The preview's side panel: outline and thumbnails (DESIGN sections 5 and 6).
#include "forms/preview_outline.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/preview_thumbnails.h"
#include "platform/report/viewer.h"
#include "platform/ui/handlers.h"

namespace forms {

namespace {

// Builds the panel beside a report preview: a tree of outline entries and a view of page
// thumbnails, with two buttons to switch between them. The viewer drives it by signals: a new
// document empties the panel, added pages append their entries, and a page change moves the mark
// in the tree. updateVisibility() alone decides what shows, from the saved choices, the entries
// and the page count. A click on an entry goes the other way and moves the viewer.
constexpr int kPageRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;

// Not a secret: the user's own file of the library's recent choices.
QSettings choices() {
    // QSettings cannot be copied; returned as a temporary, it is built directly in the caller's
    // place. A value set on it is written out when it is destroyed.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("palletreport"),
                     QStringLiteral("recentes"));
}

const QString kWantedKey = QStringLiteral("visualizacao/indice");
const QString kThumbnailsKey = QStringLiteral("visualizacao/miniaturas");

// A button of the panel's switch; the one of the view shown stays down.
QToolButton* switchButton(const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

PreviewOutline::PreviewOutline(report::Viewer& viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer) {
    setObjectName(QStringLiteral("PanelIndice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    switch_ = new QWidget(this);
    switch_->setObjectName(QStringLiteral("PanelVista"));
    auto* row = new QHBoxLayout(switch_);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    B_VerIndice = switchButton(QStringLiteral("B_VerIndice"), switch_);
    B_VerMiniaturas = switchButton(QStringLiteral("B_VerMiniaturas"), switch_);
    row->addWidget(B_VerIndice);
    row->addWidget(B_VerMiniaturas);
    layout->addWidget(switch_);
    views_ = new QStackedWidget(this);
    views_->setObjectName(QStringLiteral("PanelVistas"));
    layout->addWidget(views_, 1);
    tvIndice = new QTreeWidget(this);
    tvIndice->setObjectName(QStringLiteral("tvIndice"));
    tvIndice->setColumnCount(2);
    tvIndice->setHeaderHidden(true);
    // Hidden, but listed by the accessibility tree all the same.
    tvIndice->header()->setObjectName(QStringLiteral("tvIndiceHeader"));
    tvIndice->header()->setStretchLastSection(false);
    tvIndice->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvIndice->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tvIndice->setUniformRowHeights(true);
    views_->addWidget(tvIndice);
    lvMiniaturas = new PreviewThumbnails(viewer_, this);
    views_->addWidget(lvMiniaturas);

    // A child of the panel's parent, since a child of the panel would vanish with it and leave no
    // button to bring it back.
    B_Indice = new QToolButton(parent);
    B_Indice->setObjectName(QStringLiteral("B_Indice"));
    B_Indice->setCheckable(true);
    B_Indice->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView, nullptr, B_Indice));
    B_Indice->setIconSize(QSize(16, 16));
    B_Indice->setFixedSize(26, 26);
    B_Indice->setAutoRaise(true);
    B_Indice->setFocusPolicy(Qt::NoFocus);

    wanted_ = choices().value(kWantedKey, true).toBool();
    // Stored the other way round: the key says thumbnails, the member says outline. With nothing
    // stored, the outline is picked.
    outlinePicked_ = !choices().value(kThumbnailsKey, false).toBool();
    // Set before the handler is bound, so that restoring the choice does not save it again.
    B_Indice->setChecked(wanted_);
    // Toggled, not clicked: a screen reader's action toggles the button without a click. The
    // button of the view shown stays down.
    ui::bindHandler(B_VerIndice, &QToolButton::toggled, this,
                    [this](bool on) { on ? pickView(true) : updateVisibility(); });
    // Clicking the button that is already down toggles it off; updateVisibility() then puts it
    // down again and the view stays.
    ui::bindHandler(B_VerMiniaturas, &QToolButton::toggled, this,
                    [this](bool on) { on ? pickView(false) : updateVisibility(); });
    ui::bindHandler(B_Indice, &QToolButton::toggled, this, [this](bool on) { setWanted(on); });
    ui::bindHandler(tvIndice, &QTreeWidget::itemClicked, this,
                    [this](QTreeWidgetItem* item) { go(item); });
    ui::bindHandler(tvIndice, &QTreeWidget::itemActivated, this,
                    [this](QTreeWidgetItem* item) { go(item); });
    connect(&viewer_, &report::Viewer::documentStarted, this, [this] { restart(); });
    connect(&viewer_, &report::Viewer::pagesAdded, this, [this](int count) { addPages(count); });
    connect(&viewer_, &report::Viewer::pageChanged, this, [this] { markCurrent(); });
    retranslate();
    updateVisibility();
}

void PreviewOutline::retranslate() {
    B_Indice->setAccessibleName(tr("Índice e miniaturas"));
    B_Indice->setToolTip(
        tr("Mostrar ou ocultar o índice do relatório e as miniaturas das páginas"));
    B_VerIndice->setText(tr("Índice"));
    B_VerIndice->setAccessibleName(tr("Ver o índice"));
    B_VerMiniaturas->setText(tr("Miniaturas"));
    B_VerMiniaturas->setAccessibleName(tr("Ver as miniaturas"));
    tvIndice->setAccessibleName(tr("Índice do relatório"));
    tvIndice->header()->setAccessibleName(tr("Colunas do índice"));
    views_->setAccessibleName(tr("Vista do painel"));
}

// The tool-bar button, which is not a child of the panel, is named here too.
void PreviewOutline::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

PreviewOutline::~PreviewOutline() = default;

int PreviewOutline::pageOf(const QTreeWidgetItem& item) {
    return item.data(0, kPageRole).toInt();
}

void PreviewOutline::setWanted(bool on) {
    wanted_ = on;
    // Without the blocker, a change made by setChecked() would call this method again through
    // toggled.
    const QSignalBlocker quiet(B_Indice);
    B_Indice->setChecked(on);
    choices().setValue(kWantedKey, on);
    updateVisibility();
}

bool PreviewOutline::showsOutline() const {
    // The pick is kept apart from what can be shown: a report without an outline shows the
    // thumbnails, and the next one with entries can open on the outline again.
    return outlinePicked_ && !entries_.empty();
}

void PreviewOutline::pickView(bool outline) {
    outlinePicked_ = outline;
    choices().setValue(kThumbnailsKey, !outline);
    updateVisibility();
}

// The panel once there is a page to show in it; the switch once there is an outline to pick.
void PreviewOutline::updateVisibility() {
    const bool outline = showsOutline();
    {
        // Unblocked, these calls would reach pickView() and save as the user's choice a view shown
        // only for lack of an outline.
        const QSignalBlocker quietOutline(B_VerIndice);
        const QSignalBlocker quietThumbnails(B_VerMiniaturas);
        B_VerIndice->setChecked(outline);
        B_VerMiniaturas->setChecked(!outline);
    }
    views_->setCurrentWidget(outline ? static_cast<QWidget*>(tvIndice) : lvMiniaturas);
    switch_->setVisible(!entries_.empty());
    setVisible(wanted_ && viewer_.pageCount() > 0);
}

void PreviewOutline::restart() {
    // clear() deletes the items, so entries_, open_ and marked_, which point to them, must be
    // emptied along with it. pagesRead_ goes back to 0 so that addPages() starts from the first
    // page.
    tvIndice->clear();
    entries_.clear();
    open_.clear();
    marked_ = nullptr;
    pagesRead_ = 0;
    updateVisibility();
}

// The entries of the pages not read yet, each under the last entry of the level above it.
void PreviewOutline::addPages(int count) {
    const bool hadEntries = !entries_.empty();
    const bool hadPages = pagesRead_ > 0;
    // `count` is a total, not the number of new pages: with 3 read and a count of 5, this reads
    // pages 4 and 5.
    for (; pagesRead_ < count; ++pagesRead_) {
        const report::Page& page = viewer_.page(pagesRead_ + 1);
        for (const report::OutlineMark& mark : page.outline) {
            const std::size_t level = static_cast<std::size_t>(std::max(mark.level, 0));
            // Cutting open_ to `level` entries leaves the new item's parent at the back. A skipped
            // level is filled with the entry above it: marks A, B, C of levels 0, 2, 2 make open_
            // {A}, then {A, A, B}, then {A, A, C}, with B and C both under A.
            if (open_.size() > level) open_.resize(level);
            auto* item =
                open_.empty() ? new QTreeWidgetItem(tvIndice) : new QTreeWidgetItem(open_.back());
            item->setText(0, mark.title);
            item->setText(1, QString::number(page.number));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setData(0, kPageRole, page.number);
            item->setData(0, kTopRole, mark.topMm);
            item->setToolTip(0, mark.title);
            while (open_.size() < level) open_.push_back(open_.empty() ? item : open_.back());
            open_.push_back(item);
            entries_.push_back(item);
        }
    }
    // Done only when the first entries arrive, so that a branch the user has closed does not open
    // again with later pages.
    if (!hadEntries && !entries_.empty()) {
        // The top levels open, so the chambers' addresses show at once.
        for (int i = 0; i < tvIndice->topLevelItemCount(); ++i)
            tvIndice->topLevelItem(i)->setExpanded(true);
    }
    // Only the step from none to some, of entries or of pages, can change what shows here.
    if (hadEntries != !entries_.empty() || hadPages != (pagesRead_ > 0)) updateVisibility();
    markCurrent();
}

// The last entry that begins on or before the page shown.
void PreviewOutline::markCurrent() {
    const int shown = viewer_.currentPage();
    // The binary search needs entries_ in page order, which comes from reading the pages in order.
    // With entries on pages 1, 3, 3 and 5 and page 4 shown, it stops at the 5, and the one before
    // it, the second 3, is marked. A page before the first entry gets no mark.
    const auto after = std::upper_bound(
        entries_.begin(), entries_.end(), shown,
        [](int page, const QTreeWidgetItem* item) { return page < pageOf(*item); });
    QTreeWidgetItem* marked = after == entries_.begin() ? nullptr : *(after - 1);
    // An unchanged mark ends here, so the tree does not scroll away from where the user is
    // browsing each time pages arrive.
    if (marked == marked_) return;
    marked_ = marked;
    const QSignalBlocker quiet(tvIndice);
    tvIndice->setCurrentItem(marked_);
    if (marked_ != nullptr) tvIndice->scrollToItem(marked_);
}

void PreviewOutline::go(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const double top = item->data(0, kTopRole).toDouble();
    viewer_.showArea(pageOf(*item), report::RectMm(0, top, 1, 20));
    // The viewer may already be on that page, so the mark is worked out here without waiting for
    // pageChanged.
    markCurrent();
}

}  // namespace forms
