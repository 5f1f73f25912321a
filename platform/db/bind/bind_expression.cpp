// The binder's expressions: literals, parameters, names, operators, predicates and CASE, typed by
// Oracle's rules, with the implicit conversions as nodes.
//
// Typing rules (see ORACLE-SEMANTICS): columns take their declared type, parameters the type of
// the value bound, DECODE its first result, NVL its first argument, || VARCHAR2, DATE ± NUMBER
// DATE, DATE − DATE NUMBER. Where both sides of an operator have one known type no conversion is
// added, so a backend can keep its own operator (and its indexes); conversions are added where
// the types differ. A value is never taken for a DATE by the shape of its text: an operand of
// unknown type is typed by the place it stands in.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/db/bind/binder_internal.h"
#include "platform/db/oracle_format.h"
#include "platform/db/params.h"
#include "platform/db/sql_quote.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/translation.h"

namespace db::sql {

bool Node::condition() const {
    switch (op) {
        case Op::Not:
        case Op::And:
        case Op::Or:
        case Op::Compare:
        case Op::Matches:
        case Op::IsNull:
        case Op::Between:
        case Op::InList:
        case Op::InQuery:
        case Op::Like:
        case Op::Exists:
            return true;
        default:
            return false;
    }
}

namespace binding {

namespace {

// Oracle's NUMBER holds magnitudes below 1E126; a literal beyond is an overflow.
constexpr double kNumberLimit = 1e126;

// A number literal as TO_CHAR writes it: by its own digits when it has more significant digits
// than a double holds (and no exponent), up to NUMBER's 40; else by its value.
std::string literalText(const std::string& literal) {
    const auto point = literal.find('.');
    std::string whole = literal.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : literal.substr(point + 1);
    const bool plain = literal.find_first_of("eE") == std::string::npos;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const std::string digits = whole + fraction;
    const auto significant = digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
    if (!plain || significant <= 15 || significant > 40)
        return oraNumberText(std::strtod(literal.c_str(), nullptr));
    return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

Error inconsistent(const char* expected, OraType got) {
    return Error(932, std::string("inconsistent datatypes: expected ") + expected + " got " +
                          oraTypeName(got));
}

Typed typed(const Node& n) {
    return {n.type, n.op == Op::Null};
}

NodePtr toNumber(NodePtr n) {
    if (n->type == OraType::Number || n->op == Op::Null) return n;
    if (n->type == OraType::Date || n->type == OraType::Blob) throw inconsistent("NUMBER", n->type);
    return make(Op::Convert, OraType::Number, {}, list(std::move(n)));
}

NodePtr toText(NodePtr n) {
    if (n->type == OraType::Varchar2 || n->op == Op::Null) return n;
    if (n->op == Op::Number) return make(Op::Text, OraType::Varchar2, literalText(n->text));
    if (n->type == OraType::Blob) throw inconsistent("CHAR", n->type);
    return make(Op::Convert, OraType::Varchar2, {}, list(std::move(n)));
}

NodePtr convert(NodePtr n, OraType to) {
    if (n->op == Op::Null || n->type == to || to == OraType::Unknown) return n;
    switch (to) {
        case OraType::Number:
            return toNumber(std::move(n));
        case OraType::Varchar2:
            return toText(std::move(n));
        case OraType::Date:
            if (n->type == OraType::Number || n->type == OraType::Blob)
                throw inconsistent("DATE", n->type);
            return make(Op::Convert, OraType::Date, {}, list(std::move(n)));
        default:
            if (n->type == OraType::Unknown) return n;
            throw inconsistent(oraTypeName(to), n->type);
    }
}

// An expression in a place that needs a condition (WHERE, ON, HAVING, WHEN, AND/OR/NOT).
NodePtr Binder::condition(const Expr& e, Scope& scope) {
    NodePtr n = expr(e, scope);
    if (!n->condition()) throw Error(920, "invalid relational operator" + at(e.offset));
    return n;
}

NodePtr Binder::expr(const Expr& e, Scope& scope) {
    switch (e.kind) {
        case ExprKind::Null:
            return make(Op::Null, OraType::Unknown);
        case ExprKind::Number:
            return numberLiteral(e);
        case ExprKind::String:
            if (e.text.empty()) return make(Op::Null, OraType::Varchar2);
            return make(Op::Text, OraType::Varchar2, e.text);
        case ExprKind::Date:
            return dateLiteral(e);
        case ExprKind::Param:
            return param(e.text);
        case ExprKind::Identifier:
            return identifier(e, scope);
        case ExprKind::Star:
            throw Error(936, "missing expression" + at(e.offset));
        case ExprKind::Unary:
            return unary(e, scope);
        case ExprKind::Binary:
            return binary(e, scope);
        case ExprKind::Call:
            return call(e, scope);
        case ExprKind::Case:
            return caseExpr(e, scope);
        case ExprKind::Between:
            return between(e, scope);
        case ExprKind::InList:
            return inList(e, scope);
        case ExprKind::InQuery:
            return inQuery(e, scope);
        case ExprKind::Like:
            return like(e, scope);
        case ExprKind::IsNull: {
            auto n = make(Op::IsNull, OraType::Number, {}, list(expr(*e.args[0], scope)));
            n->negated = e.negated;
            return n;
        }
        case ExprKind::Exists: {
            auto n = make(Op::Exists, OraType::Number);
            n->query = query(*e.query, &scope);
            return n;
        }
        case ExprKind::Subquery:
            return scalarSubquery(e, scope);
    }
    throw Error(936, "missing expression");
}

NodePtr Binder::numberLiteral(const Expr& e) {
    const double v = std::strtod(e.text.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) >= kNumberLimit)
        throw Error(1426, "numeric overflow" + at(e.offset));
    return make(Op::Number, OraType::Number, e.text);
}

NodePtr Binder::dateLiteral(const Expr& e) {
    const std::string& t = e.text;
    auto digits = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = from; i < from + n; ++i)
            if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
        return true;
    };
    if (t.size() != 10 || !digits(0, 4) || t[4] != '-' || !digits(5, 2) || t[7] != '-' ||
        !digits(8, 2))
        throw Error(1861, "literal does not match format string" + at(e.offset));
    auto d = DateTime::parse(t);
    if (!d)
        throw Error(1847, "day of month must be between 1 and last day of month" + at(e.offset));
    return make(Op::Date, OraType::Date, d->canonical());
}

NodePtr Binder::param(const std::string& name) {
    const std::string key = foldName(name);
    auto n = make(Op::Param, OraType::Unknown, key);
    n->slot = slot(key);
    auto t = paramTypes_.find(key);
    if (t != paramTypes_.end()) n->type = t->second;
    return n;
}

NodePtr Binder::identifier(const Expr& e, Scope& scope) {
    if (auto r = resolveColumn(e.name, scope, true)) {
        if (r->column < 0) {
            auto n = make(Op::RowId, OraType::Number);
            n->qualifier = r->source->alias;
            n->source = r->sourceIndex;
            n->depth = r->depth;
            return n;
        }
        return columnNode(*r->source, r->sourceIndex, r->source->columns[r->column], r->depth);
    }
    if (e.outerMarker)
        throw Error(904, quoteIdent(e.name.dotted()) + ": invalid identifier" + at(e.offset));
    const auto& parts = e.name.parts;
    if (parts.size() == 1) {
        if (parts[0] == "USER") return make(Op::User, OraType::Varchar2);
        if (parts[0] == "SYSDATE") {
            auto n = make(Op::Sysdate, OraType::Date);
            n->slot = slot(kSysdateSlot);
            return n;
        }
        if (parts[0] == "ROWNUM") {
            if (!inSelectList_) throw rowNumUnsupported(e);
            return make(Op::RowNum, OraType::Number);
        }
        if (parts[0] == "ROWID" && scope.block) {
            for (std::size_t i = 0; i < scope.block->sources.size(); ++i) {
                const BoundSource& s = scope.block->sources[i];
                if (s.kind != BoundSource::Kind::Table) continue;
                auto n = make(Op::RowId, OraType::Number);
                n->qualifier = s.alias;
                n->source = static_cast<int>(i);
                return n;
            }
        }
    }
    if (parts.size() >= 2) {
        if (const Routine* r = packages_.find(e.name.dotted()); r && !r->procedure)
            return packageCall(*r, {}, scope);
    }
    std::string shown;
    for (const auto& p : parts) shown += (shown.empty() ? "" : ".") + quoteIdent(p);
    throw Error(904, shown + ": invalid identifier" + at(e.offset));
}

NodePtr Binder::unary(const Expr& e, Scope& scope) {
    if (e.text == "NOT")
        return make(Op::Not, OraType::Number, {}, list(condition(*e.args[0], scope)));
    NodePtr a = expr(*e.args[0], scope);
    if (a->type == OraType::Date) throw inconsistent("NUMBER", a->type);
    if (e.text == "+") return toNumber(std::move(a));
    return make(Op::Negate, OraType::Number, {}, list(toNumber(std::move(a))));
}

NodePtr Binder::binary(const Expr& e, Scope& scope) {
    const std::string& op = e.text;
    if (op == "AND" || op == "OR") {
        auto n = make(op == "AND" ? Op::And : Op::Or, OraType::Number);
        for (const auto& term : e.args) n->args.push_back(condition(*term, scope));
        return n;
    }
    if (op == "||") return concat(e, scope);
    NodePtr a = expr(*e.args[0], scope);
    if (op[0] == '+' || op[0] == '-' || op[0] == '*' || op[0] == '/') {
        for (std::size_t i = 1; i < e.args.size(); ++i)
            a = arithmetic(op[i - 1], std::move(a), expr(*e.args[i], scope));
        return a;
    }
    return compare(op, std::move(a), expr(*e.args[1], scope));
}

Error Binder::rowNumUnsupported(const Expr& e) {
    return Error(3001,
                 "unimplemented feature: ROWNUM is read in the select list and as ROWNUM < n, "
                 "<= n or = 1 in WHERE" +
                     at(e.offset));
}

NodePtr Binder::concat(const Expr& e, Scope& scope) {
    std::vector<const Expr*> parts;
    std::vector<const Expr*> pending{&e};
    while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == ExprKind::Binary && x->text == "||") {
            for (auto a = x->args.rbegin(); a != x->args.rend(); ++a) pending.push_back(a->get());
        } else {
            parts.push_back(x);
        }
    }
    auto n = make(Op::Concat, OraType::Varchar2);
    for (const Expr* p : parts) {
        NodePtr o = expr(*p, scope);
        const OraType to = concatOperandType(o->type);
        n->args.push_back(convert(std::move(o), to));
    }
    return n;
}

