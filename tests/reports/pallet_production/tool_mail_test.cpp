// pallet-report render --mail-to: the report made once, sent through the [mail] server of the
// library's settings file to a real mail server on 127.0.0.1 (tests/platform/mail), the PDF read
// back from the message by real clients; and the failures a nightly job meets, each with its exit
// code and its message, a --pdf copy kept whatever the mail did.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "hostdb/demo_data.h"
#include "local_smtp_server.h"
#include "tests/pdf_tools.h"

namespace {

using mail::testing::LocalSmtpServer;
using mail::testing::ServerOptions;

struct Result {
    int code;
    QString err;
};

// A file that cannot be opened reads as empty, just like an empty one, so two equal results alone
// do not prove that either file exists.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ToolMail : public testing::Test {
  protected:
    // One demo database serves a whole suite, since the tests only read it through the tool.
    // GoogleTest runs this once for ToolMail and again for the derived ToolMailFailure, each time
    // after the previous suite's teardown, so the static pointer is free to be assigned anew.
    static void SetUpTestSuite() {
        plant = new QTemporaryDir;
        db = plant->filePath("planta.sqlite");
        hostdb::DemoOptions options;
        options.caixas = 400;
        options.stockFraction = 1;
        hostdb::generateDemoDatabase(db.toStdString(), options);
    }
    // Deleting the QTemporaryDir also removes its folder, with the database in it.
    static void TearDownTestSuite() { delete plant; }

