// The binder: a parsed Oracle statement, with its parameters' types, to the typed tree. Names are
// resolved against the catalog and the package registry, every expression gets its Oracle type,
// implicit conversions become nodes, and the (+) predicates of each query block are planned as
// joins. Part of platform/db (DESIGN section 3).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/db/bind/bound.h"
#include "platform/db/bind/catalog.h"
#include "platform/db/packages.h"
#include "platform/db/syntax/ast.h"

namespace db::sql {

// `sql` is the statement's text, for the positions in error messages. Throws db::Error.
BoundStatement bindStatement(std::string_view sql, const Statement& statement, Catalog& catalog,
                             const PackageRegistry& packages,
                             const std::map<std::string, OraType>& paramTypes);

}  // namespace db::sql
