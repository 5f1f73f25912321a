// The binder's calls: Oracle's scalar functions (by the table of Oracle functions,
// bind/function_table.h, and the rules below for those typed by their arguments), DECODE, NVL
// and NVL2, the aggregates and their analytic forms, and package functions.
#include "platform/db/bind/binder_internal.h"
#include "platform/db/params.h"
#include "platform/db/sql_quote.h"

namespace db::sql::binding {

namespace {

// Every aggregate takes one argument (COUNT(*) a star).
bool isAggregateName(const std::string& n) {
    return findAggregate(n, 1) != nullptr;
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
        auto f = functionNode(ruleFunction("COALESCE", OraType::Unknown),
                              list(convert(std::move(a[0]), t), convert(std::move(a[1]), t)));
        f->type = t;
        return f;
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
        const OracleFunction& f = ruleFunction(n, OraType::Unknown);
        arity(e, f.minArgs, f.maxArgs);
        auto a = arguments(e, scope);
        OraType t = OraType::Unknown;
        if (n == "COALESCE") {
            for (const auto& x : a) checkBranch(t, *x);
        } else {
            for (const auto& x : a)
                if (t == OraType::Unknown) t = x->type;
        }
        for (auto& x : a) x = convert(std::move(x), t);
        auto node = functionNode(f, std::move(a));
        node->type = t;
        return node;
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
    if (n == "TO_CHAR") {
        arity(e, 1, 2);
        NodePtr& x = a[0];
        if (x->type == OraType::Varchar2) return std::move(x);
        if (a.size() == 1) return toText(std::move(x));
        // Anything but a DATE is formatted as a number (text converted to one, as Oracle
        // converts a VARCHAR2 given a format), never as a date by the shape of its text.
        return functionCall(
            ruleFunction(n, x->type == OraType::Date ? OraType::Date : OraType::Number),
            std::move(a));
    }
    if (n == "TO_DATE") {
        arity(e, 1, 2);
        if (a[0]->type == OraType::Date && a.size() == 1) return std::move(a[0]);
        if (a[0]->type == OraType::Number) throw inconsistent("CHAR", OraType::Number);
        if (a.size() == 1) return convert(toText(std::move(a[0])), OraType::Date);
        return functionCall(ruleFunction(n, OraType::Varchar2), std::move(a));
    }
    if (n == "TO_NUMBER") {
        arity(e, 1, 2);
        if (a.size() == 1) return toNumber(std::move(a[0]));
        return functionCall(ruleFunction(n, OraType::Varchar2), std::move(a));
    }
    if (n == "TRUNC" || n == "ROUND") {
        arity(e, 1, 2);
        // The DATE form for a DATE, or for a value of unknown type given a text format; the
        // NUMBER form otherwise, whose result keeps an unknown type for an unknown value (a
        // NULL), so that TRUNC(NULL) may stand where a DATE is wanted.
        const bool unknown = a[0]->type == OraType::Unknown;
        const bool date = a[0]->type == OraType::Date ||
                          (unknown && a.size() > 1 && a[1]->type == OraType::Varchar2);
        auto f =
            functionCall(ruleFunction(n, date ? OraType::Date : OraType::Number), std::move(a));
        if (unknown && !date) f->type = OraType::Unknown;
        return f;
    }
    if (n == "TRIM" && !e.text.empty()) return trimFrom(e, a);
    const OracleFunction* f = findOracleFunction(n);
    if (!f || f->typing != Typing::ByPosition)
        throw Error(904, quoteIdent(n) + ": invalid identifier" + at(e.offset));
    arity(e, f->minArgs, f->maxArgs);
    return functionCall(*f, std::move(a));
}

// The row of that node name; ORA-00600 for a name the table lacks.
const OracleFunction& Binder::tableFunction(std::string_view name) {
    const OracleFunction* f = findOracleFunction(name);
    if (!f) throw Error(600, "internal error code, arguments: [bind], [" + std::string(name) + "]");
    return *f;
}

// The row a rule makes of a call of `oracleName` whose first argument it takes as a `first`
// (any, for a function of any number of arguments); ORA-00600 when the table has none.
const OracleFunction& Binder::ruleFunction(std::string_view oracleName, OraType first) {
    for (const OracleFunction& f : oracleFunctions())
        if (f.typing == Typing::ByRule && f.oracleName == oracleName && f.params[0] == first)
            return f;
    throw Error(600, "internal error code, arguments: [bind], [" + std::string(oracleName) + "]");
}

// The function's node over these arguments, of its result type.
NodePtr Binder::functionNode(const OracleFunction& f, std::vector<NodePtr> args) {
    return make(Op::Function, f.result, std::string(f.name), std::move(args));
}

// A call of the function: an omitted last argument filled in with the value it stands for, and
// every argument converted to the type of its position.
NodePtr Binder::functionCall(const OracleFunction& f, std::vector<NodePtr> args) {
    if (f.omitted && args.size() + 1 == f.maxArgs) {
        const OraType t = f.params[args.size()];
        if (!*f.omitted)
            args.push_back(make(Op::Null, t));
        else
            args.push_back(make(t == OraType::Number ? Op::Number : Op::Text, t, f.omitted));
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        args[i] =
            convert(std::move(args[i]), i < std::size(f.params) ? f.params[i] : OraType::Unknown);
    return functionNode(f, std::move(args));
}

// TRIM(LEADING|TRAILING|BOTH [c] FROM s): the one character c (a blank when omitted) off one
// side or both.
NodePtr Binder::trimFrom(const Expr& e, std::vector<NodePtr>& a) {
    const char* name = e.text == "LEADING" ? "LTRIM" : e.text == "TRAILING" ? "RTRIM" : "TRIM";
    NodePtr set = a.size() > 1 ? toText(std::move(a[1])) : make(Op::Text, OraType::Varchar2, " ");
    if (set->op == Op::Text && utf8Length(set->text) != 1)
        throw Error(30001, "trim set should have only one character" + at(e.offset));
    return functionNode(tableFunction(name), list(toText(std::move(a[0])), std::move(set)));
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
    return functionCall(tableFunction("EXTRACT_" + e.text), list(std::move(d)));
}

// An aggregate by its row of the table of Oracle functions: COUNT(*) is that of no argument; the
// argument is converted to the row's type, and a row of no result type has its argument's.
NodePtr Binder::aggregate(const Expr& e, Scope& scope) {
    ++aggregates_;
    arity(e, 1, 1);
    const bool rows = e.args[0]->kind == ExprKind::Star;
    const OracleFunction* f = findAggregate(e.name.parts[0], rows ? 0 : 1);
    if (!f) throw Error(936, "missing expression" + at(e.offset));
    auto node = make(Op::Aggregate, f->result, std::string(f->name));
    node->distinct = e.distinct;
    if (rows) return node;
    NodePtr a = convert(expr(*e.args[0], scope), f->params[0]);
    if (f->result == OraType::Unknown) node->type = a->type;
    node->args.push_back(std::move(a));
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
