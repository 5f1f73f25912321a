// The sort by a clicked column title of the consultation windows (DESIGN section 2, forms/): the
// statement of a grid's query, held as lines with the family's anchor comments, rewritten to sort
// by one field. Pure, so that its cases are a table.
#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// The statement sorted ascending by fieldName alone: the lines from the last one holding the
// ORDER BY anchor to the end give way to the anchor and "ORDER BY "fieldName""; a statement
// without the anchor there (none, or only on its first line) keeps its lines and gains the WHERE
// anchor before them. The field name reaches the statement only as a quoted identifier.
QStringList sortedByTitle(QStringList lines, const QString& fieldName);

}  // namespace forms
