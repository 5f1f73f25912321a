// The typing rules of ||, DECODE, NVL, COALESCE, CASE and comparisons (see typing.h).
#include "platform/db/bind/typing.h"

#include <string>

#include "platform/db/error.h"

namespace db::sql {

namespace {

Error inconsistent(const char* expected, OraType got) {
    return Error(932, std::string("inconsistent datatypes: expected ") + expected + " got " +
                          oraTypeName(got));
}

}  // namespace

OraType concatOperandType(OraType operand) {
    if (operand == OraType::Blob) throw inconsistent("CHAR", operand);
    return operand == OraType::Date ? OraType::Varchar2 : operand;
}

OraType comparisonType(OraType a, OraType b) {
    // Equal types leave here first, so two BLOBs, two DATEs or two unknowns pass without an error,
    // and a result of Unknown means both sides were unknown.
    if (a == b) return a;
    if (a == OraType::Unknown) return b;
    if (b == OraType::Unknown) return a;
    if (a == OraType::Number || b == OraType::Number) {
        if (a == OraType::Date || b == OraType::Date) throw inconsistent("NUMBER", OraType::Date);
        return OraType::Number;
    }
    if (a == OraType::Date || b == OraType::Date) return OraType::Date;
    // Only unequal known types reach this line, neither of them NUMBER or DATE, such as VARCHAR2
    // against BLOB. The message names a as expected and b as got, so swapping the operands changes
    // its text.
    throw inconsistent(oraTypeName(a), b);
}

OraType decodeComparisonType(Typed subject, Typed firstSearch) {
    if (firstSearch.null || firstSearch.type == OraType::Unknown) return subject.type;
    return firstSearch.type;
}

OraType decodeResultType(Typed firstResult) {
    if (firstResult.null || firstResult.type == OraType::Unknown) return OraType::Varchar2;
    return firstResult.type;
}

OraType nvlType(Typed a, Typed b) {
    return a.type == OraType::Unknown ? b.type : a.type;
}

// Works as a fold: the caller passes each result back in as common. Branches NULL, NUMBER, NULL
// give Unknown, NUMBER, NUMBER; a VARCHAR2 branch after them throws.
OraType branchType(OraType common, Typed branch) {
    if (branch.type == OraType::Unknown || branch.null) return common;
    if (common == OraType::Unknown) return branch.type;
    if (branch.type != common) throw inconsistent(oraTypeName(common), branch.type);
    return common;
}

}  // namespace db::sql
