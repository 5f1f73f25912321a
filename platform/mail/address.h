// Mail addresses as the library accepts them (DESIGN section 2, platform/mail/): a plain
// local@domain of printable ASCII with nothing that could end a header or an SMTP command, so a
// typed address can never add a header, a recipient or a command of its own.
#pragma once

#include <QString>
#include <QStringList>

namespace mail {

// local@domain, printable ASCII, none of the blanks, brackets, quotes, commas or semicolons.
bool isAddress(const QString& text);

// The addresses of a list typed by a person: separated by commas, semicolons or blanks, blanks
// around them dropped, each once. Throws std::invalid_argument naming the first that is not an
// address; an empty list is refused too.
QStringList addressList(const QString& typed);

// The address of "Name <address>" or of a bare address; empty when there is none.
QString addressOf(const QString& mailbox);
// The display name of "Name <address>"; empty for a bare address.
QString displayNameOf(const QString& mailbox);

}  // namespace mail
