// Reading the settings of the library's own connection (DESIGN sections 4 and 8).
#include "session/connection_settings.h"

#include "platform/ui/private_settings.h"

namespace session {
namespace {

// Constant-initialised names: load() runs in the library's start-up at load time, before the
// dynamic initialisers of the library's files have all run.
constexpr QLatin1StringView kFolder{"palletreport"};
constexpr QLatin1StringView kFile{"palletreport"};

}  // namespace

ConnectionSettings ConnectionSettings::load() {
    auto settings = ui::openPrivateSettings(kFolder, kFile);
    settings->beginGroup(QStringLiteral("connection"));
    return {settings->value(QStringLiteral("server_name")).toString(),
            settings->value(QStringLiteral("user_name")).toString(),
            settings->value(QStringLiteral("password")).toString(),
            settings->value(QStringLiteral("role_password")).toString()};
}

QString ConnectionSettings::fileName() {
    return ui::privateSettingsPath(kFolder, kFile);
}

}  // namespace session
