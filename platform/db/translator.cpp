// The translation of one statement for the SQLite backend: the typed tree from the binder, the
// semantic checks on it, then the SQLite emitter.
#include "platform/db/translation.h"

#include "platform/db/bind/binder.h"
#include "platform/db/bind/checks.h"
#include "platform/db/sqlite/emitter.h"

namespace db::sql {

Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages,
                      const std::map<std::string, OraType>& paramTypes) {
    const BoundStatement bound = bindStatement(sql, statement, catalog, packages, paramTypes);
    checkStatement(bound);
    return emitSqlite(bound);
}

}  // namespace db::sql
