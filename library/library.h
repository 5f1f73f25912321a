// The library's start-up, its three entry points and the shared objects it holds from start-up
// to LibExit (DESIGN section 4). The extern "C" exports of libpalletreport.so call these; tests
// call them through the static library.
#pragma once

#include <QDateTime>
#include <memory>

class TDataModule_Library;
class TF_RPalletProducao;

// The library-wide reference to the session data module; null before start-up and after LibExit.
extern TDataModule_Library* DataModule_Library;

namespace library {

// The start-up step: the application object when the process has none, the shared objects in
// their order, and the short date format "dd/mm/yyyy".
void InicializaBiblioteca();

// Installs F_Erro's Translate as the application-wide exception handler, then adopts the host's
// session (handle: a db::Session* that the library never closes) and its
// session parameter rows. The other two arguments are ignored.
void DBSync(void* ignored1, void* handle, void* ignored2);

// Opens a new report window: modally after the server clock check, or modelessly.
void Ex_F_RPalletProducao(void* ignored, bool Modal);

// Shows the window: modally (freed before returning) when the server and local clocks agree,
// with a warning instead when they do not; or modelessly (freed when closed or at LibExit).
void ExibeRelatorio(std::unique_ptr<TF_RPalletProducao> form, bool Modal);

// Releases the open report windows, then the shared objects in their order, then the
// application object when the library created it.
void LibExit();

// True when the clocks are at most three hours (0.125 day) apart, either way, by the wall clock.
bool ServerClockAgrees(const QDateTime& server, const QDateTime& local);

}  // namespace library