// a op b, Oracle's typing: DATE ± NUMBER is a DATE, DATE − DATE a NUMBER, anything else a
// NUMBER computed as such. An operand of unknown type (NULL, a bind of NULL) is converted to
// a number as a VARCHAR2 would be, never taken for a date by the shape of its value; the
// result's type stays unknown, so that NULL + 1 may stand where a DATE is wanted, as it
// does in Oracle. A number operation on the left absorbs the next one of its kind, so a
// chain is one node.
NodePtr Binder::arithmetic(char op, NodePtr a, NodePtr b) {
    const bool da = a->type == OraType::Date, db = b->type == OraType::Date;
    // d + 1 - 2 + ...: one node that adds its numbers to the date one after the other (each
    // step kept to whole seconds), so a chain of any length nests no deeper.
    if (da && !db && a->op == Op::DateAdd && (op == '+' || op == '-')) {
        NodePtr days = toNumber(std::move(b));
        if (op == '-') days = make(Op::Negate, OraType::Number, {}, list(std::move(days)));
        a->args.push_back(std::move(days));
        return a;
    }
    if (op == '+' && (da || db)) {
        if (da && db) throw inconsistent("NUMBER", OraType::Date);
        NodePtr& d = da ? a : b;
        NodePtr& n = da ? b : a;
        return make(Op::DateAdd, OraType::Date, {}, list(std::move(d), toNumber(std::move(n))));
    }
    if (op == '-' && da) {
        if (db) return make(Op::DateDiff, OraType::Number, {}, list(std::move(a), std::move(b)));
        return make(Op::DateAdd, OraType::Date, {},
                    list(std::move(a),
                         make(Op::Negate, OraType::Number, {}, list(toNumber(std::move(b))))));
    }
    if (da || db) throw inconsistent("NUMBER", OraType::Date);
    const bool additive = op == '+' || op == '-';
    const OraType type = a->type == OraType::Unknown || b->type == OraType::Unknown
                             ? OraType::Unknown
                             : OraType::Number;
    if (a->op == Op::Arith && (a->text[0] == '+' || a->text[0] == '-') == additive) {
        a->text += op;
        a->args.push_back(toNumber(std::move(b)));
        a->type = type;
        return a;
    }
    return make(Op::Arith, type, std::string(1, op),
                list(toNumber(std::move(a)), toNumber(std::move(b))));
}

