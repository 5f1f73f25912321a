// The extern "C" entry points of libpalletreport.so and its start-up when loaded (DESIGN
// section 4). Errors never cross into the host: they go to the application-wide handler.
#include "library/exports.h"

#include <exception>

#include "library/library.h"
#include "platform/ui/handlers.h"

namespace {

template <class F>
void reported(F call) noexcept {
    try {
        call();
    } catch (...) {
        ui::handleException(nullptr, std::current_exception());
    }
}

// Runs while the library is loaded, before the dynamic initialisers of the library's other files
// (the linker places this file's first). Nothing the start-up reaches may therefore rest on a
// namespace-scope object that needs one: its constants are constexpr or function-local statics.
__attribute__((constructor)) void loadLibrary() {
    reported(library::InicializaBiblioteca);
}

}  // namespace

extern "C" {

void DBSync(void* ignored1, void* handle, void* ignored2) {
    reported([&] { library::DBSync(ignored1, handle, ignored2); });
}

void Ex_F_RPalletProducao(void* ignored, bool Modal) {
    reported([&] { library::Ex_F_RPalletProducao(ignored, Modal); });
}

void LibExit() {
    reported(library::LibExit);
}
}
