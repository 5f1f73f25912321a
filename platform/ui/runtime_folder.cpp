// The per-user runtime folder that Qt's window system integration looks for (DESIGN section 5).
#include "platform/ui/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace ui {

void provideRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const uid_t user = geteuid();
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(user);
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return;
    // A folder someone else made, or one others may enter, is not private: leave it alone.
    struct stat made {};
    if (lstat(folder.constData(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != user ||
        (made.st_mode & 0077) != 0) {
        return;
    }
    qputenv("XDG_RUNTIME_DIR", folder);
}

}  // namespace ui
