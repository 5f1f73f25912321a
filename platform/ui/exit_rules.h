// Exit rules (DESIGN section 5): leaving a field runs its rule. A rule accepts by returning and
// refuses by throwing (a SilentAbort refuses without a message; any other error goes to the
// application-wide handler). A refusal keeps the focus in the field and cancels the action that
// took it away: the press of a widget that would take the focus, or its keyboard shortcut.
#pragma once

#include <QWidget>
#include <functional>

namespace ui {

using ExitRule = std::function<void()>;

// Gives a field its exit rule, replacing any earlier one; the rule ends with the field.
void setExitRule(QWidget* field, ExitRule rule);

// Runs the exit rule of the window's focused field, if it has one, and lets its exception
// propagate; for actions that do not move the focus (toolbar buttons) before they act. The field
// keeps the focus; once its rule has accepted, neither a second commit nor leaving the field runs
// the rule again until the user edits the field (typing, a drop, a paste).
void commitFocus(QWidget* window);

}  // namespace ui
