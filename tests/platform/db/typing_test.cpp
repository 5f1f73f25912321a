// The typing rules of ||, DECODE, NVL, CASE/COALESCE and comparisons, one row per case: the
// operands' Oracle types in, the type (or the ORA code) out.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "platform/db/bind/typing.h"
#include "platform/db/error.h"

namespace {

using db::OraType;
using db::sql::Typed;

// One-letter names for the types keep each rule on a line or two. The table below pairs each call
// of a typing function with the type it must return or the error it must raise, and one
// parameterised test runs the rows. Types go in as plain values, so the rules are checked without
// a database or any SQL text.
constexpr OraType N = OraType::Number, V = OraType::Varchar2, D = OraType::Date, B = OraType::Blob,
                  U = OraType::Unknown;
// Has the same type as unknown below and differs only in the null flag, so a rule can tell a
// written NULL from an operand whose type is not known.
constexpr Typed kNull{U, true};   // NULL
// Carries the text type but counts as null: as the first search of a DECODE on a date, it leaves
// the comparison a date comparison.
constexpr Typed kEmpty{V, true};  // '', which Oracle reads as NULL
constexpr Typed num{N}, text{V}, date{D}, unknown{U};

// One call and its outcome. An error of 0 means that a type is expected; otherwise the expected
// type is not looked at.
struct Rule {
    const char* name;
    // Kept as a function rather than a ready result, so that a rule which throws does so inside
    // its test and not while the table is being built.
    std::function<OraType()> apply;
    OraType expected;
    int error = 0;  // the ORA code expected instead of a type
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without
// it, the output would be the raw bytes of the struct.
void PrintTo(const Rule& rule, std::ostream* out) {
    *out << rule.name;
}

// Two contrasts are easy to lose. A number compared with text is compared as numbers, but DECODE
// follows its first search, so the same pair there is compared as text. NVL accepts a number with
// text and keeps the first type, while CASE refuses that mix with 932. branchType takes the type
// found so far and the next branch: starting from unknown, a number gives number, a NULL after it
// changes nothing, and text after it is the error.
const Rule kRules[] = {
    // ||: dates become text, numbers are written by the concatenation, BLOBs are refused.
    {"concat keeps text", [] { return db::sql::concatOperandType(V); }, V},
    {"concat writes a date as text", [] { return db::sql::concatOperandType(D); }, V},
    {"concat keeps a number for TO_CHAR's default form",
     [] { return db::sql::concatOperandType(N); }, N},
    {"concat keeps a NULL", [] { return db::sql::concatOperandType(U); }, U},
    {"concat refuses a BLOB", [] { return db::sql::concatOperandType(B); }, U, 932},

    // Comparisons.
    {"compare text with a number as numbers", [] { return db::sql::comparisonType(V, N); }, N},
    {"compare a number with text as numbers", [] { return db::sql::comparisonType(N, V); }, N},
    {"compare text with a date as dates", [] { return db::sql::comparisonType(V, D); }, D},
    {"compare with NULL in the other side's type", [] { return db::sql::comparisonType(U, D); }, D},
    {"compare a date with a number is refused", [] { return db::sql::comparisonType(D, N); }, U,
     932},
    {"compare text with a BLOB is refused", [] { return db::sql::comparisonType(V, B); }, U, 932},

    // DECODE compares in the first search's type and returns the first result's.
    {"decode number subject, text search compares as text",
     [] { return db::sql::decodeComparisonType(num, text); }, V},
    {"decode text subject, number search compares as numbers",
     [] { return db::sql::decodeComparisonType(text, num); }, N},
    {"decode NULL first search compares in the subject's type",
     [] { return db::sql::decodeComparisonType(num, kNull); }, N},
    {"decode empty-string first search compares in the subject's type",
     [] { return db::sql::decodeComparisonType(date, kEmpty); }, D},
    {"decode unknown first search compares in the subject's type",
     [] { return db::sql::decodeComparisonType(text, unknown); }, V},
    {"decode result is the first result's type", [] { return db::sql::decodeResultType(num); }, N},
    {"decode date result", [] { return db::sql::decodeResultType(date); }, D},
    {"decode NULL first result is text", [] { return db::sql::decodeResultType(kNull); }, V},
    {"decode empty-string first result is text", [] { return db::sql::decodeResultType(kEmpty); },
     V},

    // NVL takes its first argument's type.
    {"nvl of a number and text is a number", [] { return db::sql::nvlType(num, text); }, N},
    {"nvl of text and a number is text", [] { return db::sql::nvlType(text, num); }, V},
    {"nvl of NULL and a date is a date", [] { return db::sql::nvlType(kNull, date); }, D},

    // CASE and COALESCE: one type for every branch, the first known one.
    {"case first branch sets the type", [] { return db::sql::branchType(U, num); }, N},
    {"case NULL branch leaves the type", [] { return db::sql::branchType(D, kNull); }, D},
    {"case empty-string branch leaves the type", [] { return db::sql::branchType(N, kEmpty); }, N},
    {"case same type again", [] { return db::sql::branchType(V, text); }, V},
    {"case text after a number is refused", [] { return db::sql::branchType(N, text); }, U, 932},
    {"case a number after a date is refused", [] { return db::sql::branchType(D, num); }, U, 932},
};

class TypingRules : public ::testing::TestWithParam<Rule> {};

TEST_P(TypingRules, GiveOraclesType) {
    const Rule& rule = GetParam();
    // Rows that expect an error finish inside this block and never reach the comparison of types.
    if (rule.error) {
        try {
            rule.apply();
            // Reached only when the rule returned normally. It records a failure, so a rule that
            // stops refusing its operands cannot pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), rule.error) << e.what();
        }
        return;
    }
    // Compares names instead of enum values, so a failure shows readable types. The std::string on
    // one side makes this a comparison of characters, not of pointers.
    EXPECT_EQ(db::oraTypeName(rule.apply()), std::string(db::oraTypeName(rule.expected)));
}

// GoogleTest allows only letters, digits and underscores in these names, so "decode date result"
// becomes decode_date_result. The results must stay unique: two rule names that differ only in
// punctuation would clash.
std::string ruleName(const ::testing::TestParamInfo<Rule>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Makes one test per row of kRules, so a new rule needs only a new row.
INSTANTIATE_TEST_SUITE_P(Cases, TypingRules, ::testing::ValuesIn(kRules), ruleName);

}  // namespace
