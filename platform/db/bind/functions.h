// The Oracle functions whose typing is one row of a table: their names, how many arguments each
// takes, the type each argument is converted to and the type of the result. The binder reads it;
// every backend's emitter writes the call its own way. Part of platform/db (DESIGN section 3).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/db/value.h"

namespace db::sql {

struct OracleFunction {
    const char* name;  // upper case, also the name of the Op::Function node
    std::size_t minArgs, maxArgs;
    OraType params[4];  // by position
    OraType result;
};

// The function of that upper-case Oracle name, or nullptr.
const OracleFunction* findOracleFunction(std::string_view name);

}  // namespace db::sql