NodePtr Binder::compare(const std::string& op, NodePtr a, NodePtr b) {
    padBlanks(a, b);
    const OraType t = comparisonType(a->type, b->type);
    return make(Op::Compare, OraType::Number, op,
                list(convert(std::move(a), t), convert(std::move(b), t)));
}

// Two text literals (CHAR values to Oracle), or a literal and USER, or a literal and a CHAR
// column of an inline view (a literal it selects), compare with blank padding: the shorter value
// as if padded with blanks to the other's length, so 'a' = 'a ' is true. Anything else that is
// text is VARCHAR2 and compares as it is (a column holding 'a' is not equal to 'a '). A user
// name ends in no blank, so against USER the literal's trailing blanks are dropped.
void Binder::padBlanks(NodePtr& a, NodePtr& b) {
    const auto literal = [](const NodePtr& n) { return n->op == Op::Text; };
    if (literal(a) && literal(b)) {
        std::string& shorter = a->text.size() < b->text.size() ? a->text : b->text;
        shorter.resize(std::max(a->text.size(), b->text.size()), ' ');
    } else if ((literal(a) && b->op == Op::User) || (a->op == Op::User && literal(b))) {
        dropTrailingBlanks(literal(a) ? a->text : b->text);
    } else if ((literal(a) && b->charLength) || (a->charLength && literal(b))) {
        NodePtr& column = literal(a) ? b : a;
        std::string& text = literal(a) ? a->text : b->text;
        if (padToColumn(text, column->charLength)) return;
        // A longer literal: the column's values padded to its length.
        column =
            functionCall(tableFunction("RPAD"),
                         list(std::move(column),
                              make(Op::Number, OraType::Number, std::to_string(characters(text))),
                              make(Op::Text, OraType::Varchar2, " ")));
    }
}

