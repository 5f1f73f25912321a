// TF_Preview, the report preview window (DESIGN sections 5 and 6).
#include "forms/tf_preview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <stdexcept>

#include "forms/export_file_name.h"
#include "forms/glyphs.h"
#include "forms/mail_report.h"
#include "forms/preview_outline.h"
#include "forms/preview_search.h"
#include "forms/print_progress.h"
#include "forms/report_rows_export.h"
#include "forms/tnum_edit.h"
#include "forms/tool_bar.h"
#include "platform/report/output.h"
#include "platform/report/viewer.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Shows a report page by page, with controls for paging, zoom, search, export, printing and mail,
// and a status line below. Execute gives the report to the viewer and runs the dialog; showing it
// queues the focus for the page field, and the first entry into that field produces the pages.
// From then on buttons, keys and menu drive the viewer, while the viewer's signals write the page
// number, status and zoom entry back into the controls. Where the zoom list is set from code, its
// signal is blocked so that this does not pass for a user's choice.
constexpr int kSteps = 10;  // Page Up and Page Down move ten line steps within a page
const QColor kNavy(0, 0, 128);

QToolButton* toolBarButton(const QString& name, const QIcon& glyph, QWidget* parent) {
    QToolButton* b = ui::flatButton(name, QString(), parent);
    b->setIcon(glyph);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(87, 50);
    return b;
}

// An icon button of the paging group, named for screen readers by its hint.
QToolButton* pagingButton(const QString& name, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(glyph, nullptr, b));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(26, 26);
    b->setAutoRaise(true);
    // A click leaves the focus where it was, so the page field keeps its scrolling keys and is not
    // left by paging with the mouse.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

using Zoom = report::Viewer::ZoomMode;

// The zoom list's entries in their order, each with the viewer setting it stands for; an entry
// is known by its place in the list, never by its caption.
struct ZoomEntry {
    // The untranslated text: the marked captions go through tr in retranslate, and a percentage
    // without a translation shows as it stands.
    const char* caption;
    Zoom mode;
    int percentage;  // in percentage mode
};

