// The toolbar look of the family's windows (DESIGN section 5, look).
#include "forms/tool_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {
namespace {

constexpr int kTopStripHeight = 5;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 36;  // glyph above an 8-point bold caption in the system font

}  // namespace

ToolBarPanel buildToolBarPanel(QWidget* window) {
    ToolBarPanel panel;
    panel.Panel_ToolBar = new QFrame(window);
    panel.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    panel.Panel_ToolBar->setFixedHeight(kToolBarHeight);
    panel.Panel_ToolBar->setAutoFillBackground(true);
    panel.Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    auto* column = new QVBoxLayout(panel.Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panel.Panel_TopToolBar = new QFrame(panel.Panel_ToolBar);
    panel.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    panel.Panel_TopToolBar->setFixedHeight(kTopStripHeight);
    column->addWidget(panel.Panel_TopToolBar);
    panel.ToolBar1 = new QToolBar(panel.Panel_ToolBar);
    panel.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    panel.ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    panel.ToolBar1->setIconSize(QSize(14, 14));
    column->addWidget(panel.ToolBar1);
    nameMoreButton(panel.ToolBar1);
    panel.Bevel_Panel = new QFrame(panel.Panel_ToolBar);
    panel.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    panel.Bevel_Panel->setFrameShape(QFrame::HLine);
    panel.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(panel.Bevel_Panel);
    return panel;
}

void nameMoreButton(QToolBar* toolBar) {
    auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (more) more->setAccessibleName(QCoreApplication::translate("forms::ToolBar", "Mais botões"));
}

QToolButton* addToolBarButton(QToolBar* toolBar, const QString& name, const QString& caption,
                              const QString& hint, const QIcon& glyph, bool visible) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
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
    toolBar->addWidget(button)->setVisible(visible);
    return button;
}

QAction* addToolBarDivider(QToolBar* toolBar, const QString& name) {
    QAction* divider = toolBar->addSeparator();
    divider->setObjectName(name);
    return divider;
}

}  // namespace forms
