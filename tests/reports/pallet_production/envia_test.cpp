// Envia in the report window on the test plant, against a real mail server on 127.0.0.1
// (tests/platform/mail): one run of the statement and no preview; the criteria in the subject it
// offers; the PDF sent read back by pdftotext; the run query closed after.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "local_smtp_server.h"
#include "tests/forms/mail_dialog_script.h"
#include "tests/pdf_tools.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

// Mails the report from its window to an SMTP server run by the fixture, then checks the message
// and its PDF as the server received them. SetUp has to write the mail settings, with the server's
// own address, before the base SetUp runs. The test then scripts the mail dialog, clicks Envia and
// reads back the stored message.
class EnviaTest : public WindowTest {
  protected:
    void SetUp() override {
        // The path applies to QSettings objects created after this call, so it comes first; the
        // user's own settings stay untouched.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        QDir().mkpath(config.filePath(QStringLiteral("palletreport")));
        QFile file(config.filePath(QStringLiteral("palletreport/palletreport.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[mail]\nserver=%1\nfrom=relatorios@planta.example\n"
                                  "tls=optional\n")
                       .arg(server.url())
                       .toUtf8());
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.close();
        WindowTest::SetUp();
    }

    QTemporaryDir config;
    mail::testing::LocalSmtpServer server;
};

TEST_F(EnviaTest, SendsOneRunWithoutAPreview) {
    ASSERT_TRUE(window->B_Envia->isVisible());
    PreviewWatcher watcher(*window);
    check(window->cbPallet);
    typeInto(window->nedtPallet, "9");
    QString offered;
    // Registered before the click, because the dialog is answered while Envia is being handled.
    // The subject is read before anything is typed, so it is the text the window proposed.
    forms::testing::whenMailDialog([&](forms::MailDialog& d) {
        offered = d.subjectField()->text();
        forms::testing::typeRecipients(d, QStringLiteral("gerente@planta.example"));
        d.sendButton()->click();
    });
    window->B_Envia->click();
    QApplication::processEvents();
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_FALSE(window->queries().Q_Relatorio.active());
    EXPECT_FALSE(window->runInProgress());
    EXPECT_EQ(offered.toStdString(),
              "Relação de Pallets e Produção - Empresa: 1 - Frigorífico Sul; Pallet: 9");
    const auto received = server.messages();
    // Asserted rather than expected, since front() on an empty list is undefined.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front()[u"subject"].toString(), offered);
    const QJsonArray attachments = received.front()[u"attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // The attachment entry holds a file path, not the PDF bytes, so the text is extracted from
    // disk.
    const QString text = pdf_tools::text(attachments.at(0).toObject()[u"path"].toString());
    EXPECT_TRUE(text.contains("Relação de Pallets e Produção")) << text.toStdString();
    EXPECT_TRUE(text.contains("C001"));
    EXPECT_FALSE(text.contains("C003")) << "pallet 10 is not chosen";
}

}  // namespace
}  // namespace pallet_test
