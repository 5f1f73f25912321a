// A small plant for the report statements: every awkward case the statements treat specially,
// with the 22 parameters bound as the report run binds them (codes as floats, texts, dates).
#pragma once

#include <memory>

#include "db_test_support.h"

namespace dbtest {

// Opens a host database on a fresh file and fills it:
//   chambers 5 and 6; addresses 1000 (search code 77, chamber 5) and 1001 (no search code, 6);
//   pallet 9 (chamber 5, address 1000) with boxes C001, C002 and a shipped, a cancelled and an
//   item-less box; pallet 10 (no chamber, no address) with C003; empty pallet 123 (chamber 6,
//   address 1001); boxes without pallet C006 (order 300) and C007 (no production order).
std::unique_ptr<db::Session> openReportFixture(const std::string& path);

// Every criterion off: the values that mean all.
db::Params allOff();

}  // namespace dbtest
