#include "platform/db/rewrite/optional_criteria.h"

#include <utility>

#include "platform/db/rewrite/walk.h"

namespace db::sql {

namespace {

// The expression gives the same value each time a row computes it: no package routine, no
// ROWNUM, no subquery or analytic function.
bool deterministic(const Node& n) {
    if (n.op == Op::PackageCall || n.op == Op::RowNum || n.query || n.over) return false;
    for (const auto& a : n.args)
        if (!deterministic(*a)) return false;
    return true;
}

// The expression has a value on every row: a literal, or NVL / COALESCE with one.
bool neverNull(const Node& n) {
    switch (n.op) {
        case Op::Number:
        case Op::Text:
        case Op::Date:
            return true;
        case Op::Convert:
            return neverNull(*n.args[0]);
        case Op::Function:
            if (n.text != "COALESCE") return false;
            for (const auto& a : n.args)
                if (neverNull(*a)) return true;
            return false;
        default:
            return false;
    }
}

// DECODE(s, k, x, d) as the binder gives it: CASE WHEN <match of s and k> THEN x ELSE d END,
// the match being true or false (DECODE's equal-or-both-null, or IS NULL for a null k).
bool decodeOfOneSearch(const Node& n) {
    return n.op == Op::Case && n.hasElse && n.args.size() == 3 &&
           (n.args[0]->op == Op::Matches || n.args[0]->op == Op::IsNull);
}

bool optionalCriterion(const Node& x, const Node& decode) {
    return decodeOfOneSearch(decode) && sameShape(x, *decode.args[1]) && neverNull(x) &&
           deterministic(x);
}

NodePtr rewriteCriterion(NodePtr compare) {
    if (compare->op != Op::Compare || compare->text != "=") return compare;
    int decodeSide;
    if (optionalCriterion(*compare->args[0], *compare->args[1]))
        decodeSide = 1;
    else if (optionalCriterion(*compare->args[1], *compare->args[0]))
        decodeSide = 0;
    else
        return compare;
    NodePtr decode = std::move(compare->args[decodeSide]);
    NodePtr match = std::move(decode->args[0]);
    compare->args[decodeSide] = std::move(decode->args[2]);
    auto either = std::make_unique<Node>();
    either->op = Op::Or;
    either->type = OraType::Number;
    either->args.push_back(std::move(match));
    either->args.push_back(std::move(compare));
    return either;
}

}  // namespace

void rewriteOptionalCriteria(BoundStatement& statement) {
    forEachExpression(statement, [](NodePtr& n) { n = rewriteCriterion(std::move(n)); });
}

}  // namespace db::sql
