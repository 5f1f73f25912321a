// The mail sender against a real mail server on 127.0.0.1 (local_smtp_server.h): what arrives,
// and each way a send fails, with the message the user reads and nothing half sent.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "local_smtp_server.h"
#include "platform/mail/sender.h"
#include "platform/report/output.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/sample_report.h"

namespace {

using mail::Failure;
using mail::testing::LocalSmtpServer;
using mail::testing::ServerOptions;

// A report of the engine as a PDF, to attach.
QByteArray samplePdf() {
    auto rows = report::testing::sampleRows({});
    auto r = report::testing::sampleReport(*rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.pdf"));
    report::writePdf(*r, path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

ServerOptions asking(const QString& login) {
    ServerOptions o;
    o.login = login;
    return o;
}

ServerOptions refusing(const QString& address) {
    ServerOptions o;
    o.refuse = {address};
    return o;
}

ServerOptions withStarttls() {
    ServerOptions o;
    o.starttls = true;
    return o;
}

ServerOptions limitedTo(int bytes) {
    ServerOptions o;
    o.sizeLimit = bytes;
    return o;
}

mail::Message sampleMessage() {
    static const QByteArray pdf = samplePdf();
    mail::Message m;
    m.from = QStringLiteral("Relatórios da Planta <relatorios@planta.example>");
    m.to = {QStringLiteral("gerente@planta.example"), QStringLiteral("vendas@planta.example")};
    // Long enough for several encoded words, accents across their edges.
    m.subject = QStringLiteral(
        "Relação de Pallets e Produção — Câmara: 3 - Câmara fria; Data Abate: 26/06/2024 à "
        "27/06/2024; Produto: 1234 - Picanha maturada com osso");
    m.text = QStringLiteral("Bom dia,\nsegue o relatório de estoque.\nAção: conferir.");
    m.attachments.push_back(
        {QStringLiteral("Relação de Pallets 04-01-2027.pdf"), "application/pdf", pdf});
    return m;
}

TEST(MailSender, TheMessageArrivesWithThePdfAttached) {
    LocalSmtpServer server;
    const mail::Message m = sampleMessage();
    std::int64_t lastSent = 0;
    std::int64_t lastTotal = 0;
    mail::send(server.settings(), m, [&](std::int64_t sent, std::int64_t total) {
        lastSent = sent;
        lastTotal = total;
        return true;
    });
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    const QJsonObject& got = messages.front();
    EXPECT_EQ(got[u"subject"].toString(), m.subject);
    EXPECT_EQ(got[u"mail_from"].toString(), QStringLiteral("relatorios@planta.example"));
    EXPECT_EQ(got[u"rcpt_tos"].toArray(), QJsonArray({QStringLiteral("gerente@planta.example"),
                                                      QStringLiteral("vendas@planta.example")}));
    EXPECT_EQ(got[u"to"].toString(),
              QStringLiteral("gerente@planta.example, vendas@planta.example"));
    EXPECT_EQ(got[u"from"].toString(), m.from);
    EXPECT_FALSE(got[u"date"].toString().isEmpty());
    EXPECT_EQ(
        got[u"text"].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(),
        m.text);
    const QJsonArray attachments = got[u"attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject pdf = attachments.at(0).toObject();
    EXPECT_EQ(pdf[u"content_type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(pdf[u"filename"].toString(), QStringLiteral("Relacao_de_Pallets_04-01-2027.pdf"));
    const QString path = pdf[u"path"].toString();
    QFile received(path);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), m.attachments.front().data);
    EXPECT_TRUE(pdf_tools::text(path).contains(QStringLiteral("Relação de Caixas")));
    // The message went whole, its total known beforehand near enough for a progress bar.
    EXPECT_GT(lastSent, m.attachments.front().data.size() * 4 / 3);
    EXPECT_LE(lastSent, lastTotal);
    EXPECT_LT(lastTotal, lastSent * 11 / 10);
}

TEST(MailSender, ALoginTheServerAccepts) {
    LocalSmtpServer server(asking(QStringLiteral("relatorios:s3nh@ certa")));
    mail::Settings s = server.settings();
    s.user = QStringLiteral("relatorios");
    s.password = QStringLiteral("s3nh@ certa");
    mail::send(s, sampleMessage());
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front()[u"authenticated"].toBool());
}

TEST(MailSender, StarttlsWhenOfferedTheCertificateChecked) {
    ServerOptions options = withStarttls();
    options.login = QStringLiteral("relatorios:certa");
    LocalSmtpServer server(options);
    mail::Settings s = server.settings();
    s.tls = mail::TlsPolicy::Required;
    s.caFile = server.certificate();
    s.user = QStringLiteral("relatorios");
    s.password = QStringLiteral("certa");
    mail::send(s, sampleMessage());
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front()[u"tls"].toBool());
    EXPECT_TRUE(messages.front()[u"authenticated"].toBool());
}

// Each failure: its kind, words of its message, and nothing taken by the server.
struct FailureCase {
    const char* name;
    ServerOptions server;
    bool serverDown = false;
    std::function<void(mail::Settings&)> configure;
    std::function<void(mail::Message&)> edit;
    Failure failure;
    QString says;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class MailSenderFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(MailSenderFailure, SaysWhichAndSendsNothing) {
    const FailureCase& c = GetParam();
    LocalSmtpServer server(c.server);
    mail::Settings s = server.settings();
    if (c.serverDown)
        s.server = QStringLiteral("smtp://127.0.0.1:%1").arg(mail::testing::closedPort());
    if (c.configure) c.configure(s);
    mail::Message m = sampleMessage();
    if (c.edit) c.edit(m);
    try {
        mail::send(s, m, [](std::int64_t, std::int64_t) { return true; });
        FAIL() << "sent";
    } catch (const mail::SendError& e) {
        EXPECT_EQ(e.failure(), c.failure) << e.what();
        const QString message = QString::fromStdString(e.what());
        EXPECT_TRUE(message.contains(c.says)) << e.what();
        if (!s.password.isEmpty()) {
            EXPECT_FALSE(message.contains(s.password)) << e.what();
        }
    }
    EXPECT_TRUE(server.messages().empty());
}

const auto login = [](const char* user, const char* password) {
    return [=](mail::Settings& s) {
        s.user = QString::fromLatin1(user);
        s.password = QString::fromLatin1(password);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Cases, MailSenderFailure,
    testing::Values(
        FailureCase{"ServerDown",
                    {},
                    true,
                    {},
                    {},
                    Failure::Unreachable,
                    QStringLiteral("Não foi possível conectar ao servidor de e-mail 127.0.0.1:")},
        FailureCase{"WrongPassword",
                    asking(QStringLiteral("relatorios:certa")),
                    false,
                    login("relatorios", "errada-secreta"),
                    {},
                    Failure::AuthenticationRefused,
                    QStringLiteral("recusou o usuário \"relatorios\"")},
        FailureCase{"NoLoginConfigured",
                    asking(QStringLiteral("relatorios:certa")),
                    false,
                    {},
                    {},
                    Failure::AuthenticationNeeded,
                    QStringLiteral("exige usuário e senha")},
        // The password is never sent in the clear: the send stops before AUTH.
        FailureCase{"TlsRequiredNotOffered",
                    asking(QStringLiteral("relatorios:certa")),
                    false,
                    [](mail::Settings& s) {
                        s.tls = mail::TlsPolicy::Required;
                        s.user = QStringLiteral("relatorios");
                        s.password = QStringLiteral("certa");
                    },
                    {},
                    Failure::TlsNotOffered,
                    QStringLiteral("não oferece conexão segura")},
        FailureCase{
            "RecipientRefused",
            refusing(QStringLiteral("vendas@planta.example")),
            false,
            {},
            {},
            Failure::RecipientRefused,
            QStringLiteral("recusou o destinatário vendas@planta.example; nada foi enviado: "
                           "550 5.1.1")},
        FailureCase{"TooLarge",
                    limitedTo(2000),
                    false,
                    {},
                    {},
                    Failure::TooLarge,
                    QStringLiteral("não aceita uma mensagem deste tamanho")},
        // A certificate no authority the client trusts vouches for.
        FailureCase{"UntrustedCertificate",
                    withStarttls(),
                    false,
                    [](mail::Settings& s) { s.tls = mail::TlsPolicy::Required; },
                    {},
                    Failure::TlsFailed,
                    QStringLiteral("A conexão segura com o servidor")},
        FailureCase{"TlsServerSpeaksPlain",
                    {},
                    false,
                    [](mail::Settings& s) {
                        s.server.replace(QStringLiteral("smtp:"), QStringLiteral("smtps:"));
                    },
                    {},
                    Failure::TlsFailed,
                    QStringLiteral("conexão segura")}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(MailSender, ACancelledSendSendsNothing) {
    LocalSmtpServer server;
    try {
        mail::send(server.settings(), sampleMessage(),
                   [](std::int64_t sent, std::int64_t) { return sent == 0; });
        FAIL() << "sent";
    } catch (const mail::SendError& e) {
        EXPECT_EQ(e.failure(), Failure::Cancelled) << e.what();
    }
    EXPECT_TRUE(server.messages().empty());
}

}  // namespace
