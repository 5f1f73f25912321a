// The rows of a report statement as the tests compare them across servers: every column of every
// row as text, in the order the statement's ORDER BY fixes (rows tied on every ORDER BY key may
// come in either order, as on Oracle: they are sorted among themselves, so compared as sets).
// Shared by the tests of the report on both backends and on a standby.
#pragma once

#include <string>
#include <vector>

#include "platform/db/session.h"
#include "tests/platform/db/report_criterios.h"

namespace hostdb::postgres::test {

// The output columns each statement orders by.
extern const std::vector<std::string> kDetailedOrder;
extern const std::vector<std::string> kSummaryOrder;

// The rows of `statement` (the detailed or summary report) for criteria `c`.
std::vector<std::string> rowsOf(db::Session& s, const char* statement,
                                const dbtest::RandomCriterios& c,
                                const std::vector<std::string>& order);

}  // namespace hostdb::postgres::test
