// The report statement's progress in the window (DESIGN section 5): while the statement runs, the
// window goes on repainting, and after a moment a busy dialog over it says that the database is
// being read, with a button that cancels the statement. The dialog is modal to the window, so no
// criterion changes and no second press arrives while the statement runs.
#pragma once

#include <functional>

class QWidget;

namespace pallet_production {

// Runs `consulta` (the statements of a run) on the connection "Data_Base" with that progress. A
// statement the user cancelled ends the run quietly (ui::SilentAbort); any other error goes on.
void consultaComProgresso(QWidget* janela, const std::function<void()>& consulta);

}  // namespace pallet_production
