// Reading the settings of the library's own connection (DESIGN sections 4 and 8).
#include "session/connection_settings.h"

#include <QCoreApplication>
#include <stdexcept>

#include "platform/ui/private_settings.h"

namespace session {
namespace {

// Constant-initialised names: load() runs in the library's start-up at load time, before the
// dynamic initialisers of the library's files have all run.
constexpr QLatin1StringView kFolder{"palletreport"};
constexpr QLatin1StringView kFile{"palletreport"};

// A timeout in seconds, `fallback` when the file does not set it.
int seconds(const ui::PrivateSettings& settings, const char* name, int fallback) {
    const QString key = QString::fromLatin1(name);
    const QVariant text = settings.value(key);
    if (!text.isValid()) return fallback;
    bool ok = false;
    const int value = text.toString().trimmed().toInt(&ok);
    if (!ok || value < 0)
        throw std::runtime_error(
            QCoreApplication::translate("session::ConnectionSettings",
                                        "%1 em %2 deve ser um número inteiro de segundos")
                .arg(QStringLiteral("connection/") + key, settings.fileName())
                .toStdString());
    return value;
}

}  // namespace

ConnectionSettings ConnectionSettings::load() {
    auto settings = ui::openPrivateSettings(kFolder, kFile);
    settings->beginGroup(QStringLiteral("connection"));
    ConnectionSettings loaded{settings->value(QStringLiteral("server_name")).toString(),
                              settings->value(QStringLiteral("user_name")).toString(),
                              settings->value(QStringLiteral("password")).toString(),
                              settings->value(QStringLiteral("role_password")).toString()};
    db::postgres::ServerTimeouts& t = loaded.timeouts;
    t.statementSeconds = seconds(*settings, "statement_timeout", t.statementSeconds);
    t.answerSeconds = seconds(*settings, "answer_timeout", t.answerSeconds);
    t.clientCheckSeconds = seconds(*settings, "client_check_interval", t.clientCheckSeconds);
    loaded.maxStandbyLagSeconds = seconds(*settings, "max_standby_lag", 0);
    return loaded;
}

QString ConnectionSettings::fileName() {
    return ui::privateSettingsPath(kFolder, kFile);
}

}  // namespace session
