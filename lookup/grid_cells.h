// How the lookups' grid models show their titles and cells (DESIGN section 2, lookup/): titles in
// bold, numbers aligned right, anything else left.
#pragma once

#include <QFont>
#include <QVariant>

namespace lookup {

inline QFont boldTitleFont() {
    QFont bold;
    bold.setBold(true);
    return bold;
}

inline QVariant cellAlignment(const QVariant& value) {
    const bool number = value.typeId() == QMetaType::Double;
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
}

}  // namespace lookup
