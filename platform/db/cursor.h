// The rows of one query, as every backend hands them out. Part of platform/db (DESIGN section 3).
#pragma once

#include <vector>

#include "platform/db/column.h"
#include "platform/db/export.h"
#include "platform/db/value.h"

namespace db {

// The rows of one query, read forward. Holds a prepared statement of its session; the session
// must outlive it.
class PALLETDB_EXPORT Cursor {
  public:
    virtual ~Cursor() = default;
    virtual const std::vector<Column>& columns() const = 0;
    // Moves to the next row; false at the end.
    virtual bool next() = 0;
    // The value of column i of the current row: dates as DateTime, numbers as Integer or Real.
    virtual Value value(int i) const = 0;
};

}  // namespace db
