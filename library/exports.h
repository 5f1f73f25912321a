// The three entry points of libpalletreport.so (DESIGN section 4), as the host resolves them
// with dlsym. None returns a value; an error inside one is shown through the library's
// application-wide exception handler and does not reach the host.
#pragma once

extern "C" {
// (ignored, the host's db::Session*, ignored)
void DBSync(void* ignored1, void* handle, void* ignored2);
// (ignored, modal)
void Ex_F_RPalletProducao(void* ignored, bool Modal);
void LibExit();
}

namespace library {
using DBSyncFunction = void (*)(void*, void*, void*);
using ExFRPalletProducaoFunction = void (*)(void*, bool);
using LibExitFunction = void (*)();
}  // namespace library
