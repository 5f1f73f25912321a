// The titles of a lookup's columns as the user reads them (DESIGN section 5, lookup/). A caller's
// statement names its columns in Portuguese ("Código", "Descrição"), and the search runs on
// those names; the grid's titles and the search-column list show each name in the user's
// language where the catalogues have it (context LookupColumns, where the callers mark the names
// of their statements), and the name itself otherwise, as a name from the data.
#pragma once

#include <QString>

namespace lookup {

QString columnTitle(const QString& columnName);

}  // namespace lookup
