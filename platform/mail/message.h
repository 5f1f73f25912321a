// A message the library sends (DESIGN section 2, platform/mail/): sender, recipients, a subject, a
// short text and attached files, and the header lines it travels with. libcurl writes the MIME
// parts and their encodings; the headers that carry people's words are encoded here (RFC 2047),
// so accents arrive whole and no typed text can add a header line.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace mail {

struct Attachment {
    QString fileName;
    QByteArray mimeType;  // "application/pdf"
    QByteArray data;
};

struct Message {
    QString from;    // "address" or "Name <address>"
    QStringList to;  // addresses (address.h)
    QString subject;
    QString text;
    std::vector<Attachment> attachments;
};

// From, To, Subject, Date and Message-ID, each one header line (long ones folded). A subject's
// line breaks become blanks.
QList<QByteArray> headerLines(const Message& message, const QDateTime& date);

// A header word of any text: as it is when it is plain printable ASCII, else UTF-8 encoded words
// of at most 75 characters, folded onto lines of their own, never splitting a character.
QByteArray encodedHeaderText(const QString& text);

// A file name for an attachment's header: its letters without their accents, other characters
// outside printable ASCII and those a header would read as syntax replaced by '_'.
QString plainFileName(const QString& name);

}  // namespace mail
