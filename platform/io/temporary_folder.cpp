// A private folder for work files (DESIGN section 8).
#include "platform/io/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace io {

TemporaryFolder::TemporaryFolder() : parent_(QFile::encodeName(QDir::tempPath()).toStdString()) {
    // mkdtemp fills in the X's in the registry's copy of the pattern, so name() gives the real
    // path.
    if (!folder_.createFolder(parent_ + "/pallet-work.XXXXXX")) {
        throw std::runtime_error("no temporary folder in " + parent_ + ": " + std::strerror(errno));
    }
    path_ = folder_.name();
}

TemporaryFolder::~TemporaryFolder() {
    // The name stays registered during the removal, so a terminating signal midway still finds the
    // folder.
    QDir(QFile::decodeName(path_.c_str())).removeRecursively();
}

}  // namespace io