// A literal compared with CHAR(n) values (each of n characters): padded with blanks to n, or
// cut to n where it has only blanks after n, so that comparing as they are compares them
// blank-padded. False for a longer literal that has more than blanks after n.
bool Binder::padToColumn(std::string& literal, std::size_t charLength) {
    const std::size_t length = characters(literal);
    if (length <= charLength) {
        literal.append(charLength - length, ' ');
        return true;
    }
    // The first byte after its first charLength characters.
    std::size_t cut = 0;
    for (std::size_t seen = 0; cut < literal.size(); ++cut)
        if ((static_cast<unsigned char>(literal[cut]) & 0xC0) != 0x80 && seen++ == charLength)
            break;
    if (literal.find_first_not_of(' ', cut) != std::string::npos) return false;
    literal.resize(cut);
    return true;
}

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A literal of blanks keeps one: it is not the empty string, which is NULL.
void Binder::dropTrailingBlanks(std::string& text) {
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
}

NodePtr Binder::between(const Expr& e, Scope& scope) {
    NodePtr v = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
    const OraType t = comparisonType(comparisonType(v->type, lo->type), hi->type);
    auto n =
        make(Op::Between, OraType::Number, {},
             list(convert(std::move(v), t), convert(std::move(lo), t), convert(std::move(hi), t)));
    n->negated = e.negated;
    return n;
}

NodePtr Binder::inList(const Expr& e, Scope& scope) {
    if (e.args.size() > 1001)
        throw Error(1795, "maximum number of expressions in a list is 1000" + at(e.offset));
    std::vector<NodePtr> items;
    OraType t = OraType::Unknown;
    for (const auto& a : e.args) {
        items.push_back(expr(*a, scope));
        t = comparisonType(t, items.back()->type);
    }
    // Literals only: blank-padded equality is equality without trailing blanks. Literals and a
    // CHAR column: equality of the literals padded (or cut) to the column's length; a literal
    // longer than that with more than blanks is equal to none of its values, padded or not.
    const auto literals = [&](std::size_t from) {
        return std::all_of(items.begin() + static_cast<std::ptrdiff_t>(from), items.end(),
                           [](const NodePtr& i) { return i->op == Op::Text || i->op == Op::User; });
    };
    if (literals(0)) {
        for (auto& i : items)
            if (i->op == Op::Text) dropTrailingBlanks(i->text);
    } else if (items[0]->charLength && literals(1)) {
        for (std::size_t k = 1; k < items.size(); ++k)
            if (items[k]->op == Op::Text) padToColumn(items[k]->text, items[0]->charLength);
    }
    auto n = make(Op::InList, OraType::Number);
    for (auto& i : items) n->args.push_back(convert(std::move(i), t));
    n->negated = e.negated;
    return n;
}

