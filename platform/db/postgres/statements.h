// Running translated statements on a PostgreSQL connection: parameters bound by name in the
// order of the statement's slots (SYSDATE's slot with the session's clock), rows read as
// db::Value through the session's Cursor interface. Part of platform/db/postgres (DESIGN
// section 3).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/params.h"
#include "platform/db/session_state.h"
#include "platform/db/translation.h"

namespace db::postgres {

class Connection;
class HeldTables;

// The values of the statement's slots, those of held tables' columns from `held`. Throws
// ORA-01008 for a parameter without value and ORA-01426 for a number beyond NUMBER's range.
std::vector<Value> slotValues(const sql::Compiled& compiled, const Params& params,
                              const SessionState& session, const HeldTables* held = nullptr);

// A query's rows.
std::unique_ptr<Cursor> runQuery(Connection& connection, const sql::Compiled& compiled,
                                 const Params& params, const SessionState& session,
                                 const HeldTables* held = nullptr);

// A DML statement; the rows it changed.
std::int64_t runDml(Connection& connection, const sql::Compiled& compiled, const Params& params,
                    const SessionState& session);

// The first row of a query (the arguments of a call), each value read as its column's type.
std::vector<Value> firstRow(Connection& connection, const sql::Compiled& compiled,
                            const Params& params, const SessionState& session,
                            const HeldTables* held = nullptr);

}  // namespace db::postgres
