// Semantic checks on the typed tree: the Oracle errors that need a whole query block, found
// before anything runs. (The type checks of CASE, COALESCE and NVL branches are made where the
// binder types them.) Part of platform/db (DESIGN section 3).
#pragma once

#include "platform/db/bind/bound.h"

namespace db::sql {

// Throws db::Error ORA-00979 for a column of a grouped block used outside its aggregates and
// GROUP BY expressions.
void checkStatement(const BoundStatement& statement);

}  // namespace db::sql
