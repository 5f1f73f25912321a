// A long statement's progress in a window (DESIGN sections 4 and 5): while the statement runs, the
// window goes on repainting, and after a moment a busy dialog over it says that the database is
// being read, with a button that cancels the statement. The dialog is modal to the window, so no
// criterion changes and no second press arrives while the statement runs. The report's run and
// the lookups' searches and sorts both show it.
#pragma once

#include <functional>

class QWidget;

namespace session {

// Runs `statements` on the connection "Data_Base" with that progress, as one action of the user
// (Database::Action: after a failover, the connection is made again first). A
// statement the user cancelled ends the run quietly (ui::SilentAbort); any other error goes on.
void runWithProgress(QWidget* window, const std::function<void()>& statements);

}  // namespace session
