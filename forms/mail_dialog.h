// The dialog of Envia (DESIGN section 2, forms/): who the report goes to, the subject and a short
// message. The recipient lists sent to before are offered again, the last one first; the subject
// and the message come prefilled. Envia checks the addresses and keeps the dialog open, the
// typed text whole, on one that is not an address.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace forms {

class MailDialog : public QDialog {
    Q_OBJECT

  public:
    MailDialog(const QString& subject, const QString& text, QWidget* parent = nullptr);

    // After Envia: the recipients' addresses, the subject and the message.
    const QStringList& recipients() const { return recipients_; }
    QString subject() const;
    QString text() const;

    // Puts a list just sent to at the head of the lists offered next time.
    static void rememberRecipients(const QStringList& recipients);
    // The lists offered, the last sent to first.
    static QStringList recentRecipients();

    QComboBox* recipientsField() const { return recipientsField_; }
    QLineEdit* subjectField() const { return subjectField_; }
    QPlainTextEdit* textField() const { return textField_; }
    QPushButton* sendButton() const { return sendButton_; }

  protected:
    // The texts follow the language of the translations installed.
    void changeEvent(QEvent* event) override;

  private:
    void send();
    void retranslate();

    QFormLayout* form_ = nullptr;
    QComboBox* recipientsField_ = nullptr;
    QLineEdit* subjectField_ = nullptr;
    QPlainTextEdit* textField_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QStringList recipients_;
};

}  // namespace forms
