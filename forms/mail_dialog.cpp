// The dialog of Envia (DESIGN section 2, forms/).
#include "forms/mail_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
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

// Asks for the recipients, subject and message of a mail and keeps a short history of recipient
// lists. The constructor builds the fields with empty captions; retranslate() fills in the visible
// texts, and does so again when the language changes. send() accepts the dialog only when the
// typed addresses parse, which is also when recipients() gets its value. The history is read by
// the constructor but written only through rememberRecipients(), so a caller can wait until the
// mail has gone.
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
    setMinimumWidth(520);
    form_ = new QFormLayout;
    recipientsField_ = new QComboBox(this);
    recipientsField_->setObjectName(QStringLiteral("recipients"));
    recipientsField_->setEditable(true);
    recipientsField_->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty editable combo box also puts its first item in the edit line, so the dialog
    // opens with the list last sent to.
    recipientsField_->addItems(recentRecipients());
    subjectField_ = new QLineEdit(subject, this);
    subjectField_->setObjectName(QStringLiteral("subject"));
    subjectField_->setCursorPosition(0);
    textField_ = new QPlainTextEdit(text, this);
    textField_->setObjectName(QStringLiteral("message"));
    textField_->setTabChangesFocus(true);
    textField_->setFixedHeight(90);
    for (QWidget* field :
         {static_cast<QWidget*>(recipientsField_), static_cast<QWidget*>(subjectField_),
          static_cast<QWidget*>(textField_)}) {
        auto* caption = new QLabel(this);
        caption->setBuddy(field);  // its mnemonic goes to the field
        form_->addRow(caption, field);
    }
    auto* buttons = new QDialogButtonBox(this);
    sendButton_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    sendButton_->setObjectName(QStringLiteral("send"));
    sendButton_->setDefault(true);
    cancelButton_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    // Connected to send() and not to accept(), so that the addresses are checked before the dialog
    // can close.
    connect(sendButton_, &QPushButton::clicked, this, &MailDialog::send);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);
    // Comes after the fields, buttons and label rows are built, because it sets texts on them.
    retranslate();
    recipientsField_->setFocus();
}

void MailDialog::retranslate() {
    setWindowTitle(tr("Enviar o relatório por e-mail"));
    recipientsField_->setAccessibleName(tr("Para"));
    recipientsField_->setToolTip(tr("Endereços separados por vírgula"));
    subjectField_->setAccessibleName(tr("Assunto"));
    textField_->setAccessibleName(tr("Mensagem"));
    const auto caption = [this](QWidget* field, const QString& text) {
        // The cast holds because the constructor pairs each field with a QLabel in addRow().
        static_cast<QLabel*>(form_->labelForField(field))->setText(text);
    };
    caption(recipientsField_, tr("&Para:"));
    caption(subjectField_, tr("&Assunto:"));
    caption(textField_, tr("&Mensagem:"));
    sendButton_->setText(tr("&Envia"));
    cancelButton_->setText(tr("&Cancela"));
}

void MailDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

QString MailDialog::subject() const {
    return subjectField_->text();
}

QString MailDialog::text() const {
    return textField_->toPlainText();
}

void MailDialog::send() {
    try {
        // A throw leaves recipients_ as it was, since the assignment is never reached.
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
    // The same list is taken out first, so that sending again moves it up instead of doubling it:
    // with "a" and "b" stored, a send to "b" gives "b", "a". The match is on the joined text, so
    // "a, b" and "b, a" stay two lists.
    recent.removeAll(list);
    recent.prepend(list);
    while (recent.size() > kRecentLists) recent.removeLast();
    recentFile()->setValue(kRecentKey, recent);
}

QStringList MailDialog::recentRecipients() {
    // A missing key gives an empty list, and a lone string read back from the file gives a list of
    // one.
    return recentFile()->value(kRecentKey).toStringList();
}

}  // namespace forms
