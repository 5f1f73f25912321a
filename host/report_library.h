// libpalletreport.so as pallet-host holds it (DESIGN section 2): loaded with dlopen, its three
// exports resolved with dlsym, LibExit called once before it is unloaded.
#pragma once

#include <QString>

#include "library/exports.h"

namespace host {

class ReportLibrary {
  public:
    // Loads the library; throws std::runtime_error with the loader's message.
    explicit ReportLibrary(const QString& path);
    // Calls LibExit if it was not called yet, then unloads the library.
    ~ReportLibrary();
    ReportLibrary(const ReportLibrary&) = delete;
    ReportLibrary& operator=(const ReportLibrary&) = delete;

    // The library file: the one named, else the one next to the host, else the installed one
    // (in the library folder beside the host's), else the build's.
    static QString locate(const QString& named);

    void dbSync(void* session) const { dbSync_(nullptr, session, nullptr); }
    void showReport(bool modal) const { report_(nullptr, modal); }
    void exit();

  private:
    void* handle_;
    library::DBSyncFunction dbSync_ = nullptr;
    library::ExFRPalletProducaoFunction report_ = nullptr;
    library::LibExitFunction libExit_ = nullptr;
    bool exited_ = false;
};

}  // namespace host
