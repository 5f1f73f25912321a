// A caller's statement as a lookup shows it (DESIGN section 5, lookup/).
#include "lookup/statement_texts.h"

#include <QCoreApplication>

namespace lookup {

QString columnTitle(const QString& columnName) {
    return QCoreApplication::translate("LookupColumns", columnName.toUtf8().constData());
}

QString cellText(const QString& text) {
    if (text.isEmpty()) return text;
    return QCoreApplication::translate("LookupValues", text.toUtf8().constData());
}

}  // namespace lookup
