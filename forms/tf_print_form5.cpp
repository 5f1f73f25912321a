// TF_Print_Form5, the report form base (DESIGN sections 2 and 5).
#include "forms/tf_print_form5.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/enter_key.h"
#include "forms/glyphs.h"
#include "forms/mail_report.h"
#include "forms/tf_preview.h"
#include "forms/tool_bar.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"

namespace {

// Clears the run mark when the derived handler ends, however it ends.
class RunMark {
  public:
    explicit RunMark(bool& mark) : mark_(mark) { mark_ = true; }
    ~RunMark() { mark_ = false; }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

  private:
    bool& mark_;
};

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);
    setClientSize(481, 199);
    retranslate();
    // Key preview: the form sees every key press of its controls before they do.
    qApp->installEventFilter(this);
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::buildToolBar() {
    const forms::ToolBarPanel panel = forms::buildToolBarPanel(this);
    Panel_ToolBar = panel.Panel_ToolBar;
    Panel_TopToolBar = panel.Panel_TopToolBar;
    ToolBar1 = panel.ToolBar1;
    Bevel_Panel = panel.Bevel_Panel;
    const auto standardGlyph = [this](QStyle::StandardPixmap which) {
        return style()->standardIcon(which);
    };
    B_Visualiza = addButton("B_Visualiza", standardGlyph(QStyle::SP_FileDialogContentsView), true);
    B_Imprime = addButton("B_Imprime", forms::printerGlyph(), true);
    B_Exportar = addButton("B_Exportar", standardGlyph(QStyle::SP_DialogSaveButton), false);
    B_Envia = addButton("B_Envia", standardGlyph(QStyle::SP_ArrowForward), false);
    B_Sair = addButton("B_Sair", standardGlyph(QStyle::SP_DialogCloseButton), true);
    forms::addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    static_cast<QVBoxLayout*>(layout())->addWidget(Panel_ToolBar);
    ui::bindHandler(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

QToolButton* TF_Print_Form5::addButton(const char* name, const QIcon& glyph, bool visible) {
    return forms::addToolBarButton(ToolBar1, QString::fromLatin1(name), {}, {}, glyph, visible);
}

void TF_Print_Form5::setClientSize(int width, int height) {
    setFixedSize(width, height + forms::kToolBarHeight);
}

// The form's texts in the language of the translations installed. The caption only while it is
// the form's own: a derived report window keeps the caption it gives itself.
void TF_Print_Form5::retranslate() {
    if (windowTitle() == caption_) setWindowTitle(caption_ = tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Exportar"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    forms::nameMoreButton(ToolBar1);
}

void TF_Print_Form5::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Installs the guarded dispatch: the buttons run ExecutaVisualiza and ExecutaImprime, which call
// the handlers derived forms set (the base's empty placeholders until then).
void TF_Print_Form5::FormCreate() {
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    ui::bindHandler(B_Visualiza, &QToolButton::clicked, this,
                    [this] { ExecutaVisualiza(B_Visualiza); });
    ui::bindHandler(B_Imprime, &QToolButton::clicked, this, [this] { ExecutaImprime(B_Imprime); });
    ui::bindHandler(B_Envia, &QToolButton::clicked, this,
                    [this] { runPress(B_Envia, EventoEnviaFilho); });
    BotaoClicado = false;
}

void TF_Print_Form5::setEnviaHandler(ClickHandler handler) {
    EventoEnviaFilho = std::move(handler);
    for (QAction* action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == B_Envia)
            action->setVisible(forms::mailConfigured());
    }
}

void TF_Print_Form5::ExecutaVisualiza(QObject* Sender) {
    runPress(Sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ExecutaImprime(QObject* Sender) {
    runPress(Sender, EventoImprimeFilho);
}

// The focused criterion commits first: its exit rule runs here, and a refusal (or any error)
// ends the press before the mark is set. A press while a run is in progress (it can arrive
// while pages are generated or printed) is dropped without a message.
void TF_Print_Form5::runPress(QObject* Sender, const ClickHandler& handler) {
    ui::commitFocus(this);
    if (BotaoClicado) throw ui::SilentAbort();
    const RunMark mark(BotaoClicado);
    handler(Sender);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick() {
    close();
}

void TF_Print_Form5::FormShow() {}

void TF_Print_Form5::Preview(QObject*, report::Report& Report) {
    TF_Preview F_Preview;
    F_Preview.Execute(Report);
}

bool TF_Print_Form5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || widget != QApplication::focusWidget()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) return true;  // the window closes through Sair only
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    return FormKeyPress(widget);
}

bool TF_Print_Form5::FormKeyPress(QWidget* focused) {
    if (!forms::enterMovesFocus(focused)) return false;
    focusNextChild();
    return true;
}
