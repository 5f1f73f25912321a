// The demo database on a PostgreSQL server: the same plant as the SQLite file of the same seed,
// loaded with COPY. Part of hostdb/postgres (DESIGN section 3).
#pragma once

#include "hostdb/demo_data.h"
#include "platform/db/export.h"

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// Creates the host database (createHostDatabase) with the demo rows of `options` in it;
// options.overwrite replaces a host schema the database already holds.
PALLETDB_EXPORT void loadDemoDatabase(db::postgres::Connection& connection,
                                      const DemoOptions& options);

}  // namespace hostdb::postgres
