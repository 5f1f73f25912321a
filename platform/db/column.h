// A result column of a query: its name and Oracle type. Part of platform/db (DESIGN section 3).
#pragma once

#include <string>

#include "platform/db/value.h"

namespace db {

struct Column {
    std::string name;  // as Oracle reports it: unquoted names upper-cased, quoted ones as written
    OraType type = OraType::Unknown;
};

}  // namespace db
