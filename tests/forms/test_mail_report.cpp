// Envia in the preview, offscreen and modal as users get it, against a real mail server on
// 127.0.0.1 (tests/platform/mail): shown only with a mail server configured; the dialog filled
// as a person fills it; the pages the preview made arriving as a PDF that real clients read; a
// refused recipient said as such, the window still open and the PDF saved where the user asks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/mail_dialog.h"
#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "local_smtp_server.h"
#include "platform/report/viewer.h"
#include "platform/ui/scripted_messages.h"
#include "tests/forms/mail_dialog_script.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/sample_report.h"

namespace {

using forms::testing::typeRecipients;
using forms::testing::whenMailDialog;
using mail::testing::LocalSmtpServer;
using mail::testing::ServerOptions;

// What the PDF at `path` is to real clients: qpdf's check and its page count.
void expectPdf(const QString& path, int pages) {
    const QString info = pdf_tools::info(path);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << info.toStdString();
    EXPECT_TRUE(pdf_tools::text(path).contains(QStringLiteral("Relação de Caixas")));
}

class PreviewMailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
    }

    // The library's settings file, owner-only, naming `server`.
    void configure(const LocalSmtpServer& server) {
        QDir().mkpath(config.filePath(QStringLiteral("palletreport")));
        QFile file(config.filePath(QStringLiteral("palletreport/palletreport.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[mail]\nserver=%1\nfrom=Relatórios <relatorios@planta.example>\n"
                                  "tls=optional\n")
                       .arg(server.url())
                       .toUtf8());
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Shows the preview modally and runs `script` once its report is produced.
    void run(const std::function<void(TF_Preview&)>& script) {
        form = std::make_unique<TF_Preview>();
        bool ran = false;
        QTimer::singleShot(0, form.get(), [&] {
            const bool ready = QTest::qWaitFor([&] { return form->executed(); }, 5000);
            EXPECT_TRUE(ready);
            if (ready) script(*form);
            ran = true;
            if (form->isVisible()) form->close();
        });
        form->Execute(*layout);
        EXPECT_TRUE(ran);
    }

    QToolButton* envia() { return form->findChild<QToolButton*>(QStringLiteral("B_Envia")); }

    QTemporaryDir config;
    QTemporaryDir out;
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    ui::ScriptedMessages messages;
    std::unique_ptr<TF_Preview> form;
};

TEST_F(PreviewMailTest, EnviaIsHiddenWithoutAMailServer) {
    run([this](TF_Preview&) {
        ASSERT_NE(envia(), nullptr);
        EXPECT_FALSE(envia()->isVisible());
    });
}

TEST_F(PreviewMailTest, EnviaSendsThePagesShown) {
    LocalSmtpServer server;
    configure(server);
    int pages = 0;
    run([&](TF_Preview& preview) {
        ASSERT_TRUE(envia()->isVisible());
        QString prefilled;
        bool refusedKeptOpen = false;
        whenMailDialog([&](forms::MailDialog& d) {
            prefilled = d.subjectField()->text();
            // An address that is not one keeps the dialog open with what was typed.
            typeRecipients(d, QStringLiteral("gerente@planta.example, vendas"));
            d.sendButton()->click();
            refusedKeptOpen = d.isVisible() &&
                              d.recipientsField()->currentText().endsWith(QStringLiteral("vendas"));
            typeRecipients(d, QStringLiteral("gerente@planta.example, vendas@planta.example"));
            d.subjectField()->setText(prefilled + QStringLiteral(" - estoque do dia"));
            d.textField()->setPlainText(QStringLiteral("Bom dia,\nsegue o estoque."));
            d.sendButton()->click();
        });
        envia()->click();
        pages = preview.viewer().pageCount();
        EXPECT_EQ(prefilled, layout->title());
        EXPECT_TRUE(refusedKeptOpen);
    });
    ASSERT_GT(pages, 1);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Warning);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("\"vendas\" não é um endereço de e-mail válido."));
    EXPECT_EQ(messages.shown()[1].text,
              QStringLiteral("E-mail enviado para gerente@planta.example, vendas@planta.example."));
    const auto received = server.messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front()[u"subject"].toString(),
              layout->title() + QStringLiteral(" - estoque do dia"));
    EXPECT_EQ(received.front()[u"rcpt_tos"].toArray(),
              QJsonArray({QStringLiteral("gerente@planta.example"),
                          QStringLiteral("vendas@planta.example")}));
    EXPECT_EQ(received.front()[u"text"].toString().trimmed().replace(u'\r', QString()),
              QStringLiteral("Bom dia,\nsegue o estoque."));
    const QJsonArray attachments = received.front()[u"attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    expectPdf(attachments.at(0).toObject()[u"path"].toString(), pages);
    // The list just sent to is offered first next time.
    EXPECT_EQ(forms::MailDialog::recentRecipients().value(0),
              QStringLiteral("gerente@planta.example, vendas@planta.example"));
}

