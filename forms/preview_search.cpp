// The preview's search (DESIGN sections 5 and 6).
#include "forms/preview_search.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/viewer.h"
#include "platform/ui/handlers.h"

namespace forms {

namespace {

// How long one slice of searching may keep the event loop, in milliseconds: short enough that
// typing and painting never wait, long enough that a whole report is searched in a few slices.
constexpr int kSliceMs = 25;

// The button is passed to the style along with the glyph, so the style can fit the icon to it.
// Without focus of its own, a click leaves the caret in the field, where Enter and Esc go on
// working: eventFilter() handles those keys for the field alone.
QToolButton* stepButton(const QString& name, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(glyph, nullptr, b));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(20, 26);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// The timer is made in the initialiser list, so it exists before any signal bound below can reach
// restart() or scheduleSearch(). retranslate() comes last because it writes to the labels and
// buttons this body creates.
PreviewSearch::PreviewSearch(report::Viewer& viewer, QWidget& window, QWidget* parent)
    : QFrame(parent), viewer_(viewer), slice_(new QTimer(this)) {
    setObjectName(QStringLiteral("Panel5"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    // The title and the count share the top row, so the group is no wider than its field.
    auto* top = new QHBoxLayout;
    column->addLayout(top);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: navy;"));
    L_Pesquisa = new QLabel(this);
    L_Pesquisa->setObjectName(QStringLiteral("L_Pesquisa"));
    L_Pesquisa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(Label5);
    top->addStretch();
    top->addWidget(L_Pesquisa);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setFixedWidth(84);
    // Lets eventFilter() see Esc and Enter before the field does.
    edtPesquisa->installEventFilter(this);
    Label5->setBuddy(edtPesquisa);
    SpeedButtonPesquisaAnterior =
        stepButton(QStringLiteral("SpeedButtonPesquisaAnterior"), QStyle::SP_ArrowUp, this);
    SpeedButtonPesquisaProxima =
        stepButton(QStringLiteral("SpeedButtonPesquisaProxima"), QStyle::SP_ArrowDown, this);
    row->addWidget(edtPesquisa);
    row->addWidget(SpeedButtonPesquisaAnterior);
    row->addWidget(SpeedButtonPesquisaProxima);

    // Single shot at interval 0: each start runs searchMore() once, after the events already
    // waiting, and searchMore() starts it again while pages remain. A repeating timer would go on
    // firing after the last page.
    slice_->setSingleShot(true);
    slice_->setInterval(0);
    ui::bindHandler(slice_, &QTimer::timeout, this, [this] { searchMore(); });
    ui::bindHandler(edtPesquisa, &QLineEdit::textChanged, this, [this] { restart(); });
    ui::bindHandler(SpeedButtonPesquisaAnterior, &QToolButton::clicked, this,
                    [this] { previous(); });
    ui::bindHandler(SpeedButtonPesquisaProxima, &QToolButton::clicked, this, [this] { next(); });
    // New pages only schedule a slice, so several batches arriving while one is pending cost a
    // single slice. A new document starts over instead, since the hits hold page numbers of the
    // old one.
    connect(&viewer_, &report::Viewer::pagesAdded, this, [this] { scheduleSearch(); });
    connect(&viewer_, &report::Viewer::documentStarted, this, [this] { restart(); });

    // The action belongs to this panel but is added to the window: a short-cut is live only
    // through a widget its action was added to, and WindowShortcut then makes it work wherever the
    // focus is in that window.
    const auto shortcut = [this, &window](const char* name, const QKeySequence& keys,
                                          void (PreviewSearch::*run)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        ui::bindHandler(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    shortcut("Pesquisar1", QKeySequence(Qt::CTRL | Qt::Key_F), &PreviewSearch::start);
    shortcut("PesquisaProxima1", QKeySequence(Qt::Key_F3), &PreviewSearch::next);
    shortcut("PesquisaAnterior1", QKeySequence(Qt::SHIFT | Qt::Key_F3), &PreviewSearch::previous);
    retranslate();
}

// Runs at construction and at each change of language. It ends with updateCount() because the
// count is translated text too and has to be rebuilt from the state of the search.
void PreviewSearch::retranslate() {
    Label5->setText(tr("&Pesquisa"));
    // The hint is whole in the field's 84 pixels in every language; the tip says it all.
    edtPesquisa->setPlaceholderText(tr("Pallet, caixa"));
    edtPesquisa->setAccessibleName(tr("Pesquisar no relatório"));
    edtPesquisa->setToolTip(tr("Pesquisar no relatório um texto, um pallet ou uma caixa (Ctrl+F)"));
    SpeedButtonPesquisaAnterior->setAccessibleName(tr("Ocorrência anterior"));
    SpeedButtonPesquisaAnterior->setToolTip(tr("Ocorrência anterior (Shift+F3)"));
    SpeedButtonPesquisaProxima->setAccessibleName(tr("Próxima ocorrência"));
    SpeedButtonPesquisaProxima->setToolTip(tr("Próxima ocorrência (F3)"));
    updateCount();
}

void PreviewSearch::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

PreviewSearch::~PreviewSearch() = default;

// end() takes the mark off but keeps the hits and the current one, so Ctrl+F after Esc shows the
// same hit again without a new search.
void PreviewSearch::start() {
    edtPesquisa->setFocus(Qt::ShortcutFocusReason);
    edtPesquisa->selectAll();
    if (current_ >= 0) choose(current_);
}

void PreviewSearch::end() {
    viewer_.setHighlight(0, report::RectMm());
    emit ended();
}

// Esc belongs to the field while it has the focus (the window's Esc would close the preview);
// Enter steps through the hits.
bool PreviewSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtPesquisa) return QFrame::eventFilter(watched, event);
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ours =
        key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!ours) return false;
    // Accepting the override makes Qt deliver the key as a plain KeyPress instead of matching it
    // against short-cuts. That KeyPress then comes through here as a second event and does the
    // work; acting here as well would step twice for one press.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        end();
    } else if (key->modifiers() & Qt::ShiftModifier) {
        previous();
    } else {
        next();
    }
    return true;
}

// Hits, current hit and pages searched are reset together, as each is meaningless without the
// others. startPage_ is raised to 1 when the viewer has no page yet.
void PreviewSearch::restart() {
    hits_.clear();
    current_ = -1;
    searchedPages_ = 0;
    startPage_ = std::max(viewer_.currentPage(), 1);
    viewer_.setHighlight(0, report::RectMm());
    const report::TextQuery query(edtPesquisa->text());
    if (query.isEmpty()) {
        query_.reset();
        slice_->stop();
    } else {
        // The query has to be set before searchMore(), which returns at once without one. The
        // first slice runs right here, so a hit on an early page shows without waiting for the
        // timer.
        query_ = query;
        searchMore();
    }
    updateCount();
}

void PreviewSearch::scheduleSearch() {
    if (query_ && !slice_->isActive()) slice_->start();
}

// Both conditions are needed: while the report is still being produced, every page so far may have
// been searched and a later one may still hold a hit.
bool PreviewSearch::finished() const {
    return viewer_.isComplete() && searchedPages_ >= viewer_.pageCount();
}

// Searches the pages not searched yet, for a slice of time; the rest in the next slice.
void PreviewSearch::searchMore() {
    if (!query_) return;
    QElapsedTimer clock;
    clock.start();
    // The clock is read between pages, not within one, so a slice ends at the first page boundary
    // after the limit and a slow page can run past it.
    while (searchedPages_ < viewer_.pageCount() && clock.elapsed() < kSliceMs) {
        const report::Page* page = &viewer_.page(++searchedPages_);
        const std::vector<report::SearchHit> found = report::findOnPage(*page, *query_, metrics_);
        // Pages are searched in ascending order and their hits appended, so hits_ stays in the
        // report's order and the index in current_ stays right as more arrive.
        hits_.insert(hits_.end(), found.begin(), found.end());
    }
    // Once a hit is chosen, later pages only raise the count; the view does not move away from it.
    if (current_ < 0) chooseFirst();
    updateCount();
    if (searchedPages_ < viewer_.pageCount()) scheduleSearch();
}

// The first hit from the page shown when the search began; once every page is searched and
// none follows it, the first of the report.
void PreviewSearch::chooseFirst() {
    const auto from = std::find_if(hits_.begin(), hits_.end(), [this](const report::SearchHit& h) {
        return h.page >= startPage_;
    });
    // With startPage_ 5 and hits on pages 2, 5 and 9, this chooses index 1, shown as 2 of 3.
    if (from != hits_.end()) return choose(static_cast<int>(from - hits_.begin()));
    // Going back to the first hit waits for finished(), since a page still to come may hold one
    // after startPage_.
    if (finished() && !hits_.empty()) choose(0);
}

// Every change to another hit goes through here, which keeps current_, the mark, the scroll
// position and the count in step. `hit` must be a valid index into hits_.
void PreviewSearch::choose(int hit) {
    current_ = hit;
    const report::SearchHit& h = hits_[static_cast<std::size_t>(hit)];
    const report::RectMm rect = report::hitRect(viewer_.page(h.page), h, metrics_);
    viewer_.showArea(h.page, rect);
    viewer_.setHighlight(h.page, rect);
    updateCount();
}

void PreviewSearch::next() {
    if (hits_.empty()) return;
    // With three hits, index 2 goes to (2 + 1) % 3 = 0. No hit is current while those found all
    // lie before startPage_ and the search is still running; the first one is taken then.
    choose(current_ < 0 ? 0 : (current_ + 1) % static_cast<int>(hits_.size()));
}

void PreviewSearch::previous() {
    if (hits_.empty()) return;
    const int count = static_cast<int>(hits_.size());
    // Both the first hit and none at all (-1) lead to the last hit found so far, which may not be
    // the report's last while pages are still being searched.
    choose(current_ <= 0 ? count - 1 : current_ - 1);
}

QString PreviewSearch::countShown() const {
    return L_Pesquisa->text();
}

// Hits are tested before finished(), so the count shows while the search runs. If the hits so far
// all lie before startPage_, current_ is -1 and the text starts at 0.
void PreviewSearch::updateCount() {
    QString text;
    if (!query_) {
        text.clear();
    } else if (!hits_.empty()) {
        //: the hit shown of the hits found so far
        text = tr("%1 de %2").arg(current_ + 1).arg(hits_.size());
    } else {
        text = finished() ? tr("Nada encontrado") : tr("Pesquisando...");
    }
    L_Pesquisa->setText(text);
}

}  // namespace forms
