// The data pipeline pp_Relatorio over the run query (DESIGN sections 2 and 6).
#include "reports/pallet_production/query_rows.h"

#include "session/query.h"

namespace pallet_production {

// Walks an already open query for the report engine: restart goes to the first row, then each next
// makes a row current for value to read by column position.
QStringList QueryRows::columns() const {
    QStringList names;
    for (int i = 0; i < query_.fieldCount(); ++i) names << query_.fieldName(i);
    return names;
}

void QueryRows::restart() {
    if (!query_.active()) {
        onFirst_ = false;
        return;
    }
    query_.first();
    onFirst_ = true;
}

bool QueryRows::next() {
    if (!query_.active()) return false;
    // The first call after restart hands out the row the query already stands on; moving here
    // would skip it. An empty result ends at once through eof.
    if (onFirst_) {
        onFirst_ = false;
        return !query_.eof();
    }
    query_.next();
    return !query_.eof();
}

QVariant QueryRows::value(int column) const {
    return query_.field(column).asVariant();
}

}  // namespace pallet_production
