// Reading the settings of the library's own connection (DESIGN sections 4 and 8).
#include "session/connection_settings.h"

#include "platform/ui/private_settings.h"

namespace session {
namespace {

const QString kFolder = QStringLiteral("palletreport");
const QString kFile = QStringLiteral("palletreport");

}  // namespace

ConnectionSettings ConnectionSettings::load() {
    auto settings = ui::openPrivateSettings(kFolder, kFile);
    settings->beginGroup(QStringLiteral("connection"));
    // The values follow the member order of the struct; all are QString, so a swapped pair would
    // still compile. An absent key reads as empty text, refused only later by connectByItself or
    // roleStatement.
    return {settings->value(QStringLiteral("server_name")).toString(),
            settings->value(QStringLiteral("user_name")).toString(),
            settings->value(QStringLiteral("password")).toString(),
            settings->value(QStringLiteral("role_password")).toString()};
}

// Built from the constants load uses, so roleStatement's message names the right file.
QString ConnectionSettings::fileName() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kFolder, kFile).fileName();
}

}  // namespace session