    // The library's settings file in a configuration folder of this test, owner-only.
    void configure(const QString& mailGroup) {
        // The folder sits directly under the path that render() passes as XDG_CONFIG_HOME; the two
        // must agree, or the tool would not find these settings.
        const QString folder = config.filePath(QStringLiteral("palletreport"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/palletreport.ini"));
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mailGroup.toUtf8());
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The text in `more` lands after the tls line, still inside [mail], so each added line must
    // bring its own newline. Both placeholders are filled in one call, so a percent sign in `more`
    // is not taken for a placeholder.
    void configure(const LocalSmtpServer& server, const QString& more = {}) {
        configure(QStringLiteral("[mail]\nserver=%1\nfrom=Relatórios da Planta "
                                 "<relatorios@planta.example>\ntls=optional\n%2")
                      .arg(server.url(), more));
    }

    // Runs the tool as a job without a display would, on the suite's database and this test's
    // settings. A test must call configure() first, as the settings are read from its own folder
    // and not from the user's.
    Result render(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PALLET_REPORT_TOOL),
                QStringList{QStringLiteral("render"), QStringLiteral("--db"), db} + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    static QTemporaryDir* plant;
    static QString db;
    // Unlike the static database, both folders are made afresh for each test, so no settings or
    // PDF carry over from one case to the next.
    QTemporaryDir config;
    QTemporaryDir out;
};

QTemporaryDir* ToolMail::plant = nullptr;
QString ToolMail::db;

// The date range has a comma and no end, so it is open: the subject and the PDF text must both say
// "a partir de 20/06/2024".
TEST_F(ToolMail, SendsTheReportItKeepsInPdf) {
    LocalSmtpServer server;
    configure(server);
    const QString pdf = out.filePath(QStringLiteral("estoque.pdf"));
    const Result r = render({"--sintetico", "--data-abate", "20/06/2024,", "--pdf", pdf,
                             "--mail-to", "gerente@planta.example,vendas@planta.example"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto messages = server.messages();
    // Two recipients still make one message. The check must stop the test here, because front() on
    // an empty list is undefined.
    ASSERT_EQ(messages.size(), 1u);
    const QJsonObject& got = messages.front();
    EXPECT_EQ(got[u"subject"].toString(),
              QStringLiteral("Relação de Pallets e Produção - Data Abate: a partir de 20/06/2024; "
                             "Sintético"));
    EXPECT_EQ(got[u"rcpt_tos"].toArray(), QJsonArray({QStringLiteral("gerente@planta.example"),
                                                      QStringLiteral("vendas@planta.example")}));
    // The settings give a display name with the address; the envelope sender is the bare address.
    EXPECT_EQ(got[u"mail_from"].toString(), QStringLiteral("relatorios@planta.example"));
    EXPECT_TRUE(got[u"text"].toString().startsWith(
        QStringLiteral("Segue em anexo o relatório Relação de Pallets e Produção, gerado em ")));
    const QJsonArray attachments = got[u"attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject attached = attachments.at(0).toObject();
    // Only the beginning is compared, and it is the report's title without accents and with
    // underscores for spaces.
    EXPECT_TRUE(attached[u"filename"].toString().startsWith(
        QStringLiteral("Relacao_de_Pallets_e_Producao_")));
    EXPECT_EQ(attached[u"content_type"].toString(), QStringLiteral("application/pdf"));
    const QString received = attached[u"path"].toString();
    // The report was made once: the file kept and the one sent are the same bytes.
    EXPECT_EQ(contents(received), contents(pdf));
    const QString text = pdf_tools::text(received);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Pallets e Produção")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a partir de 20/06/2024"))) << text.toStdString();
}

// The password contains a semicolon, which many INI readers take as the start of a comment: the
// login succeeds only if the whole value reaches the server. No --pdf is given, so mail alone is
// enough of a destination.
TEST_F(ToolMail, ASubjectOfItsOwnAndALogin) {
    LocalSmtpServer server([] {
        ServerOptions o;
        o.login = QStringLiteral("relatorios:s3nha;secreta");
        return o;
    }());
    configure(server, QStringLiteral("user=relatorios\npassword=s3nha;secreta\n"));
    const Result r = render({"--mail-to", "gerente@planta.example", "--subject", "Estoque do dia"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()[u"subject"].toString(), QStringLiteral("Estoque do dia"));
    EXPECT_TRUE(messages.front()[u"authenticated"].toBool());
}

// What a nightly job is told: the exit code, words of the message; the PDF is kept all the same
// when the mail fails, and the password is in no message.
struct FailureCase {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    ServerOptions server;
    QString settings;  // more [mail] lines; "-" for a file without [mail]
    QStringList args;
    // 1 when the settings or the mail server stand in the way, 2 when the command line itself is
    // wrong.
    int code;
    QString says;
    bool pdfKept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds GetParam() without a second testing::Test base, which TestWithParam
// would bring in beside the one from ToolMail.
class ToolMailFailure : public ToolMail, public testing::WithParamInterface<FailureCase> {};

TEST_P(ToolMailFailure, ExitsSayingWhich) {
    const FailureCase& c = GetParam();
    // Started in every case, even those whose settings do not point to it, so that the last check
    // can ask it for messages.
    LocalSmtpServer server(c.server);
    if (c.settings == QLatin1String("-")) {
        configure(QStringLiteral("[connection]\nuser_name=MORVA\n"));
    } else if (c.settings.startsWith(QLatin1String("server="))) {
        // The inner arg() puts a port nobody listens on into the case's server line, and the
        // finished line then fills the outer placeholder.
        configure(QStringLiteral("[mail]\n%1\nfrom=r@planta.example\ntls=optional\n")
                      .arg(c.settings.arg(mail::testing::closedPort())));
    } else {
        configure(server, c.settings);
    }
    const QString pdf = out.filePath(QStringLiteral("estoque.pdf"));
    // Every case asks for a PDF copy as well, so its presence tells whether the run stopped before
    // the report or only at the mail.
    const Result r = render(c.args + QStringList{"--pdf", pdf});
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    // The word is the wrong password that the LoginRefused case puts in its settings.
    EXPECT_FALSE(r.err.contains(QStringLiteral("errada"))) << r.err.toStdString();
    EXPECT_EQ(QFile::exists(pdf), c.pdfKept);
    // Holds for RecipientRefused too: one refused address of two means that the accepted one gets
    // nothing either.
    EXPECT_TRUE(server.messages().empty());
}

ServerOptions asking() {
    ServerOptions o;
    o.login = QStringLiteral("relatorios:certa");
    return o;
}

// Refuses only the second address of kTo; the first is left acceptable, so the case covers a
// partly refused list.
ServerOptions refusing() {
    ServerOptions o;
    o.refuse = {QStringLiteral("vendas@planta.example")};
    return o;
}

const QStringList kTo{"--mail-to", "gerente@planta.example,vendas@planta.example"};

// The lambda names each test after its case, as in
// Cases/ToolMailFailure.ExitsSayingWhich/ServerDown. That case's expected text stops at the colon
// because the port after it changes from run to run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolMailFailure,
    testing::Values(FailureCase{"LoginRefused", asking(), "user=relatorios\npassword=errada\n", kTo,
                                1, "recusou o usuário \"relatorios\"", true},
                    FailureCase{"RecipientRefused",
                                refusing(),
                                {},
                                kTo,
                                1,
                                "recusou o destinatário vendas@planta.example",
                                true},
                    FailureCase{"ServerDown",
                                {},
                                "server=smtp://127.0.0.1:%1",
                                kTo,
                                1,
                                "Não foi possível conectar ao servidor de e-mail 127.0.0.1:",
                                true},
                    // Told before the report is run: nothing written.
                    FailureCase{
                        "NotConfigured", {}, "-", kTo, 1, "no mail server is configured", false},
                    FailureCase{"NotAnAddress",
                                {},
                                {},
                                {"--mail-to", "gerente@planta.example,vendas"},
                                2,
                                "--mail-to: \"vendas\" não é um endereço de e-mail válido",
                                false},
                    FailureCase{"SubjectAlone",
                                {},
                                {},
                                {"--subject", "Estoque"},
                                2,
                                "--subject needs --mail-to",
                                false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
