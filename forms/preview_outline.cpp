// The preview's outline (DESIGN sections 5 and 6).
#include "forms/preview_outline.h"

#include <QHeaderView>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/viewer.h"
#include "platform/ui/handlers.h"

namespace forms {

namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;

// Not a secret: the user's own file of the library's recent choices.
QSettings choices() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("palletreport"),
                     QStringLiteral("recentes"));
}

const QString kWantedKey = QStringLiteral("visualizacao/indice");

}  // namespace

PreviewOutline::PreviewOutline(report::Viewer& viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer) {
    setObjectName(QStringLiteral("PanelIndice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    layout->addWidget(tvIndice);

    B_Indice = new QToolButton(parent);
    B_Indice->setObjectName(QStringLiteral("B_Indice"));
    B_Indice->setCheckable(true);
    B_Indice->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView, nullptr, B_Indice));
    B_Indice->setIconSize(QSize(16, 16));
    B_Indice->setFixedSize(26, 26);
    B_Indice->setAutoRaise(true);
    B_Indice->setFocusPolicy(Qt::NoFocus);

    wanted_ = choices().value(kWantedKey, true).toBool();
    B_Indice->setChecked(wanted_);
    ui::bindHandler(B_Indice, &QToolButton::toggled, this, [this](bool on) { setWanted(on); });
    ui::bindHandler(tvIndice, &QTreeWidget::itemClicked, this,
                    [this](QTreeWidgetItem* item) { go(item); });
    ui::bindHandler(tvIndice, &QTreeWidget::itemActivated, this,
                    [this](QTreeWidgetItem* item) { go(item); });
    connect(&viewer_, &report::Viewer::documentStarted, this, [this] { restart(); });
    connect(&viewer_, &report::Viewer::pagesAdded, this, [this](int count) { addPages(count); });
    connect(&viewer_, &report::Viewer::pageChanged, this, [this] { markCurrent(); });
    updateVisibility();
}

PreviewOutline::~PreviewOutline() = default;

int PreviewOutline::pageOf(const QTreeWidgetItem& item) {
    return item.data(0, kPageRole).toInt();
}

void PreviewOutline::setWanted(bool on) {
    wanted_ = on;
    const QSignalBlocker quiet(B_Indice);
    B_Indice->setChecked(on);
    choices().setValue(kWantedKey, on);
    updateVisibility();
}

void PreviewOutline::updateVisibility() {
    setVisible(wanted_ && !entries_.empty());
}

void PreviewOutline::restart() {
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
    for (; pagesRead_ < count; ++pagesRead_) {
        const report::Page& page = viewer_.page(pagesRead_ + 1);
        for (const report::OutlineMark& mark : page.outline) {
            const std::size_t level = static_cast<std::size_t>(std::max(mark.level, 0));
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
    if (!hadEntries && !entries_.empty()) {
        // The top levels open, so the chambers' addresses show at once.
        for (int i = 0; i < tvIndice->topLevelItemCount(); ++i)
            tvIndice->topLevelItem(i)->setExpanded(true);
        updateVisibility();
    }
    markCurrent();
}

// The last entry that begins on or before the page shown.
void PreviewOutline::markCurrent() {
    const int shown = viewer_.currentPage();
    const auto after = std::upper_bound(
        entries_.begin(), entries_.end(), shown,
        [](int page, const QTreeWidgetItem* item) { return page < pageOf(*item); });
    QTreeWidgetItem* marked = after == entries_.begin() ? nullptr : *(after - 1);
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
    markCurrent();
}

ui::TextTable previewOutlineTexts() {
    const QString button = QStringLiteral("B_Indice");
    const QString tree = QStringLiteral("tvIndice");
    return {
        {button, "accessibleName", "Índice", "Índice", "Outline"},
        {button, "toolTip", "Mostrar ou ocultar o índice do relatório",
         "Mostrar u ocultar el índice del informe", "Show or hide the report's outline"},
        {tree, "accessibleName", "Índice do relatório", "Índice del informe", "Report outline"},
        {QStringLiteral("tvIndiceHeader"), "accessibleName", "Colunas do índice",
         "Columnas del índice", "Outline columns"},
    };
}

}  // namespace forms
