// Reading the settings of the library's own connection (DESIGN sections 4 and 8).
#include "session/connection_settings.h"

#include <QSettings>
#include <memory>

namespace session {
namespace {

std::unique_ptr<QSettings> librarySettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("palletreport"),
                                       QStringLiteral("palletreport"));
}

}  // namespace

ConnectionSettings ConnectionSettings::load() {
    auto settings = librarySettings();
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
