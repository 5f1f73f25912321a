// The mail server the library sends reports through (DESIGN section 2, platform/mail/): the [mail]
// group of the library's owner-only settings file. None has a built-in value; without a server
// the library offers no mail at all.
//
//   [mail]
//   server=smtp://mail.planta.example:587     (or smtps://host:465: TLS from the first byte)
//   user=relatorios                           (none: no login)
//   password=...                              (never shown nor written anywhere)
//   from=Relatórios da planta <relatorios@planta.example>
//   tls=required                              (smtp://: STARTTLS required, the default; or
//   optional) ca_file=/etc/ssl/planta-ca.pem            (the authority of the server's certificate)
#pragma once

#include <QString>
#include <functional>

namespace mail {

enum class TlsPolicy : unsigned char {
    Required,  // smtp:// must switch to TLS (STARTTLS) before anything is said: else nothing is
               // sent
    Optional,  // STARTTLS when the server offers it; the whole session in the clear when not
};

struct Settings {
    QString server;  // smtp://host:port or smtps://host:port
    QString user;
    QString password;
    QString from;  // "address" or "Name <address>"
    TlsPolicy tls = TlsPolicy::Required;
    QString caFile;

    // A server is set: the library offers Envia.
    bool configured() const { return !server.trimmed().isEmpty(); }

    // The [mail] settings, each read by `value` from its name ("server", "user" ...; an empty
    // text for a setting the file does not have) in the settings file `fileName`. Throws
    // std::runtime_error naming the setting for a value that cannot be used (a server URL that is
    // not smtp:// or smtps:// with a host, a credential in the URL, an unknown tls, a from without
    // an address); the password is never in a message.
    static Settings read(const std::function<QString(const QString& name)>& value,
                         const QString& fileName);
};

}  // namespace mail
