// A caller's statement as a lookup shows it, in the user's language (DESIGN section 5, lookup/).
// The statement names its columns in Portuguese ("Código", "Descrição"), and the search runs on
// those names; the grid's titles and the search-column list show each name in the user's
// language where the catalogues have it (context LookupColumns), and the name itself otherwise,
// as a name from the data. A text the statement writes itself where the data has none
// (nvl(c.descricao, 'Nenhuma')) shows so too (context LookupValues); what the lookup returns is
// the statement's own value. The callers mark their statements' names and texts with
// QT_TRANSLATE_NOOP beside the statements.
#pragma once

#include <QString>

namespace lookup {

QString columnTitle(const QString& columnName);
QString cellText(const QString& text);

}  // namespace lookup
