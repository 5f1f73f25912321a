// The binder's calls: Oracle's scalar functions, DECODE, NVL and NVL2, the aggregates and their
// analytic forms, and package functions.
//
// Function names of Op::Function nodes (each backend's emitter knows them all):
//   TO_CHAR_DATE(d, f) TO_CHAR_NUMBER(n, f) TO_DATE(t, f)
//   TRUNC_DATE(d, f) ROUND_DATE(d, f) TRUNC_NUMBER(n, p) ROUND_NUMBER(n, p)
//   UPPER LOWER SUBSTR(t, s[, n]) LENGTH REPLACE(t, a, b) LPAD RPAD(t, n, c)
//   TRIM LTRIM RTRIM(t[, set]) ABS SIGN FLOOR CEIL MOD(a, b) ADD_MONTHS(d, n) LAST_DAY(d)
//   GREATEST LEAST COALESCE(x...) EXTRACT_YEAR EXTRACT_MONTH EXTRACT_DAY EXTRACT_HOUR
//   EXTRACT_MINUTE EXTRACT_SECOND(d), and those of the table of Oracle functions (bind/functions.h:
//   INSTR, MONTHS_BETWEEN, CONCAT, INITCAP, TRANSLATE, POWER, SQRT), by their Oracle names.
#include "platform/db/bind/binder_internal.h"
#include "platform/db/bind/functions.h"
#include "platform/db/params.h"
#include "platform/db/sql_quote.h"

