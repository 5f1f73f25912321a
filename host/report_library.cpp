// Loading libpalletreport.so in pallet-host (DESIGN section 2).
#include "host/report_library.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace host {
namespace {

// Ties the report library's life to one object: the constructor loads it and resolves its exports
// through resolve, and the destructor shuts it down and unloads it. A missing export throws, so a
// constructed object has all three function pointers set.
template <class F>
F resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(std::string("libpalletreport.so has no export ") + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

ReportLibrary::ReportLibrary(const QString& path)
    : handle_(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_)
        throw std::runtime_error(std::string("cannot load the report library: ") + dlerror());
    try {
        dbSync_ = resolve<library::DBSyncFunction>(handle_, "DBSync");
        report_ = resolve<library::ExFRPalletProducaoFunction>(handle_, "Ex_F_RPalletProducao");
        libExit_ = resolve<library::LibExitFunction>(handle_, "LibExit");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here.
        dlclose(handle_);
        throw;
    }
}

ReportLibrary::~ReportLibrary() {
    // Must come before dlclose, since LibExit is code inside the library.
    exit();
    dlclose(handle_);
}

void ReportLibrary::exit() {
    // The flag is set before the call, so the destructor does nothing more after main's own
    // exit().
    if (std::exchange(exited_, true)) return;
    libExit_();
}

QString ReportLibrary::locate(const QString& named) {
    if (!named.isEmpty()) return named;
    const QDir hostFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {hostFolder.filePath("libpalletreport.so"),
                                     hostFolder.filePath(PALLETREPORT_INSTALLED_LIBRARY)}) {
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
    return QStringLiteral(PALLETREPORT_BUILD_LIBRARY);
}

}  // namespace host
