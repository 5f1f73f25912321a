// Reading the settings of the library's own connection (DESIGN sections 4 and 8).
#include "session/connection_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <memory>
#include <stdexcept>

namespace session {
namespace {

std::unique_ptr<QSettings> librarySettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("palletreport"),
                                       QStringLiteral("palletreport"));
}

void refuseIfExposed(const QString& path) {
    struct stat file {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0) return;
    QString reason;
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

ConnectionSettings ConnectionSettings::load() {
    auto settings = librarySettings();
    refuseIfExposed(settings->fileName());
    settings->beginGroup(QStringLiteral("connection"));
    return {settings->value(QStringLiteral("server_name")).toString(),
            settings->value(QStringLiteral("user_name")).toString(),
            settings->value(QStringLiteral("password")).toString(),
            settings->value(QStringLiteral("role_password")).toString()};
}

QString ConnectionSettings::fileName() {
    return librarySettings()->fileName();
}

}  // namespace session
