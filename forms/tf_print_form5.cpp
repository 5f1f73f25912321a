// TF_Print_Form5, the report form base (DESIGN sections 2 and 5).
#include "forms/tf_print_form5.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/glyphs.h"
#include "forms/tf_preview.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/languages.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kToolBarHeight = 44;  // Panel_ToolBar: the 5-pixel white strip, buttons, bevel
constexpr int kTopStripHeight = 5;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 36;  // glyph above an 8-point bold caption in the system font

// Qt's own button of a tool bar, shown when the bar is too narrow for its buttons. It has no
// caption, so it is named for readers of the accessibility tree.
const char* const kMoreButtons = "qt_toolbar_ext_button";

// The form's own texts in Portuguese, Spanish and English. The form caption is handled apart
// (captionTexts) because a derived report window keeps the caption it gives itself.
ui::TextTable textTable() {
    const QByteArray text("text");
    const QByteArray hint("toolTip");
    return {
        {"B_Visualiza", text, "&Visualiza", "&Ver", "&View"},
        {"B_Imprime", text, "&Imprime", "&Imprime", "&Print"},
        {"B_Envia", text, "&Envia", "&Envia", "&Send"},
        {"B_Sair", text, "&Sair", "&Salir", "E&xit"},
        {"B_Visualiza", hint, "Exibir o relatório em vídeo", "Vea el informe en video",
         "View the report on video"},
        {"B_Imprime", hint, "Imprimir o relatório", "Imprimir el informe", "Print the report"},
        {"B_Envia", hint, "Enviar E-mail", "Enviar correo", "Send E-mail"},
        {"B_Sair", hint, "Fechar a janela", "Cierre la ventana", "Close the window"},
        {kMoreButtons, "accessibleName", "Mais botões", "Más botones", "More buttons"},
    };
}

const ui::TranslatedText& captionTexts() {
    static const ui::TranslatedText caption{{}, "windowTitle", "Relatorio", "Reporte", "Report"};
    return caption;
}

// The titles and button captions of the standard message boxes in a language; the Portuguese
// texts keep the English words. ("All", also in the form's table, has no standard button here.)
ui::DialogWords dialogWordsIn(int language) {
    const auto text = [language](const char* portuguese, const char* spanish, const char* english) {
        return ui::TranslatedText{{}, {}, portuguese, spanish, english}.in(language);
    };
    ui::DialogWords words;
    words.warning = text("Warning", "Advertencia", "Warning");
    words.error = text("Error", "Error", "Error");
    words.information = text("Information", "Información", "Information");
    words.confirm = text("Confirm", "Confirmar", "Confirm");
    words.buttons = {
        {QMessageBox::Yes, text("&Yes", "&Sí", "&Yes")},
        {QMessageBox::No, text("&No", "&No", "&No")},
        {QMessageBox::Ok, text("OK", "OK", "OK")},
        {QMessageBox::Cancel, text("Cancel", "Cancelar", "Cancel")},
        {QMessageBox::Abort, text("&Abort", "&Abortar", "&Abort")},
        {QMessageBox::Retry, text("&Retry", "&Reintente", "&Retry")},
        {QMessageBox::Ignore, text("&Ignore", "&Pasar por alto", "&Ignore")},
        {QMessageBox::NoToAll, text("N&o to All", "N&o a todo", "N&o to All")},
        {QMessageBox::YesToAll, text("Yes to &All", "Sí &a todo", "Yes to &All")},
        {QMessageBox::Help, text("&Help", "&Ayudar", "&Help")},
    };
    return words;
}

bool isCaptionText(const QString& title) {
    const auto& c = captionTexts();
    return title == c.portuguese || title == c.spanish || title == c.english;
}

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

