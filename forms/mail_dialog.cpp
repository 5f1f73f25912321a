// The dialog of Envia (DESIGN section 2, forms/).
#include "forms/mail_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "platform/mail/address.h"
#include "platform/ui/messages.h"

namespace forms {

namespace {

constexpr int kRecentLists = 10;

// Not a secret: the user's own settings file of the library's recent choices, apart from the
// owner-only file of its settings.
std::unique_ptr<QSettings> recentFile() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("palletreport"), QStringLiteral("recentes"));
}

const QString kRecentKey = QStringLiteral("envia/destinatarios");

}  // namespace

MailDialog::MailDialog(const QString& subject, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MailDialog"));
    setWindowTitle(QStringLiteral("Enviar o relatório por e-mail"));
    setMinimumWidth(520);
    auto* form = new QFormLayout;
    recipientsField_ = new QComboBox(this);
    recipientsField_->setObjectName(QStringLiteral("recipients"));
    recipientsField_->setEditable(true);
    recipientsField_->setInsertPolicy(QComboBox::NoInsert);
    recipientsField_->addItems(recentRecipients());
    recipientsField_->setAccessibleName(QStringLiteral("Para"));
    recipientsField_->setToolTip(QStringLiteral("Endereços separados por vírgula"));
    subjectField_ = new QLineEdit(subject, this);
    subjectField_->setObjectName(QStringLiteral("subject"));
    subjectField_->setAccessibleName(QStringLiteral("Assunto"));
    subjectField_->setCursorPosition(0);
    textField_ = new QPlainTextEdit(text, this);
    textField_->setObjectName(QStringLiteral("message"));
    textField_->setAccessibleName(QStringLiteral("Mensagem"));
    textField_->setTabChangesFocus(true);
    textField_->setFixedHeight(90);
    form->addRow(QStringLiteral("&Para:"), recipientsField_);
    form->addRow(QStringLiteral("&Assunto:"), subjectField_);
    form->addRow(QStringLiteral("&Mensagem:"), textField_);
    auto* buttons = new QDialogButtonBox(this);
    sendButton_ = buttons->addButton(QStringLiteral("&Envia"), QDialogButtonBox::AcceptRole);
    sendButton_->setObjectName(QStringLiteral("send"));
    sendButton_->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancela"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(sendButton_, &QPushButton::clicked, this, &MailDialog::send);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    recipientsField_->setFocus();
}

QString MailDialog::subject() const {
    return subjectField_->text();
}

QString MailDialog::text() const {
    return textField_->toPlainText();
}

void MailDialog::send() {
    try {
        recipients_ = mail::addressList(recipientsField_->currentText());
    } catch (const std::invalid_argument& e) {
        ui::messages().warning(this, QString::fromStdString(e.what()));
        recipientsField_->setFocus();
        return;
    }
    accept();
}

void MailDialog::rememberRecipients(const QStringList& recipients) {
    const QString list = recipients.join(QStringLiteral(", "));
    QStringList recent = recentRecipients();
    recent.removeAll(list);
    recent.prepend(list);
    while (recent.size() > kRecentLists) recent.removeLast();
    recentFile()->setValue(kRecentKey, recent);
}

QStringList MailDialog::recentRecipients() {
    return recentFile()->value(kRecentKey).toStringList();
}

}  // namespace forms
