// The table of Oracle functions: for each operation a function call becomes in the typed tree, its
// name, the Oracle function it serves, how the binder types it, its arguments and result, whether
// it is deterministic, and how each backend writes it. The binder types calls by it, both
// emitters write calls from it, and the SQLite backend registers its own functions from it; a
// new function is a row here and its implementation on each backend. Part of platform/db (DESIGN
// section 3).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/db/value.h"

namespace db::sql {

// How a backend writes a call. `sql` is the call's text, where %1 ... %9 stand for the arguments
// and these for all of them: %* joined by ", "; %+ the same, with a NULL after a lone argument
// (for a function that takes two at least); %s* the same, each as the backend sorts it (text in
// byte order); %? a condition, true when any argument is NULL; and for an aggregate %d
// "DISTINCT " when the call has it and %o its OVER clause when it is analytic, else nothing. An
// empty `sql` is `function(%*)`. `function` is the backend's own function the call is written with
// (registered on the SQLite connection, or of schema "ora" on the server): empty where `sql` uses
// only the backend's built-in functions and operators.
struct BackendForm {
    std::string_view function;
    std::string_view sql;
};

// How the binder types a call.
enum class Typing {
    ByPosition,  // a call of `name`: each argument converted to the type of its position
    ByRule,      // made by the binder's own rule for `oracleName` (bind_function.cpp)
    Aggregate,   // an aggregate of `oracleName` (an Op::Aggregate node): DISTINCT or all of its
                 // argument's values, of a group or of an analytic window
};

// The most arguments of a function of any number of them.
inline constexpr std::size_t kAnyNumber = 255;

struct OracleFunction {
    std::string_view name;        // upper case: the Op::Function (or Op::Aggregate) node's text
    std::string_view oracleName;  // the function a statement calls (TO_CHAR for TO_CHAR_DATE)
    Typing typing;
    std::size_t minArgs, maxArgs;
    OraType params[4];  // by position; Unknown: as it comes (for a function of any number)
    OraType result;     // Unknown: the binder's rule gives it
    // An omitted last argument stands for this value of its position's type: text, a number
    // literal, or NULL when empty. Null: the argument is left out.
    const char* omitted;
    bool deterministic;  // the same result for the same arguments in one statement
    BackendForm sqlite, postgres;
};

// Every row.
std::span<const OracleFunction> oracleFunctions();

// The row of that node name, or nullptr.
const OracleFunction* findOracleFunction(std::string_view name);

// The aggregate a statement calls by that name with that many arguments (COUNT(*) has none), or
// nullptr.
const OracleFunction* findAggregate(std::string_view oracleName, std::size_t args);

}  // namespace db::sql
