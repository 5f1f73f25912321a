// TF_Single_Form5, the single-window base of the family (DESIGN sections 2 and 5).
#include "forms/tf_single_form5.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "forms/enter_key.h"
#include "forms/tool_bar.h"
#include "platform/ui/handlers.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeable();
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    B_Sair = forms::addToolBarButton(ToolBar1, QStringLiteral("B_Sair"), {}, {},
                                     style()->standardIcon(QStyle::SP_DialogCloseButton));
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1);  // the short-cut works wherever the focus is in the window
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu3,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    retranslate();

    ui::bindHandler(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::bindHandler(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    qApp->installEventFilter(this);
    ui::guarded(this, [this] { FormCreate(); })();
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::retranslate() {
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::changeEvent(QEvent* event) {
    TF_Global_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Lets the messages already waiting in the queue be handled before the window goes on.
void TF_Single_Form5::FormCreate() {
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    // click() does nothing on a disabled button, so disabling B_Sair also disables Esc.
    B_Sair->click();
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimised window, and
    // must not run FormShow again.
    if (!event->spontaneous()) ui::guarded(this, [this] { FormShow(); })();
}

bool TF_Single_Form5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TF_Global_Form5::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees every window's events, and an ignored key press travels on to the parents;
    // matching the focus widget makes one Enter count once.
    if (!widget || widget->window() != this || widget != QApplication::focusWidget()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    return FormKeyPress(widget);
}

bool TF_Single_Form5::FormKeyPress(QWidget* focused) {
    if (!forms::enterMovesFocus(focused)) return false;
    focusNextChild();
    return true;
}