TEST_F(PreviewMailTest, ARefusedRecipientKeepsTheWindowAndThePdf) {
    ServerOptions refusing;
    refusing.refuse = {QStringLiteral("vendas@planta.example")};
    LocalSmtpServer server(refusing);
    configure(server);
    const QString saved = out.filePath(QStringLiteral("estoque.pdf"));
    messages.answer(true);
    messages.chooseFile(saved);
    int pages = 0;
    bool stillOpen = false;
    run([&](TF_Preview& preview) {
        whenMailDialog([&](forms::MailDialog& d) {
            typeRecipients(d, QStringLiteral("gerente@planta.example vendas@planta.example"));
            d.sendButton()->click();
        });
        envia()->click();
        pages = preview.viewer().pageCount();
        stillOpen = preview.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(server.messages().empty());
    ASSERT_FALSE(messages.shown().empty());
    const ui::ShownMessage& question = messages.shown().front();
    // A question under a warning sign: the mail failed.
    EXPECT_EQ(question.kind, ui::ShownMessage::Kind::Warning) << question.text.toStdString();
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("O e-mail não foi enviado.")));
    EXPECT_TRUE(question.text.contains(
        QStringLiteral("recusou o destinatário vendas@planta.example; nada foi enviado")))
        << question.text.toStdString();
    EXPECT_TRUE(
        question.text.endsWith(QStringLiteral("Deseja salvar o PDF do relatório em um arquivo?")));
    expectPdf(saved, pages);
    // Nothing sent: the list is not offered as one sent to.
    EXPECT_TRUE(forms::MailDialog::recentRecipients().isEmpty());
}

TEST_F(PreviewMailTest, ASendThatWaitsShowsItsProgressAndCancelStopsIt) {
    ServerOptions holding;
    holding.hold = true;
    LocalSmtpServer server(holding);
    configure(server);
    bool cancelled = false;
    bool stillOpen = false;
    QTimer watch;
    run([&](TF_Preview& preview) {
        whenMailDialog([&](forms::MailDialog& d) {
            typeRecipients(d, QStringLiteral("gerente@planta.example"));
            // The send then waits on the server: its progress comes up, and Cancel ends it.
            watch.callOnTimeout([&] {
                auto* progress =
                    preview.findChild<QProgressDialog*>(QStringLiteral("MailSendProgress"));
                if (!progress || !progress->isVisible()) return;
                watch.stop();
                cancelled = true;
                // As a person does: its Cancela button.
                progress->findChild<QPushButton*>()->click();
            });
            watch.start(50);
            d.sendButton()->click();
        });
        envia()->click();
        stillOpen = preview.isVisible();
    });
    EXPECT_TRUE(cancelled) << "no progress of the send";
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(forms::MailDialog::recentRecipients().isEmpty());
}

}  // namespace
