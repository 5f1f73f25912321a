// The toolbar look of the family's windows (DESIGN section 5, look): a white panel at the top of
// the window holding a thin white strip, a tool bar of flat bold navy buttons with the caption
// under the glyph, and a bevel line along its bottom. The report form base and the base forms
// build their toolbars through it, so the look lives in one place.
#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QFrame;
class QToolBar;
class QToolButton;
class QWidget;

namespace forms {

// Height of Panel_ToolBar: the strip, buttons with an 8-point bold caption under the glyph, bevel.
inline constexpr int kToolBarHeight = 44;

// The controls of a window's toolbar, named as the family's layouts name them.
struct ToolBarPanel {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
};

// Builds the panel as a child of window; the caller places Panel_ToolBar at the window's top.
ToolBarPanel buildToolBarPanel(QWidget* window);

// Adds a flat button at the end of the tool bar. A hidden button keeps its place and its name.
QToolButton* addToolBarButton(QToolBar* toolBar, const QString& name, const QString& caption,
                              const QString& hint, const QIcon& glyph, bool visible = true);

// Names Qt's own button of the tool bar, shown when the bar is too narrow for its buttons, in the
// language of the translations installed; it has no caption, so it is named for readers of the
// accessibility tree. The panel is built with it named; a window names it again when the
// language changes.
void nameMoreButton(QToolBar* toolBar);

// Adds a divider at the end of the tool bar.
QAction* addToolBarDivider(QToolBar* toolBar, const QString& name);

}  // namespace forms
