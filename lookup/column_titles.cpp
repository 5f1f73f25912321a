// The titles of a lookup's columns (DESIGN section 5, lookup/).
#include "lookup/column_titles.h"

#include <QCoreApplication>

namespace lookup {

QString columnTitle(const QString& columnName) {
    return QCoreApplication::translate("LookupColumns", columnName.toUtf8().constData());
}

}  // namespace lookup
