// The translation of one statement: the typed tree from the binder, the semantic checks on it,
// the rewrites that give the planner what it runs once, then the emitter of the session's backend.
#include "platform/db/translation.h"

#include "platform/db/bind/binder.h"
#include "platform/db/bind/checks.h"
#include "platform/db/postgres/emitter.h"
#include "platform/db/rewrite/in_subquery.h"
#include "platform/db/sqlite/emitter.h"

namespace db::sql {

Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages,
                      const std::map<std::string, OraType>& paramTypes, Backend backend) {
    BoundStatement bound = bindStatement(sql, statement, catalog, packages, paramTypes);
    checkStatement(bound);
    rewriteInSubqueries(bound);
    return backend == Backend::Postgres ? emitPostgres(bound) : emitSqlite(bound);
}

}  // namespace db::sql
