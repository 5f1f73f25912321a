// The mail server the library sends reports through (DESIGN section 2, platform/mail/).
#include "platform/mail/settings.h"

#include <QCoreApplication>
#include <QUrl>
#include <stdexcept>

#include "platform/mail/address.h"

namespace mail {

namespace {

// Turns named configuration values into Settings, or throws std::runtime_error with the file's
// name and the fault found. Settings::read gets each value through a function, so it does not
// depend on how the file is stored. Its checks, checkServer among them, end in refuse, which never
// returns, so the lines after a check run only when it has passed.
[[noreturn]] void refuse(const QString& fileName, const QString& what) {
    throw std::runtime_error(
        QCoreApplication::translate("mail::Settings", "Configuração de e-mail inválida em %1: %2")
            .arg(fileName, what)
            .toStdString());
}

void checkServer(const QString& server, const QString& fileName) {
    const QUrl url(server, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps")) ||
        url.host().isEmpty()) {
        // The URL is not shown: a mistyped one may hold a password.
        refuse(fileName, QStringLiteral("server precisa ser smtp://servidor:porta ou "
                                        "smtps://servidor:porta"));
    }
    if (!url.userInfo().isEmpty())
        refuse(fileName,
               QCoreApplication::translate(
                   "mail::Settings", "o usuário e a senha vão em user e password, não em server"));
}

}  // namespace

Settings Settings::read(const std::function<QString(const QString& name)>& value,
                        const QString& fileName) {
    Settings s;
    s.server = value(QStringLiteral("server")).trimmed();
    // User and password are not trimmed, since a blank may belong to them.
    s.user = value(QStringLiteral("user"));
    s.password = value(QStringLiteral("password"));
    s.from = value(QStringLiteral("from")).trimmed();
    s.caFile = value(QStringLiteral("ca_file")).trimmed();
    const QString tls = value(QStringLiteral("tls")).trimmed().toLower();
    // Having no mail server is no error: the values go back unchecked, and a tls entry is not
    // applied.
    if (!s.configured()) return s;
    checkServer(s.server, fileName);
    // An empty value or "required" leaves s.tls as Settings initialises it.
    if (tls == QLatin1String("optional")) {
        s.tls = TlsPolicy::Optional;
    } else if (!tls.isEmpty() && tls != QLatin1String("required")) {
        refuse(fileName, QCoreApplication::translate("mail::Settings",
                                                     "tls é required ou optional, não \"%1\"")
                             .arg(tls));
    }
    // Only the address part is checked, so "Name <address>" is accepted and s.from keeps the name
    // for the From header.
    if (!isAddress(addressOf(s.from)))
        refuse(fileName, QCoreApplication::translate(
                             "mail::Settings", "from precisa de um endereço de e-mail (\"%1\")")
                             .arg(s.from));
    return s;
}

}  // namespace mail
