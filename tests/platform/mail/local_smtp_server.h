// A mail server for tests (tests/platform/mail/smtp_server.py, aiosmtpd) on 127.0.0.1 and a port
// of its own, started by the test and ended with it; the messages it took read back from its
// folder. No mail leaves the machine.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "platform/mail/settings.h"

namespace mail::testing {

struct ServerOptions {
    QString login;          // "user:password": the server asks for them, over plain SMTP
    QStringList refuse;     // recipients it refuses
    int sizeLimit = 0;      // bytes; 0 for its default
    bool hold = false;      // never answers a recipient: a send waits until it is cancelled
    bool starttls = false;  // offers (and requires) STARTTLS with a certificate for 127.0.0.1
};

class LocalSmtpServer {
  public:
    explicit LocalSmtpServer(const ServerOptions& options = {});
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int port() const { return port_; }
    // smtp://127.0.0.1:PORT
    QString url() const;
    // Settings for this server: no TLS (it offers none), from relatorios@planta.example.
    Settings settings() const;
    // The certificate of its STARTTLS (PEM), for the client's ca_file; empty without.
    QString certificate() const;
    // The messages taken so far, in their order, as smtp_server.py records them.
    std::vector<QJsonObject> messages() const;

  private:
    QString certificatePath() const;

    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int closedPort();

}  // namespace mail::testing
