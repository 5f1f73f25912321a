// The sort by a clicked column title of the consultation windows (DESIGN section 2, forms/).
#include "forms/title_sort.h"

#include "lookup/lookup_statement.h"

namespace forms {

QStringList sortedByTitle(QStringList lines, const QString& fieldName) {
    qsizetype anchor = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(lookup::kOrderByAnchor)) anchor = i;
    if (anchor != 0)
        lines.resize(anchor);
    else
        lines << lookup::kWhereAnchor;
    lines << lookup::kOrderByAnchor
          << QStringLiteral("ORDER BY ") + lookup::quotedIdentifier(fieldName);
    return lines;
}

}  // namespace forms
