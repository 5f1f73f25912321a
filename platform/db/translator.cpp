// The translation of one statement: the typed tree from the binder, the semantic checks on it,
// the rewrites every backend's planner gains from, then the emitter of the session's backend, which
// may rewrite the tree further for its own planner (postgres::emit).
#include "platform/db/translation.h"

#include "platform/db/bind/binder.h"
#include "platform/db/bind/checks.h"
#include "platform/db/rewrite/in_subquery.h"

namespace db::sql {

Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages,
                      const std::map<std::string, OraType>& paramTypes, const Emitter& emit) {
    BoundStatement bound = bindStatement(sql, statement, catalog, packages, paramTypes);
    checkStatement(bound);
    rewriteInSubqueries(bound);
    return emit(bound);
}

}  // namespace db::sql