namespace db::sql::binding {

namespace {

bool isAggregateName(const std::string& n) {
    return n == "COUNT" || n == "SUM" || n == "MIN" || n == "MAX" || n == "AVG";
}

}  // namespace

// DECODE(expr, search, result, ..., default): two nulls match, the subject and the searches
// compare in the type of the first search, the result has the type of the first result
// (VARCHAR2 when it is null).
NodePtr Binder::decode(const Expr& e, Scope& scope) {
    if (e.args.size() < 3) throw Error(938, "not enough arguments for function");
    NodePtr subject = expr(*e.args[0], scope);
    const bool hasDefault = e.args.size() % 2 == 0;
    const std::size_t pairsEnd = e.args.size() - (hasDefault ? 1 : 0);
    OraType compareType = OraType::Unknown, resultType = OraType::Unknown;
    auto n = make(Op::Case, OraType::Unknown);
    for (std::size_t i = 1; i + 1 < pairsEnd; i += 2) {
        NodePtr search = expr(*e.args[i], scope);
        if (i == 1) compareType = decodeComparisonType(typed(*subject), typed(*search));
        NodePtr when;
        if (search->op == Op::Null) {
            when = make(Op::IsNull, OraType::Number, {},
                        list(operandCopy(*e.args[0], *subject, scope)));
        } else {
            when = make(Op::Matches, OraType::Number, {},
                        list(convert(operandCopy(*e.args[0], *subject, scope), compareType),
                             convert(std::move(search), compareType)));
        }
        NodePtr result = expr(*e.args[i + 1], scope);
        if (i == 1) resultType = decodeResultType(typed(*result));
        n->args.push_back(std::move(when));
        n->args.push_back(convert(std::move(result), resultType));
    }
    if (hasDefault) {
        n->hasElse = true;
        n->args.push_back(convert(expr(*e.args.back(), scope), resultType));
    }
    n->type = resultType;
    return n;
}

void Binder::arity(const Expr& e, std::size_t lo, std::size_t hi) {
    if (e.args.size() < lo) throw Error(938, "not enough arguments for function" + at(e.offset));
    if (e.args.size() > hi) throw Error(939, "too many arguments for function" + at(e.offset));
}

std::vector<NodePtr> Binder::arguments(const Expr& e, Scope& scope) {
    std::vector<NodePtr> out;
    for (const auto& a : e.args) out.push_back(expr(*a, scope));
    return out;
}

NodePtr Binder::call(const Expr& e, Scope& scope) {
    if (e.name.parts.size() > 1) {
        const Routine* r = packages_.find(e.name.dotted());
        if (!r || r->procedure)
            throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
        return packageCall(*r, e.args, scope);
    }
    const std::string& n = e.name.parts[0];
    if (e.over) return analytic(e, scope);
    if (isAggregateName(n)) return aggregate(e, scope);
    if (n == "DECODE") return decode(e, scope);
    if (e.distinct) throw Error(936, "missing expression" + at(e.offset));
    if (n == "NVL") {
        arity(e, 2, 2);
        auto a = arguments(e, scope);
        const OraType t = nvlType(typed(*a[0]), typed(*a[1]));
        return make(Op::Function, t, "COALESCE",
                    list(convert(std::move(a[0]), t), convert(std::move(a[1]), t)));
    }
    if (n == "NVL2") {
        arity(e, 3, 3);
        auto a = arguments(e, scope);
        const OraType t = nvlType(typed(*a[1]), typed(*a[2]));
        auto c = make(Op::Case, t);
        auto test = make(Op::IsNull, OraType::Number, {}, list(std::move(a[0])));
        test->negated = true;
        c->args = list(std::move(test), convert(std::move(a[1]), t), convert(std::move(a[2]), t));
        c->hasElse = true;
        return c;
    }
    if (n == "COALESCE" || n == "GREATEST" || n == "LEAST") {
        arity(e, 1, 255);
        auto a = arguments(e, scope);
        OraType t = OraType::Unknown;
        if (n == "COALESCE") {
            for (const auto& x : a) checkBranch(t, *x);
        } else {
            for (const auto& x : a)
                if (t == OraType::Unknown) t = x->type;
        }
        auto f = make(Op::Function, t, n);
        for (auto& x : a) f->args.push_back(convert(std::move(x), t));
        return f;
    }
    return scalarFunction(e, scope);
}

NodePtr Binder::packageCall(const Routine& r, const std::vector<ExprPtr>& args, Scope& scope) {
    checkArgumentCount(r, static_cast<int>(args.size()));
    routinesUsed_.insert(foldName(r.name));
    auto n = make(Op::PackageCall, r.result, r.name);
    for (const auto& a : args) n->args.push_back(expr(*a, scope));
    return n;
}

NodePtr Binder::scalarFunction(const Expr& e, Scope& scope) {
    const std::string& n = e.name.parts[0];
    if (n == "EXTRACT") return extract(e, scope);
    auto a = arguments(e, scope);
    auto fn = [&](const char* name, OraType t, std::vector<NodePtr> args) {
        return make(Op::Function, t, name, std::move(args));
    };
    auto text = [&](std::size_t i) { return toText(std::move(a[i])); };
    auto num = [&](std::size_t i) { return toNumber(std::move(a[i])); };
    auto textOr = [&](std::size_t i, const char* fallback) {
        return i < a.size() ? toText(std::move(a[i])) : make(Op::Text, OraType::Varchar2, fallback);
    };
    if (n == "TO_CHAR") {
        arity(e, 1, 2);
        NodePtr& x = a[0];
        if (x->type == OraType::Varchar2) return std::move(x);
        if (a.size() == 1) return toText(std::move(x));
        // Anything but a DATE is formatted as a number (text converted to one, as Oracle
        // converts a VARCHAR2 given a format), never as a date by the shape of its text.
        if (x->type == OraType::Date)
            return fn("TO_CHAR_DATE", OraType::Varchar2, list(std::move(x), text(1)));
        return fn("TO_CHAR_NUMBER", OraType::Varchar2, list(num(0), text(1)));
    }
    if (n == "TO_DATE") {
        arity(e, 1, 2);
        if (a[0]->type == OraType::Date && a.size() == 1) return std::move(a[0]);
        if (a[0]->type == OraType::Number) throw inconsistent("CHAR", OraType::Number);
        if (a.size() == 1) return convert(text(0), OraType::Date);
        return fn("TO_DATE", OraType::Date, list(text(0), text(1)));
    }
    if (n == "TO_NUMBER") {
        arity(e, 1, 2);
        if (a.size() == 1) return num(0);
        return fn("TO_NUMBER_MODEL", OraType::Number, list(text(0), text(1)));
    }
    if (n == "TRUNC" || n == "ROUND") {
        arity(e, 1, 2);
        const bool isTrunc = n == "TRUNC";
        // The DATE form for a DATE, or for a value of unknown type given a text format; the
        // NUMBER form otherwise, whose result keeps an unknown type for an unknown value (a
        // NULL), so that TRUNC(NULL) may stand where a DATE is wanted.
        const bool unknown = a[0]->type == OraType::Unknown;
        if (a[0]->type == OraType::Date ||
            (unknown && a.size() > 1 && a[1]->type == OraType::Varchar2))
            return fn(isTrunc ? "TRUNC_DATE" : "ROUND_DATE", OraType::Date,
                      list(convert(std::move(a[0]), OraType::Date), textOr(1, "DD")));
        return fn(isTrunc ? "TRUNC_NUMBER" : "ROUND_NUMBER",
                  unknown ? OraType::Unknown : OraType::Number,
                  list(num(0), a.size() > 1 ? num(1) : make(Op::Number, OraType::Number, "0")));
    }
    if (n == "UPPER" || n == "LOWER") {
        arity(e, 1, 1);
        return fn(n == "UPPER" ? "UPPER" : "LOWER", OraType::Varchar2, list(text(0)));
    }
    if (n == "SUBSTR") {
        arity(e, 2, 3);
        if (a.size() == 2) return fn("SUBSTR", OraType::Varchar2, list(text(0), num(1)));
        return fn("SUBSTR", OraType::Varchar2, list(text(0), num(1), num(2)));
    }
    if (n == "LENGTH") {
        arity(e, 1, 1);
        return fn("LENGTH", OraType::Number, list(text(0)));
    }
    if (n == "REPLACE") {
        arity(e, 2, 3);
        return fn(
            "REPLACE", OraType::Varchar2,
            list(text(0), text(1), a.size() > 2 ? text(2) : make(Op::Null, OraType::Varchar2)));
    }
    if (n == "LPAD" || n == "RPAD") {
        arity(e, 2, 3);
        return fn(n == "LPAD" ? "LPAD" : "RPAD", OraType::Varchar2,
                  list(text(0), num(1), textOr(2, " ")));
    }
    if (n == "TRIM" && !e.text.empty()) return trimFrom(e, a);
    if (n == "TRIM" || n == "LTRIM" || n == "RTRIM") {
        arity(e, 1, n == "TRIM" ? 1 : 2);
        auto f = fn(n == "TRIM"    ? "TRIM"
                    : n == "LTRIM" ? "LTRIM"
                                   : "RTRIM",
                    OraType::Varchar2, list(text(0)));
        if (a.size() > 1) f->args.push_back(text(1));
        return f;
    }
    if (n == "ABS" || n == "SIGN" || n == "FLOOR" || n == "CEIL") {
        arity(e, 1, 1);
        return fn(n == "ABS"     ? "ABS"
                  : n == "SIGN"  ? "SIGN"
                  : n == "FLOOR" ? "FLOOR"
                                 : "CEIL",
                  OraType::Number, list(num(0)));
    }
    if (n == "MOD") {
        arity(e, 2, 2);
        return fn("MOD", OraType::Number, list(num(0), num(1)));
    }
    if (n == "ADD_MONTHS") {
        arity(e, 2, 2);
        return fn("ADD_MONTHS", OraType::Date,
                  list(convert(std::move(a[0]), OraType::Date), num(1)));
    }
    if (n == "LAST_DAY") {
        arity(e, 1, 1);
        return fn("LAST_DAY", OraType::Date, list(convert(std::move(a[0]), OraType::Date)));
    }
    if (const OracleFunction* f = findOracleFunction(n)) {
        arity(e, f->minArgs, f->maxArgs);
        std::vector<NodePtr> converted;
        for (std::size_t i = 0; i < a.size(); ++i)
            converted.push_back(convert(std::move(a[i]), f->params[i]));
        return fn(f->name, f->result, std::move(converted));
    }
    throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
}

// TRIM(LEADING|TRAILING|BOTH [c] FROM s): the one character c (a blank when omitted) off one
// side or both.
NodePtr Binder::trimFrom(const Expr& e, std::vector<NodePtr>& a) {
    const char* name = e.text == "LEADING" ? "LTRIM" : e.text == "TRAILING" ? "RTRIM" : "TRIM";
    NodePtr set = a.size() > 1 ? toText(std::move(a[1])) : make(Op::Text, OraType::Varchar2, " ");
    if (set->op == Op::Text && utf8Length(set->text) != 1)
        throw Error(30001, "trim set should have only one character" + at(e.offset));
    return make(Op::Function, OraType::Varchar2, name,
                list(toText(std::move(a[0])), std::move(set)));
}

std::size_t Binder::utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// EXTRACT(YEAR|MONTH|DAY|HOUR|MINUTE|SECOND FROM d): a NUMBER. Oracle refuses the time fields
// of a DATE (they belong to TIMESTAMP).
NodePtr Binder::extract(const Expr& e, Scope& scope) {
    if (e.text == "HOUR" || e.text == "MINUTE" || e.text == "SECOND")
        throw Error(30076, "invalid extract field for extract source" + at(e.offset));
    NodePtr d = expr(*e.args[0], scope);
    if (d->type == OraType::Number) throw inconsistent("DATE", d->type);
    return make(Op::Function, OraType::Number, "EXTRACT_" + e.text,
                list(convert(std::move(d), OraType::Date)));
}

NodePtr Binder::aggregate(const Expr& e, Scope& scope) {
    const std::string& n = e.name.parts[0];
    ++aggregates_;
    arity(e, 1, 1);
    auto node = make(Op::Aggregate, OraType::Number, n);
    node->distinct = e.distinct;
    if (n == "COUNT") {
        if (e.args[0]->kind != ExprKind::Star) node->args.push_back(expr(*e.args[0], scope));
        return node;
    }
    NodePtr a = expr(*e.args[0], scope);
    if (n == "MIN" || n == "MAX") {
        node->type = a->type;
        node->args.push_back(std::move(a));
    } else {
        node->args.push_back(toNumber(std::move(a)));
    }
    return node;
}

NodePtr Binder::analytic(const Expr& e, Scope& scope) {
    const std::string& n = e.name.parts[0];
    if (!isAggregateName(n))
        throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
    const int saved = aggregates_;
    NodePtr o = aggregate(e, scope);
    aggregates_ = saved;  // an analytic function does not make its query an aggregate
    o->over = std::make_unique<Window>();
    for (const auto& p : e.over->partitionBy) o->over->partitionBy.push_back(expr(*p, scope));
    for (const auto& [key, desc] : e.over->orderBy)
        o->over->orderBy.emplace_back(expr(*key, scope), desc);
    return o;
}

}  // namespace db::sql::binding
