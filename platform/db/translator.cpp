// The translation of one statement: the typed tree from the binder, the semantic checks on it,
// the rewrites that give the planner what it runs once, then the emitter of the session's backend.
// The server gets two more, for its planner: criteria that a run's parameter values turn off fold
// away (the server plans each run with its values in place), and grouped rows are sorted before
// the wide columns are added to them. SQLite plans a statement once for every value, and keeps
// the plans its statements are written for.
#include "platform/db/translation.h"

#include "platform/db/bind/binder.h"
#include "platform/db/bind/checks.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/rewrite/in_subquery.h"
#include "platform/db/rewrite/optional_criteria.h"
#include "platform/db/rewrite/sorted_groups.h"
#include "platform/db/sqlite/emitter.h"

namespace db::sql {

Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages,
                      const std::map<std::string, OraType>& paramTypes, Backend backend) {
    BoundStatement bound = bindStatement(sql, statement, catalog, packages, paramTypes);
    checkStatement(bound);
    rewriteInSubqueries(bound);
    if (backend == Backend::Sqlite) return emitSqlite(bound);
    rewriteOptionalCriteria(bound);
    sortGroupsInView(bound);
    return emitPostgres(bound);
}

}  // namespace db::sql
