// TF_Global_Form5, the root of the family's base forms (DESIGN sections 2 and 5).
#include "forms/tf_global_form5.h"

#include <QEvent>
#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

#include "forms/tool_bar.h"

// Lays out the window that derived forms share: the toolbar strip on top and a client area that
// takes the height left below it. The size starts out fixed; after setSizeable, setClientSize
// merely resizes the window instead of pinning it, so a sizeable form calls setSizeable first.
TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    // A single, fixed-size border; the single-record base makes it sizeable.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const forms::ToolBarPanel panel = forms::buildToolBarPanel(this);
    Panel_ToolBar = panel.Panel_ToolBar;
    Panel_TopToolBar = panel.Panel_TopToolBar;
    ToolBar1 = panel.ToolBar1;
    Bevel_Panel = panel.Bevel_Panel;
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    Panel_Separator_1->setStyleSheet(QStringLiteral("background: white;"));
    ToolBar1->addWidget(Panel_Separator_1);
    layout->addWidget(Panel_ToolBar);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);
    setClientSize(398, 210);
    retranslate();
}

TF_Global_Form5::~TF_Global_Form5() = default;

void TF_Global_Form5::retranslate() {
    // The title is replaced only while it still equals the one last set here, so a derived form's
    // own title survives a language change.
    if (windowTitle() == caption_) setWindowTitle(caption_ = tr("<Inserir um Título>"));
    forms::nameMoreButton(ToolBar1);
}

void TF_Global_Form5::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TF_Global_Form5::setClientSize(int width, int height) {
    // The toolbar's height comes on top: the constructor's 398 by 210 gives a window 210 +
    // kToolBarHeight high.
    const QSize size(width, height + forms::kToolBarHeight);
    if (sizeable_)
        resize(size);
    else
        setFixedSize(size);
}

void TF_Global_Form5::setSizeable() {
    sizeable_ = true;
    // This replaces the whole set of flags, and Qt hides a window already on screen when they
    // change, so call it before showing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // setFixedSize made the minimum and maximum equal; both must be lifted before the border can
    // move.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
