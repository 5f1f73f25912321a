// A message the library sends and its header lines (DESIGN section 2, platform/mail/).
#include "platform/mail/message.h"

#include <QRandomGenerator>

#include "platform/mail/address.h"

namespace mail {

namespace {

// Builds the header lines of a message as bytes ready for the wire. headerLines puts them
// together: the sender goes through mailbox, the subject through oneLine and then
// encodedHeaderText, and the recipients are written as they stand. plainAscii decides in both
// cases whether text stays readable or becomes encoded words.
bool plainAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    }
    // "=?" would read as the start of an encoded word.
    return !text.contains(QStringLiteral("=?"));
}

// Control characters become blanks first, since simplified() only folds white space: "A\r\nB" ends
// as "A B".
QString oneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    }
    return line.simplified();
}

QByteArray mailbox(const QString& text) {
    const QString address = addressOf(text);
    const QString name = oneLine(displayNameOf(text));
    if (name.isEmpty()) return address.toLatin1();
    // A quote inside the name becomes an apostrophe, as it would close the quoted string. Encoded
    // words stay outside quotes, where mail readers would not decode them.
    const QByteArray shown =
        plainAscii(name) ? '"' + name.toLatin1().replace('"', "'") + '"' : encodedHeaderText(name);
    return shown + " <" + address.toLatin1() + '>';
}

// The time in milliseconds and 64 random bits keep two messages of the same instant apart.
QByteArray messageId(const QString& from) {
    const QString address = addressOf(from);
    const QString domain = address.mid(address.indexOf(u'@') + 1);
    const quint64 random = QRandomGenerator::system()->generate64();
    return '<' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.' +
           QByteArray::number(random, 36) + '@' + domain.toLatin1() + '>';
}

}  // namespace

QByteArray encodedHeaderText(const QString& text) {
    if (plainAscii(text)) return text.toLatin1();
    // 75 characters an encoded word: "=?UTF-8?B?" and "?=" around at most 60 of base64, which
    // holds 45 bytes; a character's bytes are never split between words.
    constexpr qsizetype kBytesPerWord = 45;
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond 16 bits takes two QChars, which must be converted together to give
        // valid UTF-8.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + bytes.size() > kBytesPerWord) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty()) words.append(chunk);
    QByteArray out;
    for (const QByteArray& word : words) {
        // Readers drop the blank between adjacent encoded words, so the fold adds nothing to the
        // text.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

QString plainFileName(const QString& name) {
    QString plain;
    // Decomposition splits "ó" into "o" and a mark, which is then skipped: "relatório maio.pdf"
    // becomes "relatorio_maio.pdf".
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const bool safe = c.unicode() > 0x20 && c.unicode() < 0x7f &&
                          !QStringLiteral("\"\\/;:<>?*|%").contains(c);
        plain += safe ? c : u'_';
    }
    return plain;
}

QList<QByteArray> headerLines(const Message& message, const QDateTime& date) {
    QByteArray to;
    for (const QString& address : message.to) {
        if (!to.isEmpty()) to += ",\r\n ";
        to += address.toLatin1();
    }
    return {
        "From: " + mailbox(message.from),
        "To: " + to,
        "Subject: " + encodedHeaderText(oneLine(message.subject)),
        "Date: " + date.toString(Qt::RFC2822Date).toLatin1(),
        "Message-ID: " + messageId(message.from),
    };
}

}  // namespace mail