// `v IN (subquery)`, or `(a, b) IN (subquery)` comparing a row with each row of the subquery
// element by element (a NULL element makes the comparison unknown, as in a list of rows).
NodePtr Binder::inQuery(const Expr& e, Scope& scope) {
    std::vector<NodePtr> values;
    for (const auto& a : e.args) values.push_back(expr(*a, scope));
    auto n = make(Op::InQuery, OraType::Number);
    n->query = query(*e.query, &scope);
    if (n->query->columns.size() > values.size()) throw Error(913, "too many values");
    if (n->query->columns.size() < values.size()) throw Error(947, "not enough values");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const OraType t = comparisonType(values[i]->type, n->query->columns[i].type);
        n->args.push_back(convert(std::move(values[i]), t));
        convertColumn(*n->query, i, t);
    }
    n->negated = e.negated;
    return n;
}

// The query's column `i` brought to type `to` in every branch (a NULL given that type), as the
// value it is compared with.
void Binder::convertColumn(BoundQuery& q, std::size_t i, OraType to) {
    if (to == OraType::Unknown || q.columns[i].type == to) return;
    for (auto& branch : q.branches) {
        NodePtr& item = branch.items[i].expr;
        if (item->op == Op::Null) item->type = to;
        item = convert(std::move(item), to);
    }
    q.columns[i].type = to;
}

NodePtr Binder::like(const Expr& e, Scope& scope) {
    auto n = make(Op::Like, OraType::Number);
    for (const auto& a : e.args) n->args.push_back(toText(expr(*a, scope)));
    n->negated = e.negated;
    return n;
}

NodePtr Binder::scalarSubquery(const Expr& e, Scope& scope) {
    auto n = make(Op::Subquery, OraType::Unknown);
    n->query = query(*e.query, &scope);
    if (n->query->columns.size() != 1) throw Error(913, "too many values");
    n->type = n->query->columns[0].type;
    return n;
}

NodePtr Binder::caseExpr(const Expr& e, Scope& scope) {
    std::size_t i = 0;
    NodePtr operand;
    if (e.hasOperand) operand = expr(*e.args[i++], scope);
    const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    std::vector<std::pair<NodePtr, NodePtr>> arms;
    OraType resultType = OraType::Unknown;
    for (; i + 1 < end; i += 2) {
        NodePtr when;
        if (operand)
            when = compare("=", operandCopy(*e.args[0], *operand, scope), expr(*e.args[i], scope));
        else
            when = condition(*e.args[i], scope);
        NodePtr result = expr(*e.args[i + 1], scope);
        checkBranch(resultType, *result);
        arms.emplace_back(std::move(when), std::move(result));
    }
    NodePtr otherwise;
    if (e.hasElse) {
        otherwise = expr(*e.args.back(), scope);
        checkBranch(resultType, *otherwise);
    }
    auto n = make(Op::Case, resultType);
    for (auto& [when, result] : arms) {
        n->args.push_back(std::move(when));
        n->args.push_back(convert(std::move(result), resultType));
    }
    if (otherwise) {
        n->hasElse = true;
        n->args.push_back(convert(std::move(otherwise), resultType));
    }
    return n;
}

// CASE and COALESCE: every branch of one type (ORA-00932 otherwise); the first known type wins.
void Binder::checkBranch(OraType& common, const Node& branch) {
    common = branchType(common, typed(branch));
}

// A simple CASE or a DECODE compares its operand in every arm: each arm gets its own copy,
// bound again from the source where the operand holds a subquery or an analytic function.
NodePtr Binder::operandCopy(const Expr& source, const Node& bound, Scope& scope) {
    return clonable(bound) ? cloneOperand(bound) : expr(source, scope);
}

bool Binder::clonable(const Node& n) {
    if (n.query || n.over) return false;
    for (const auto& a : n.args)
        if (!clonable(*a)) return false;
    return true;
}

NodePtr Binder::cloneOperand(const Node& n) {
    auto c = std::make_unique<Node>();
    c->op = n.op;
    c->type = n.type;
    c->text = n.text;
    c->slot = n.slot;
    c->qualifier = n.qualifier;
    c->source = n.source;
    c->depth = n.depth;
    c->charLength = n.charLength;
    c->negated = n.negated;
    c->distinct = n.distinct;
    c->hasElse = n.hasElse;
    for (const auto& a : n.args) c->args.push_back(cloneOperand(*a));
    return c;
}

// " at line L, column C" of a place in the statement.
std::string Binder::at(std::size_t offset) const {
    return " at " + describePosition(sql_, offset);
}

}  // namespace binding

}  // namespace db::sql
