// Mail addresses as the library accepts them (DESIGN section 2, platform/mail/).
#include "platform/mail/address.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <stdexcept>

namespace mail {

// Decides what counts as a mail address and takes addresses out of text. addressList splits a
// typed list and passes each item through isAddress, throwing at the first that fails. addressOf
// and displayNameOf cut the two halves of one mailbox string and check neither, so a caller that
// needs a valid address runs isAddress on the result.
bool isAddress(const QString& text) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^[!#-'*+\-/-9=?A-Z^-~.]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*$)"));
    return text.size() <= 254 && plain.match(text).hasMatch() && !text.startsWith(u'.') &&
           !text.contains(QStringLiteral(".."));
}

QStringList addressList(const QString& typed) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList addresses;
    for (const QString& item : typed.split(separators, Qt::SkipEmptyParts)) {
        if (!isAddress(item)) {
            throw std::invalid_argument(
                QCoreApplication::translate("mail::Address",
                                            "\"%1\" não é um endereço de e-mail válido.")
                    .arg(item)
                    .toStdString());
        }
        if (!addresses.contains(item, Qt::CaseInsensitive)) addresses.append(item);
    }
    if (addresses.isEmpty())
        throw std::invalid_argument(
            QCoreApplication::translate("mail::Address", "Informe ao menos um destinatário.")
                .toStdString());
    return addresses;
}

QString addressOf(const QString& mailbox) {
    // The last '<' counts, so one inside the display name does not start the address.
    const qsizetype open = mailbox.lastIndexOf(u'<');
    if (open < 0) return mailbox.trimmed();
    const qsizetype close = mailbox.indexOf(u'>', open);
    // An unclosed '<' gives an empty address rather than the raw text, and isAddress refuses it.
    if (close < 0) return {};
    return mailbox.mid(open + 1, close - open - 1).trimmed();
}

QString displayNameOf(const QString& mailbox) {
    const qsizetype open = mailbox.lastIndexOf(u'<');
    if (open < 0) return {};
    QString name = mailbox.left(open).trimmed();
    // A lone quote both starts and ends the name, hence the length test.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

}  // namespace mail
