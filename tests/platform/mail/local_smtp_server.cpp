// A mail server for tests on 127.0.0.1 (tests/platform/mail).
#include "local_smtp_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <stdexcept>

namespace mail::testing {

// Turns the options into arguments of the Python script, starts it and returns only once the
// script has printed its port, so url() can be used as soon as the object exists. Failing to make
// the certificate or to start the server throws.
LocalSmtpServer::LocalSmtpServer(const ServerOptions& options) {
    QStringList args{QStringLiteral(PALLET_SMTP_SERVER_SCRIPT), folder_.path()};
    if (!options.login.isEmpty()) args << QStringLiteral("--auth") << options.login;
    for (const QString& address : options.refuse) args << QStringLiteral("--refuse") << address;
    if (options.sizeLimit > 0)
        args << QStringLiteral("--size-limit") << QString::number(options.sizeLimit);
    if (options.hold) args << QStringLiteral("--hold");
    if (options.starttls) {
        // A certificate of its own for 127.0.0.1, made now: the client trusts it through ca_file.
        const QString certificate = certificatePath();
        const QString key = QDir(folder_.path()).filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        // The key has no passphrase (-nodes), so it can be loaded without a prompt. The address is
        // also given as a subjectAltName, the field TLS clients match the host against.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                       "-out", certificate});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make the test server's certificate");
        args << QStringLiteral("--starttls") << certificate << key;
    }
    // Only the error output is passed on to the test's own; standard output stays readable here,
    // as the port arrives on it.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"), args);
    // Its first line is its port; the bound is for a machine that cannot start Python at all.
    while (!process_.canReadLine()) {
        // Data may arrive before the line is complete, so the loop waits again until a whole line
        // can be read.
        if (!process_.waitForReadyRead(30000))
            throw std::runtime_error("the test mail server did not start (python3-aiosmtpd?)");
    }
    port_ = process_.readLine().trimmed().toInt();
}

// Closes the script's standard input and gives it ten seconds to end before killing it. The last
// wait collects a killed process, so it is gone before the members, the folder among them, are
// destroyed.
LocalSmtpServer::~LocalSmtpServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished();
}

QString LocalSmtpServer::certificatePath() const {
    return QDir(folder_.path()).filePath(QStringLiteral("certificate.pem"));
}

// Empty unless the server was started with STARTTLS, since only then does the constructor make the
// file.
QString LocalSmtpServer::certificate() const {
    return QFile::exists(certificatePath()) ? certificatePath() : QString();
}

QString LocalSmtpServer::url() const {
    return QStringLiteral("smtp://127.0.0.1:%1").arg(port_);
}

Settings LocalSmtpServer::settings() const {
    Settings s;
    s.server = url();
    s.from = QStringLiteral("Relatórios da Planta <relatorios@planta.example>");
    s.tls = TlsPolicy::Optional;
    return s;
}

// Reads 1.json, 2.json and so on from the folder and stops at the first number missing, so the
// result is in numbered order and empty when there is no 1.json. Each call reads the files again.
std::vector<QJsonObject> LocalSmtpServer::messages() const {
    std::vector<QJsonObject> found;
    for (int n = 1;; ++n) {
        QFile file(QDir(folder_.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!file.open(QIODevice::ReadOnly)) return found;
        found.push_back(QJsonDocument::fromJson(file.readAll()).object());
    }
}

// Listening on port 0 lets the system pick a free port; once the probe is closed nothing listens
// there.
int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace mail::testing
