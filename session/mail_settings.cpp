// The mail server of the library, read from its owner-only settings file (DESIGN sections 2, 8).
#include "session/mail_settings.h"

#include "platform/ui/private_settings.h"
#include "session/connection_settings.h"

namespace session {

mail::Settings loadMailSettings() {
    const QString path = ConnectionSettings::fileName();
    const auto file = ui::readPrivateSettings(path);
    file->beginGroup(QStringLiteral("mail"));
    return mail::Settings::read([&](const QString& name) { return file->value(name).toString(); },
                                path);
}

}  // namespace session
