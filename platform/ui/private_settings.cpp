// Settings files that hold passwords, read only when they are private to their owner.
#include "platform/ui/private_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <stdexcept>

namespace ui {
namespace {

// Opens a user's INI settings only if the file belongs to the effective user and gives no rights
// to group or others. openPrivateSettings builds the QSettings first because that object works out
// the file name, and refuseIfExposed then checks that path and throws before the caller receives
// the settings.
void refuseIfExposed(const QString& path) {
    struct stat file {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0) return;
    QString reason;
    // Ownership is tested first, so it is the reason given when both tests fail. Mode 0600 passes;
    // 0640 leaves the group bit 040 and is refused.
    if (file.st_uid != geteuid()) {
        reason = QStringLiteral("pertence a outro usuário");
    } else if ((file.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        reason = QStringLiteral("pode ser lido ou alterado por outros usuários além do dono");
    } else {
        return;
    }
    throw std::runtime_error(
        QStringLiteral("O arquivo de configuração %1 contém senhas e %2; ele não foi lido. "
                       "Deixe-o acessível somente ao dono (chmod 600 %1).")
            .arg(path, reason)
            .toStdString());
}

}  // namespace

std::unique_ptr<QSettings> openPrivateSettings(const QString& organization,
                                               const QString& application) {
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                organization, application);
    refuseIfExposed(settings->fileName());
    return settings;
}

}  // namespace ui