TF_Print_Form5::TF_Print_Form5(ui::LanguageDispatcher* languages, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setWindowTitle(captionTexts().portuguese);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);
    setClientSize(481, 199);
    if (languages) followLanguages(*languages);
    // Key preview: the form sees every key press of its controls before they do.
    qApp->installEventFilter(this);
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::buildToolBar() {
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(kToolBarHeight);
    Panel_ToolBar->setAutoFillBackground(true);
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    auto* column = new QVBoxLayout(Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(kTopStripHeight);
    column->addWidget(Panel_TopToolBar);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    ToolBar1->setIconSize(QSize(14, 14));
    column->addWidget(ToolBar1);
    if (auto* more = ToolBar1->findChild<QToolButton*>(QLatin1String(kMoreButtons)))
        more->setAccessibleName(QStringLiteral("Mais botões"));
    const auto standardGlyph = [this](QStyle::StandardPixmap which) {
        return style()->standardIcon(which);
    };
    B_Visualiza = addButton("B_Visualiza", QStringLiteral("&Visualiza"),
                            QStringLiteral("Exibir o relatório em vídeo"),
                            standardGlyph(QStyle::SP_FileDialogContentsView), true);
    B_Imprime = addButton("B_Imprime", QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), forms::printerGlyph(), true);
    B_Exportar = addButton("B_Exportar", QStringLiteral("E&xportar"), QStringLiteral("Exportar"),
                           standardGlyph(QStyle::SP_DialogSaveButton), false);
    B_Envia = addButton("B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"),
                        standardGlyph(QStyle::SP_ArrowForward), false);
    B_Sair = addButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       standardGlyph(QStyle::SP_DialogCloseButton), true);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(Bevel_Panel);
    static_cast<QVBoxLayout*>(layout())->addWidget(Panel_ToolBar);
    ui::bindHandler(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

QToolButton* TF_Print_Form5::addButton(const char* name, const QString& caption,
                                       const QString& hint, const QIcon& glyph, bool visible) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(glyph);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setStyleSheet(
        QStringLiteral("QToolButton { font-weight: bold; color: navy; background: white; }"));
    // A widget in a tool bar is shown and hidden through its action.
    ToolBar1->addWidget(button)->setVisible(visible);
    return button;
}

void TF_Print_Form5::setClientSize(int width, int height) {
    setFixedSize(width, height + kToolBarHeight);
}

void TF_Print_Form5::followLanguages(ui::LanguageDispatcher& languages) {
    ui::followLanguage(this, languages, textTable());
    const auto applyLanguage = [this](int language) {
        if (isCaptionText(windowTitle())) setWindowTitle(captionTexts().in(language));
        ui::setDialogWords(dialogWordsIn(language));
    };
    applyLanguage(languages.activeLanguage());
    connect(&languages, &ui::LanguageDispatcher::languageChanged, this, applyLanguage);
}

// Installs the guarded dispatch: the buttons run ExecutaVisualiza and ExecutaImprime, which call
// the handlers derived forms set (the base's empty placeholders until then).
void TF_Print_Form5::FormCreate() {
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    ui::bindHandler(B_Visualiza, &QToolButton::clicked, this,
                    [this] { ExecutaVisualiza(B_Visualiza); });
    ui::bindHandler(B_Imprime, &QToolButton::clicked, this, [this] { ExecutaImprime(B_Imprime); });
    BotaoClicado = false;
}

void TF_Print_Form5::ExecutaVisualiza(QObject* Sender) {
    Executa(Sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ExecutaImprime(QObject* Sender) {
    Executa(Sender, EventoImprimeFilho);
}

// The focused criterion commits first: its exit rule runs here, and a refusal (or any error)
// ends the press before the mark is set. A press while a run is in progress (it can arrive
// while pages are generated or printed) is dropped without a message.
void TF_Print_Form5::Executa(QObject* Sender, const ClickHandler& handler) {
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

// Enter moves on as Tab does; in a data grid it moves to the next column (from the last back to
// the first) and still reaches the grid; in a multi-line text box it breaks the line.
bool TF_Print_Form5::FormKeyPress(QWidget* focused) {
    if (qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)) return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(focused)) {
        const QModelIndex current = grid->currentIndex();
        const int columns = grid->model() ? grid->model()->columnCount(current.parent()) : 0;
        if (columns > 0) {
            const int next = (current.column() + 1) % columns;
            grid->setCurrentIndex(
                grid->model()->index(std::max(current.row(), 0), next, current.parent()));
        }
        return false;
    }
    focusNextChild();
    return true;
}
