// The sort of TF_PesquisaGlobal's grid by a clicked title (DESIGN section 2, lookup/): the
// caller's statement, with no anchors of its own, is cut at its first "where" and first
// "order by" and put together again as one line ordered by the clicked column, ascending on the
// first click and descending on the next. The column name reaches the statement only inside a
// quoted identifier; the statement's parameters are untouched, so a search keeps its word.
#pragma once

#include <QString>

namespace lookup {

// The one-line statement ordered by `column` (a field name of the statement's rows), from the
// statement's text as its lines joined, each followed by a line break.
QString ordenaPorColuna(const QString& text, const QString& column);

}  // namespace lookup
