// The table of Oracle functions typed by their arguments' positions alone.
#include "platform/db/bind/functions.h"

namespace db::sql {

// Scans a fixed table for the name by exact, case-sensitive comparison, so only the upper-case
// spelling matches, and gives nullptr when no row has it.
const OracleFunction* findOracleFunction(std::string_view name) {
    using T = OraType;
    // Static, so a returned pointer into the table stays valid after the call; the caller must not
    // free it. INSTR, for example, takes two to four arguments: two texts, then up to two numbers.
    static const OracleFunction kFunctions[] = {
        {"MONTHS_BETWEEN", 2, 2, {T::Date, T::Date}, T::Number},
        {"NEXT_DAY", 2, 2, {T::Date, T::Varchar2}, T::Date},
        {"INSTR", 2, 4, {T::Varchar2, T::Varchar2, T::Number, T::Number}, T::Number},
        {"CONCAT", 2, 2, {T::Varchar2, T::Varchar2}, T::Varchar2},
        {"INITCAP", 1, 1, {T::Varchar2}, T::Varchar2},
        {"TRANSLATE", 3, 3, {T::Varchar2, T::Varchar2, T::Varchar2}, T::Varchar2},
        {"POWER", 2, 2, {T::Number, T::Number}, T::Number},
        {"SQRT", 1, 1, {T::Number}, T::Number},
    };
    for (const OracleFunction& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace db::sql
