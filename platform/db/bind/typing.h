// Oracle's typing rules for the expressions whose type follows from their operands' types: ||,
// DECODE, NVL, COALESCE and CASE, and the type both sides of a comparison are brought to. Pure
// functions over Oracle types, with no tree and no backend; the binder applies them. Part of
// platform/db (DESIGN section 3).
#pragma once

#include "platform/db/value.h"

namespace db::sql {

// An operand as the typing rules see it: its type, and whether it is the NULL literal (or '',
// which Oracle reads as NULL), whose type follows the others'.
struct Typed {
    OraType type = OraType::Unknown;
    bool null = false;
};

// The type a || operand is brought to: a DATE becomes text in the session's format, a NUMBER is
// written as TO_CHAR writes it, text and NULL stay. ORA-00932 for a BLOB. The result of || is
// always a VARCHAR2.
OraType concatOperandType(OraType operand);

// The type both sides of a comparison are brought to: the other's when one is unknown, NUMBER
// for a number against text, DATE for a date against text. ORA-00932 for a DATE against a
// NUMBER and for text against a BLOB (a BLOB is refused by the conversion to NUMBER or DATE).
OraType comparisonType(OraType a, OraType b);

// DECODE(subject, search1, result1, ...): the subject and every search compare in the type of
// the first search (the subject's, when that search is NULL or of unknown type).
OraType decodeComparisonType(Typed subject, Typed firstSearch);
// ... and its result has the type of the first result (VARCHAR2 when that is NULL or unknown).
OraType decodeResultType(Typed firstResult);

// NVL(a, b): the type of a, or b's when a's is unknown.
OraType nvlType(Typed a, Typed b);

// CASE and COALESCE: every branch of one type; the first known type wins. `common` is the type of
// the branches so far (unknown before the first); ORA-00932 for a branch of another type.
OraType branchType(OraType common, Typed branch);

}  // namespace db::sql