// The place in this array is also the combo box index and the index the viewer reports for a
// Ctrl+wheel step. The list, its captions and the steps are all built by walking it, so an entry
// is added here alone; the first is the one FormShow selects. Entries 2 and 7 both stand for 100%,
// so a percentage does not identify an entry.
constexpr std::array kZoomEntries{
    ZoomEntry{QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"), Zoom::PageWidth, 0},
    ZoomEntry{QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"), Zoom::WholePage, 0},
    ZoomEntry{QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"), Zoom::Percentage, 100},
    ZoomEntry{"10%", Zoom::Percentage, 10},
    ZoomEntry{"25%", Zoom::Percentage, 25},
    ZoomEntry{"50%", Zoom::Percentage, 50},
    ZoomEntry{"75%", Zoom::Percentage, 75},
    ZoomEntry{"100%", Zoom::Percentage, 100},
    ZoomEntry{"150%", Zoom::Percentage, 150},
};

// The entries of the list, for Ctrl+wheel to step between.
std::vector<report::Viewer::ZoomStep> zoomSteps() {
    std::vector<report::Viewer::ZoomStep> steps;
    for (const ZoomEntry& entry : kZoomEntries) steps.push_back({entry.mode, entry.percentage});
    return steps;
}

// The label gets only its object name here; retranslate finds it by that name to set the text, so
// the two must agree. row is an output: it is overwritten with the layout under the label, which
// belongs to the group and which the caller fills with controls.
QFrame* titledGroup(const QString& name, const QString& labelName, QWidget* parent,
                    QHBoxLayout*& row) {
    auto* group = new QFrame(parent);
    group->setObjectName(name);
    group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // its controls side by side
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(group);
    label->setObjectName(labelName);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    column->addWidget(label);
    row = new QHBoxLayout;
    column->addLayout(row);
    return group;
}

// The page a typed value stands for: the value as local number text, read as a whole number.
int pageFromValue(double value) {
    QLocale local;
    // With separators, 1234 could become "1.234" or "1,234", which QString::toInt refuses because
    // it reads plain digits.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // A value of 3 gives "3" and passes; 2.5 keeps its decimal mark and is refused below, as is a
    // number too large for an int. There is no range check: zero and negative whole numbers pass
    // on to the viewer.
    const QString text = local.toString(value, 'g', 15);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok) {
        throw std::invalid_argument(
            TF_Preview::tr("'%1' não é um número de página válido").arg(text).toStdString());
    }
    return page;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The viewer comes first because the outline and the search take a reference to it; the
    // outline comes before the toolbar, which holds its toggle button.
    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setPageMargin(30);
    ppViewer1->setZoomSteps(zoomSteps());
    outline_ = new forms::PreviewOutline(*ppViewer1, this);
    buildToolBar();
    // buildToolBar has already put the toolbar into the layout, so the body lands below it; the
    // stretch of 1 gives it the height that the toolbar and the status strip leave.
    layout->addWidget(buildBody(), 1);
    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setStyleSheet(QStringLiteral("font-weight: bold; color: black;"));
    status->addWidget(L_Status);
    layout->addWidget(panel1);
    buildMenu();
    setTabOrder(NumEdit1, AdrockComboBox1);
    // Has to follow the build steps: it looks up labels, buttons and menu actions by object name
    // and uses the results unchecked.
    retranslate();

    ui::bindHandler(ppViewer1, &report::Viewer::pageChanged, this,
                    [this] { ppViewer1PageChange(); });
    ui::bindHandler(ppViewer1, &report::Viewer::statusChanged, this,
                    [this] { ppViewer1StatusChange(); });
    ui::bindHandler(ppViewer1, &report::Viewer::zoomStepped, this,
                    [this](int entry) { ppViewer1ZoomStep(entry); });
    // A production failure arrives as a stored exception in a signal, not as one thrown by a
    // handler, so it is passed to handleException by hand.
    connect(ppViewer1, &report::Viewer::productionFailed, this,
            [this](std::exception_ptr error) { ui::handleException(this, error); });
}

TF_Preview::~TF_Preview() = default;

// The window's texts in the language of the translations installed; the search and the side
// panel name their own.
void TF_Preview::retranslate() {
    setWindowTitle(tr("Visualização"));
    ppViewer1->setAccessibleName(tr("Visualização"));
    ppViewer1->setPageStatusText(tr("Página %1 de %2"));
    ppViewer1->setProducingText(tr("%1 (gerando...)"));
    ppViewer1->setFailedText(tr("%1 (erro ao gerar o relatório)"));
    ppViewer1->setNothingProducedText(tr("Erro ao gerar o relatório"));
    ppViewer1->setNothingSelectedText(tr("%1 (nenhum registro selecionado)"));
    const auto button = [](QToolButton* b, const QString& caption, const QString& hint) {
        b->setText(caption);
        b->setToolTip(hint);
        b->setAccessibleDescription(hint);
    };
    button(B_Sair, tr("&Sair"), tr("Fechar a janela"));
    button(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    button(B_Exportar, tr("E&xportar"), tr("Exportar o relatório para PDF, Excel ou CSV"));
    button(B_Envia, tr("&Envia"), tr("Enviar E-mail"));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(tr("Paginação"));
    const auto paging = [this](const char* name, const QString& hint) {
        // The names must match those given in buildPagingGroup: for an unknown name findChild
        // returns null, which the next line would dereference.
        auto* b = findChild<QToolButton*>(QLatin1String(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    };
    paging("SpeedButton3", tr("Primeira página"));
    paging("SpeedButton4", tr("Página anterior"));
    paging("SpeedButton5", tr("Próxima página"));
    paging("SpeedButton6", tr("Última página"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setAccessibleName(tr("Ir para a página ..."));
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // Screen readers on Linux read a drop-down list's entry as its name and its label apart.
    AdrockComboBox1->setAccessibleName(tr("Zoom"));
    AdrockComboBox1->view()->setAccessibleName(tr("Zoom"));
    // Renaming the entries in place keeps the selected index, so a language switch does not change
    // the zoom.
    for (std::size_t i = 0; i < kZoomEntries.size(); ++i)
        AdrockComboBox1->setItemText(static_cast<int>(i), tr(kZoomEntries[i].caption));
    const auto item = [this](const char* name, const QString& caption) {
        findChild<QAction*>(QLatin1String(name))->setText(caption);
    };
    item("Imprime1", tr("Imprime"));
    item("Irparapgina1", tr("Ir para página ..."));
    item("Zoom1", tr("Zoom"));
    item("Sair1", tr("Sair"));
    forms::nameMoreButton(findChild<QToolBar*>(QStringLiteral("ToolBar1")));
    // A tool bar narrower than its controls folds the last ones into a pop-up behind its "more"
    // button, and a hidden page field takes no focus: the report would not be produced when the
    // window opens at a small size before it is maximised. The window never gets narrower than
    // its controls in the language shown.
    auto* toolBar = findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    // Measured after the texts are set, because the zoom list's width follows its longest entry.
    toolBar->setMinimumWidth(toolBar->sizeHint().width());
}

void TF_Preview::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TF_Preview::buildToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(55);
    toolBar->setStyleSheet(QStringLiteral("QToolBar { background: white; }"));
    B_Sair = toolBarButton(QStringLiteral("B_Sair"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton), this);
    B_Imprime = toolBarButton(QStringLiteral("B_Imprime"), forms::printerGlyph(), this);
    ui::bindHandler(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    B_Exportar = toolBarButton(QStringLiteral("B_Exportar"),
                               style()->standardIcon(QStyle::SP_DialogSaveButton), this);
    ui::bindHandler(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    ui::bindHandler(B_Exportar, &QToolButton::clicked, this, [this] { B_ExportarClick(); });
    B_Envia = toolBarButton(QStringLiteral("B_Envia"),
                            style()->standardIcon(QStyle::SP_ArrowForward), this);
    ui::bindHandler(B_Envia, &QToolButton::clicked, this, [this] { B_EnviaClick(); });
    toolBar->addWidget(B_Sair);
    toolBar->addWidget(B_Imprime);
    toolBar->addWidget(B_Exportar);
    // A toolbar shows or hides an added widget through the action that addWidget returns, so the
    // visibility is set there and not on the button. The button exists even when mail is not
    // configured, since retranslate sets its texts in either case.
    toolBar->addWidget(B_Envia)->setVisible(forms::mailConfigured());
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));
    auto* panel4 = new QWidget(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* groups = new QHBoxLayout(panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(&outline_->toggle());
    groups->addWidget(buildPagingGroup());
    groups->addWidget(buildZoomGroup());
    groups->addWidget(buildSearch());
    groups->addStretch();
    toolBar->addWidget(panel4);
    // The cast relies on the constructor having installed a QVBoxLayout before it calls this
    // method.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(toolBar);
}

// The outline's side panel beside the pages.
QWidget* TF_Preview::buildBody() {
    auto* body = new QSplitter(Qt::Horizontal, this);
    body->setObjectName(QStringLiteral("SplitterIndice"));
    body->setChildrenCollapsible(false);
    body->addWidget(outline_);
    body->addWidget(ppViewer1);
    // Index 1 is the viewer: when the window widens, the pages take the extra width and the side
    // panel keeps its own.
    body->setStretchFactor(1, 1);
    body->setSizes({240, 1000});
    return body;
}

// The search group stands after the zoom group; Esc in it gives the focus back to the page field.
QWidget* TF_Preview::buildSearch() {
    search_ = new forms::PreviewSearch(*ppViewer1, *this, this);
    connect(search_, &forms::PreviewSearch::ended, this,
            [this] { NumEdit1->setFocus(Qt::OtherFocusReason); });
    return search_;
}

QWidget* TF_Preview::buildPagingGroup() {
    QHBoxLayout* row = nullptr;
    QFrame* group = titledGroup(QStringLiteral("Panel2"), QStringLiteral("Label2"), this, row);
    auto* first = pagingButton(QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward, group);
    auto* prior = pagingButton(QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward, group);
    NumEdit1 = new TNumEdit(group);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);
    auto* next = pagingButton(QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward, group);
    auto* last = pagingButton(QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward, group);
    row->setSpacing(2);
    // The casts give the braced list a single element type; QToolButton and TNumEdit pointers
    // mixed would not compile. The order is the one on screen.
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(prior),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(next),
                       static_cast<QWidget*>(last)}) {
        row->addWidget(w);
    }
    ui::bindHandler(first, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::bindHandler(prior, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    ui::bindHandler(next, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::bindHandler(last, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    // These two signals tie the field's focus to the report: the first entry produces it, and
    // leaving the field goes to the page typed.
    ui::bindHandler(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(); });
    ui::bindHandler(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(); });
    ui::bindHandler(NumEdit1, &TNumEdit::keyDown, this,
                    [this](QKeyEvent* e) { NumEdit1KeyDown(e); });
    return group;
}

QWidget* TF_Preview::buildZoomGroup() {
    QHBoxLayout* row = nullptr;
    QFrame* group = titledGroup(QStringLiteral("Panel3"), QStringLiteral("Label3"), this, row);
    AdrockComboBox1 = new QComboBox(group);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    group->findChild<QLabel*>(QStringLiteral("Label3"))->setBuddy(AdrockComboBox1);
    AdrockComboBox1->setEditable(false);
    // The list is as wide as its longest entry in the language shown, also after a switch.
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The entries start empty and get their captions in retranslate. Qt selects the first item
    // added to an empty list, moving the index from -1 to 0, so the handler is bound only after
    // this loop; otherwise filling the list would count as choosing a zoom.
    for (std::size_t i = 0; i < kZoomEntries.size(); ++i) AdrockComboBox1->addItem(QString());
    row->addWidget(AdrockComboBox1);
    ui::bindHandler(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
                    [this] { AdrockComboBox1Change(); });
    return group;
}

void TF_Preview::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const QKeySequence& shortcut,
                       void (TF_Preview::*handler)()) {
        QAction* action = PopupMenu1->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        // The action belongs to the window as well as to the menu, so its shortcut works while the
        // pop-up is closed.
        addAction(action);
        ui::bindHandler(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    item("Irparapgina1", QKeySequence(Qt::CTRL | Qt::Key_G), &TF_Preview::Irparapgina1Click);
    item("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // With this shortcut Escape clicks B_Sair and so goes through close, instead of through
    // QDialog's built-in reject.
    item("Sair1", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the window, while popup expects one on the screen.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

// The paging buttons only move the viewer; the number in the page field follows through its
// pageChanged signal.
void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick() {
    forms::printWithProgress(*ppViewer1, this);
}

// Closing ends the modal loop.
void TF_Preview::B_SairClick() {
    close();
}

void TF_Preview::Imprime1Click() {
    // Clicking the button keeps one path for printing, and does nothing while the button is
    // disabled.
    B_Imprime->click();
}

void TF_Preview::Sair1Click() {
    B_Sair->click();
}

void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click() {
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

// Restored from maximised, the window keeps a size to read a page in: three quarters of the
// screen, centred on it (its own size hint is a strip of tool bar).
void TF_Preview::Execute(report::Report& Report) {
    // This only hands over the report's address; production waits for the page field's focus. The
    // report must stay alive until exec returns, since paging, export and mail work on it
    // meanwhile.
    ppViewer1->setReport(&Report);
    if (const QScreen* shownOn = screen()) {
        const QRect available = shownOn->availableGeometry();
        // An available area of 1920 by 1040 gives 1440 by 780; on a small screen the minimum size
        // hint wins, so the controls still fit.
        const QSize restored = (available.size() * 3 / 4).expandedTo(minimumSizeHint());
        // Set before the maximised state is added, so that this becomes the geometry the window
        // returns to when restored.
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, restored, available));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns. Running FormShow for those would reset the zoom list and let the report be produced
    // again.
    if (!event->spontaneous()) FormShow();
}

void TF_Preview::FormShow() {
    // Allows one production for this showing of the window; NumEdit1Enter uses it up.
    Executed = false;
    // Unblocked, a reset to entry 0 could run AdrockComboBox1Change, which moves the focus to the
    // page field ahead of the queued call below.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // The page field is first in the tab order: it takes the focus once the window is up, which
    // produces the report (NumEdit1Enter).
    QMetaObject::invokeMethod(
        this, [this] { NumEdit1->setFocus(Qt::ActiveWindowFocusReason); }, Qt::QueuedConnection);
}

void TF_Preview::NumEdit1Enter() {
    // The focus comes back to this field often, after a zoom choice or Esc in the search, and only
    // the first entry may produce the report.
    if (Executed) return;
    // Set before producing, so an entry that arrives during produce does not start it again. If
    // produce throws, the flag stays set and entering the field again does not retry.
    Executed = true;
    ppViewer1->produce();
}

void TF_Preview::NumEdit1Exit() {
    // Runs both when the field is left and on Enter (NumEdit1KeyDown). A value that is no whole
    // number throws before the viewer is asked to move.
    ppViewer1->gotoPage(pageFromValue(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(QKeyEvent* event) {
    report::Viewer& v = *ppViewer1;
    // The scroll position at which the foot of the page is in view: a range of 1500 with 600
    // visible gives 900. It is worked out at each call because turning the page can change the
    // range.
    const auto bottom = [&v] { return v.verticalRange() - v.visibleHeight(); };
    // Other modifier bits, such as the keypad's, are masked out, so Ctrl with Home on the keypad
    // still counts as exactly Ctrl. Ctrl+Shift does not, and stays within the page.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool exactlyCtrl = held == Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return NumEdit1Exit();
        case Qt::Key_PageUp:
            // Scrolls up while there is page left above, ten steps at a time: a line step of 20
            // moves 200. Only a press made at the very top turns back, and it lands at the foot of
            // the prior page, so reading goes on without a jump.
            if (v.verticalPosition() != 0)
                return v.setVerticalPosition(v.verticalPosition() - kSteps * v.verticalStep());
            v.priorPage();
            return v.setVerticalPosition(bottom());
        case Qt::Key_PageDown:
            // The mirror of Page Up: with a bottom of 900, a press at 700 moves by 200 to 900, and
            // the next one turns to the top of the next page. The page turns only when the
            // position equals bottom() exactly.
            if (v.verticalPosition() != bottom())
                return v.setVerticalPosition(v.verticalPosition() + kSteps * v.verticalStep());
            v.nextPage();
            return v.setVerticalPosition(0);
        case Qt::Key_End:
            return exactlyCtrl ? v.lastPage() : v.setVerticalPosition(bottom());
        case Qt::Key_Home:
            return exactlyCtrl ? v.firstPage() : v.setVerticalPosition(0);
        case Qt::Key_Left:
            return v.setHorizontalPosition(v.horizontalPosition() - v.horizontalStep());
        case Qt::Key_Right:
            return v.setHorizontalPosition(v.horizontalPosition() + v.horizontalStep());
        case Qt::Key_Up:
            return v.setVerticalPosition(v.verticalPosition() - v.verticalStep());
        case Qt::Key_Down:
            return v.setVerticalPosition(v.verticalPosition() + v.verticalStep());
        default:
            return;
    }
}

void TF_Preview::ppViewer1PageChange() {
    NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->statusText());
}

void TF_Preview::ppViewer1ZoomStep(int entry) {
    // The step came from the viewer, so only the list has to follow. Unblocked, the change would
    // set the zoom a second time and pull the focus to the page field. An entry of 5, for example,
    // selects 50%.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(entry);
}

void TF_Preview::AdrockComboBox1Change() {
    const int index = AdrockComboBox1->currentIndex();
    // The index is -1 when nothing is selected; cast to an unsigned type it would make at() throw.
    if (index < 0) return;
    const ZoomEntry& entry = kZoomEntries.at(static_cast<std::size_t>(index));
    if (entry.mode == Zoom::Percentage) {
        ppViewer1->setZoomPercentage(entry.percentage);
    } else {
        ppViewer1->setZoomMode(entry.mode);
    }
    // Gives the keyboard back to the page field, where the arrows scroll the page; left in the
    // list, they would change the zoom.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ExportarClick() {
    report::Report* report = ppViewer1->report();
    if (!report) return;
    const QString caminho = ui::messages().saveFileName(
        this, QStringLiteral("pdf"),
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("Excel (*.xlsx)"),
         QStringLiteral("CSV (*.csv)")},
        forms::suggestedExportFile(report->title()));
    // An empty path ends the export before any page is produced or file written.
    if (caminho.isEmpty()) return;
    {
        // The inner block ends the wait cursor before the success message opens.
        const ui::WaitCursor waitCursor;
        // The viewer is done with the rows before they are read again from the first.
        ppViewer1->produceAll();
        // The ending of the chosen name decides the format, not the filter picked in the dialog,
        // and case does not matter: "rows.XLSX" gives a workbook. Any other ending, or none, gives
        // a PDF.
        const QString extension = QFileInfo(caminho).suffix().toLower();
        if (extension == QLatin1String("xlsx")) {
            forms::writeReportRowsXlsx(*report, caminho);
        } else if (extension == QLatin1String("csv")) {
            forms::writeReportRowsCsv(*report, caminho);
        } else {
            report::writePdf(*report, caminho);
        }
    }
    // Reached only when the writer returned normally; an exception from producing or writing
    // leaves the method before this message.
    ui::messages().inform(this, QMessageBox::Information, {},
                          tr("Relatório exportado com sucesso"));
}

void TF_Preview::B_EnviaClick() {
    forms::sendShownReport(this, *ppViewer1);
}
