// A recursive-descent parser of the Oracle dialect used by the reports, lookups and session
// statements: queries with set operators, inline views, (+) and ANSI joins, analytic SUM,
// INSERT, UPDATE, DELETE (FROM optional), anonymous blocks of calls and DML, SET ROLE.
#include "platform/db/syntax/parser.h"

#include <string_view>
#include <unordered_set>

#include "platform/db/error.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/unicode.h"

namespace db::sql {

// Joins the parts with dots, so HR and EMP give HR.EMP. Quotes around a quoted part are not put
// back, so the result need not parse back to the same name.
std::string Name::dotted() const {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '.';
        out += p;
    }
    return out;
}

namespace {

// Words that end an expression or a clause and so cannot be an alias.
const std::unordered_set<std::string_view> kReserved = {
    "SELECT", "FROM",   "WHERE", "GROUP",  "HAVING", "ORDER",  "UNION", "MINUS",     "INTERSECT",
    "AND",    "OR",     "NOT",   "ON",     "JOIN",   "LEFT",   "RIGHT", "FULL",      "INNER",
    "CROSS",  "OUTER",  "BY",    "AS",     "IS",     "IN",     "LIKE",  "BETWEEN",   "CASE",
    "WHEN",   "THEN",   "ELSE",  "END",    "NULL",   "ASC",    "DESC",  "NULLS",     "DISTINCT",
    "ALL",    "EXISTS", "INTO",  "VALUES", "SET",    "ESCAPE", "OVER",  "PARTITION", "CONNECT",
    "START",  "WITH",   "FOR",   "PRIOR",  "UNIQUE", "ANY",    "SOME"};

// Holds the whole parse of one statement: the tokens are read once in the constructor, then
// methods named after grammar rules move pos_ forward and return owned nodes. Precedence is the
// call order orExpr, andExpr, notExpr, predicate, additive, multiplicative, unary, primary, the
// later ones binding tighter. The first mistake throws, which leaves depth_ and queryHeights_ as
// they were, so an instance serves one call of statement().
class Parser {
  public:
    // Reserved words are looked up once per token and kept in reserved_ at the same index as
    // toks_. Only Tok::Ident can be reserved, so a quoted "FROM" remains usable as a name. The
    // token text is already upper-cased, which the lookup in kReserved relies on.
    Parser(std::string_view sql) : sql_(sql), toks_(tokenize(sql)) {
        reserved_.reserve(toks_.size());
        for (const auto& t : toks_)
            reserved_.push_back(t.kind == Tok::Ident && kReserved.count(t.text));
    }

    // Parses one statement and insists that nothing follows it. The terminator is judged here
    // because block() checks for the ";" after END but leaves it unread.
    std::unique_ptr<Statement> statement() {
        auto st = oneStatement(true);
        // A block ends with "END;"; any other statement is sent without its terminator.
        if (is(Tok::Op, ";")) {
            // Must fail before pos_ moves, since fail() reports the position of the current token,
            // here the ";" itself.
            if (st->kind != StmtKind::Block) fail(911, "invalid character");
            ++pos_;
        }
        if (!at(Tok::End)) fail(933, "SQL command not properly ended");
        return st;
    }

  private:
    // --- token helpers -------------------------------------------------------------------
    const Token& cur() const { return toks_[pos_]; }
    // Past the end this gives the last token, so looking ahead near the end of the statement needs
    // no bounds check by the caller.
    const Token& peek(int n = 1) const { return toks_[std::min(pos_ + n, toks_.size() - 1)]; }
    bool at(Tok k) const { return cur().kind == k; }
    bool is(Tok k, std::string_view text) const { return cur().kind == k && cur().text == text; }
    // Matches unquoted words only, and w has to be in upper case because the lexer upper-cases
    // them.
    bool isWord(std::string_view w) const { return is(Tok::Ident, w); }
    bool peekWord(int n, std::string_view w) const {
        return peek(n).kind == Tok::Ident && peek(n).text == w;
    }
    // Consumes the word only on a match. A false result leaves pos_ untouched, so callers can try
    // alternatives one after another, or call it and ignore the result for an optional word.
    bool accept(std::string_view word) {
        if (!isWord(word)) return false;
        ++pos_;
        return true;
    }
    bool acceptOp(std::string_view op) {
        if (!is(Tok::Op, op)) return false;
        ++pos_;
        return true;
    }
    // Takes its position from the current token, so it has to be called while pos_ is still on the
    // offending token.
    [[noreturn]] void fail(int code, const std::string& what) {
        throw Error(code, what + " at " + describePosition(sql_, cur().offset));
    }
    // A missing FROM gets its own Oracle code, 923; a missing word of another kind is reported as
    // 905.
    void expect(std::string_view word) {
        if (!accept(word))
            fail(word == "FROM" ? 923 : 905,
                 std::string(word == "FROM" ? "FROM keyword not found where expected"
                                            : "missing keyword"));
    }
    // The code follows from the operator that was wanted: 907 for ")", 906 for "(", 917 for ",".
    // Others, such as the "=" of an UPDATE assignment, are reported as 936.
    void expectOp(std::string_view op) {
        if (acceptOp(op)) return;
        if (op == ")") fail(907, "missing right parenthesis");
        if (op == "(") fail(906, "missing left parenthesis");
        if (op == ",") fail(917, "missing comma");
        fail(936, "missing expression");
    }
    // The test that keeps clause words from being taken as aliases: in "FROM t WHERE", WHERE is
    // reserved, so t gets no alias and the caller goes on to the clause.
    bool atIdentifier() const {
        return at(Tok::QuotedIdent) || (at(Tok::Ident) && !reserved_[pos_]);
    }
    std::string identifier() {
        if (!atIdentifier()) fail(904, "invalid identifier");
        return toks_[pos_++].text;
    }
    // Only the first part must pass identifier(). After a dot a reserved word is accepted too, so
    // T.START is one name of two parts. A dot not followed by a word is left unread.
    Name dottedName() {
        Name n;
        n.parts.push_back(identifier());
        while (is(Tok::Op, ".") && (peek().kind == Tok::Ident || peek().kind == Tok::QuotedIdent)) {
            ++pos_;
            n.parts.push_back(toks_[pos_++].text);
        }
        return n;
    }

    // --- statements ----------------------------------------------------------------------
    std::unique_ptr<Statement> oneStatement(bool topLevel) {
        auto st = std::make_unique<Statement>();
        st->offset = cur().offset;
        if (atQuery() || is(Tok::Op, "(")) {
            st->kind = StmtKind::Select;
            st->query = query();
        } else if (accept("INSERT")) {
            insert(*st);
        } else if (accept("UPDATE")) {
            update(*st);
        } else if (accept("DELETE")) {
            remove(*st);
        } else if (topLevel && accept("BEGIN")) {
            block(*st);
        } else if (topLevel && isWord("DECLARE")) {
            fail(900, "invalid SQL statement");
        } else if (topLevel && accept("SET")) {
            setRole(*st);
        } else if (accept("COMMIT")) {
            st->kind = StmtKind::Commit;
            accept("WORK");
        } else if (accept("ROLLBACK")) {
            st->kind = StmtKind::Rollback;
            accept("WORK");
        } else if (!topLevel && accept("NULL")) {
            // NULL is reserved, so atIdentifier() below would not take it, and the empty statement
            // needs this branch of its own.
            st->kind = StmtKind::Null;
        } else if (!topLevel && atIdentifier()) {
            st->kind = StmtKind::Call;
            st->routine = dottedName();
            if (acceptOp("(")) {
                if (!acceptOp(")")) {
                    do st->values.push_back(expr());
                    while (acceptOp(","));
                    expectOp(")");
                }
            }
        } else {
            fail(900, "invalid SQL statement");
        }
        return st;
    }

    // Without a column list, columns stays empty. The rows come either from one VALUES list, in
    // values, or from a query, in query. The number of values is not compared with the number of
    // columns here.
    void insert(Statement& st) {
        st.kind = StmtKind::Insert;
        expect("INTO");
        st.table = dottedName();
        if (atIdentifier() && !isWord("VALUES")) st.alias = identifier();
        if (acceptOp("(")) {
            do st.columns.push_back(identifier());
            while (acceptOp(","));
            expectOp(")");
        }
        if (accept("VALUES")) {
            expectOp("(");
            do st.values.push_back(expr());
            while (acceptOp(","));
            expectOp(")");
        } else if (atQuery() || is(Tok::Op, "(")) {
            st.query = query();
        } else {
            fail(926, "missing VALUES keyword");
        }
    }

    // columns and values run in parallel: the expression for columns[i] is values[i].
    void update(Statement& st) {
        st.kind = StmtKind::Update;
        st.table = dottedName();
        if (atIdentifier() && !isWord("SET")) st.alias = identifier();
        expect("SET");
        do {
            Name target = dottedName();
            // Drops the qualifier, so both "SET e.SAL = 1" and "SET SAL = 1" record SAL.
            st.columns.push_back(target.parts.back());
            expectOp("=");
            st.values.push_back(expr());
        } while (acceptOp(","));
        if (accept("WHERE")) st.where = expr();
    }

    // FROM is optional, as Oracle allows. WHERE is reserved and so is not mistaken for an alias;
    // without it st.where is left unset.
    void remove(Statement& st) {
        st.kind = StmtKind::Delete;
        accept("FROM");
        st.table = dottedName();
        if (atIdentifier()) st.alias = identifier();
        if (accept("WHERE")) st.where = expr();
    }

    // Reads statements up to END, each of which must close with ";". The end-of-text test at the
    // top of the loop gives a block without END its own error instead of a failure from the
    // statement parser.
    void block(Statement& st) {
        st.kind = StmtKind::Block;
        while (!isWord("END")) {
            if (at(Tok::End)) fail(6550, "PLS-00103: Encountered the symbol \"end-of-file\"");
            st.body.push_back(oneStatement(false));
            if (!acceptOp(";")) fail(6550, "PLS-00103: missing \";\"");
        }
        ++pos_;
        // Only looks at the ";". statement() consumes it, and that is where a block is told apart
        // from statements that may not carry one.
        if (!is(Tok::Op, ";")) fail(6550, "PLS-00103: Encountered the symbol \"end-of-file\"");
    }

    void setRole(Statement& st) {
        st.kind = StmtKind::SetRole;
        expect("ROLE");
        st.role = identifier();
        if (accept("IDENTIFIED")) {
            expect("BY");
            // Tests the token kind rather than atIdentifier(), so a reserved word is accepted as a
            // password.
            if (!at(Tok::Ident) && !at(Tok::QuotedIdent))
                fail(988, "missing or invalid password(s)");
            st.password = toks_[pos_++].text;
            // Kept apart from the text so that a role set without IDENTIFIED BY can be told from
            // one set with it.
            st.hasPassword = true;
        }
    }

    // --- queries -------------------------------------------------------------------------
    bool atQuery() const { return isWord("SELECT") || isWord("WITH"); }
    bool atQueryAfter(std::size_t i) const {
        if (i >= toks_.size() || toks_[i].kind != Tok::Ident) return false;
        return toks_[i].text == "SELECT" || toks_[i].text == "WITH";
    }

    // Parses a full query: WITH list, branches joined by set operators, then ORDER BY. The
    // operators are kept in the order written, with no precedence among them: ops[i] stands
    // between branches[i] and branches[i + 1], so ops is always one shorter than branches.
    QueryPtr query() {
        DepthGuard guard(*this);
        auto q = std::make_unique<Query>();
        // Opens a height record for this query. Nodes built from here on count towards it until it
        // is popped, after which the result is passed to the enclosing query by whoever asked for
        // this one.
        queryHeights_.push_back(0);
        if (accept("WITH")) {
            do {
                CommonTable table;
                table.name = identifier();
                expect("AS");
                expectOp("(");
                table.query = query();
                expectOp(")");
                // The inner query has popped its own record by now, so this raises the record of
                // the query that holds the WITH list. Without it a deep common table would escape
                // the limit.
                noteHeight(table.query->height);
                q->with.push_back(std::move(table));
            } while (acceptOp(","));
            if (!isWord("SELECT") && !is(Tok::Op, "(")) fail(928, "missing SELECT keyword");
        }
        q->branches.push_back(branch(*q));
        while (true) {
            if (accept("UNION")) {
                q->ops.push_back(accept("ALL") ? SetOp::UnionAll : SetOp::Union);
            } else if (accept("MINUS")) {
                q->ops.push_back(SetOp::Minus);
            } else if (accept("INTERSECT")) {
                q->ops.push_back(SetOp::Intersect);
            } else {
                break;
            }
            q->branches.push_back(branch(*q));
        }
        // ORDER BY is read here and not in select(), so in "SELECT ... UNION SELECT ... ORDER BY
        // 1" it belongs to the whole compound and not to the last branch.
        if (accept("ORDER")) {
            expect("BY");
            do q->orderBy.push_back(orderItem());
            while (acceptOp(","));
        }
        // One more than the tallest thing inside: a query whose tallest expression has height 5
        // gets height 6.
        q->height = queryHeights_.back() + 1;
        queryHeights_.pop_back();
        checkHeight(q->height);
        return q;
    }

    // A branch is a SELECT, or a parenthesised query standing for one.
    SelectCore branch(Query&) {
        if (is(Tok::Op, "(")) {
            ++pos_;
            auto inner = query();
            expectOp(")");
            noteHeight(inner->height);
            // Parentheses around a plain SELECT add nothing, so its core is used directly. An
            // inner ORDER BY or WITH has no place in a SelectCore and would be lost, which is why
            // such queries go through the wrapper below.
            if (inner->branches.size() == 1 && inner->orderBy.empty() && inner->with.empty())
                return std::move(inner->branches.front());
            // Wrap a compound in an inline view so it can stand as one branch.
            SelectCore core;
            auto star = std::make_unique<Expr>();
            star->kind = ExprKind::Star;
            core.items.push_back({std::move(star), std::nullopt});
            TableRef ref;
            ref.subquery = std::move(inner);
            core.from.push_back(std::move(ref));
            return core;
        }
        return select();
    }

    // Reads the clauses in their fixed order and leaves the absent ones unset. FROM is required.
    // ORDER BY is left to query(), and HAVING is accepted without GROUP BY.
    SelectCore select() {
        SelectCore core;
        expect("SELECT");
        if (accept("DISTINCT") || accept("UNIQUE"))
            core.distinct = true;
        else
            accept("ALL");
        do core.items.push_back(selectItem());
        while (acceptOp(","));
        expect("FROM");
        fromList(core);
        if (accept("WHERE")) core.where = expr();
        if (isWord("GROUP")) {
            ++pos_;
            expect("BY");
            do core.groupBy.push_back(expr());
            while (acceptOp(","));
        }
        if (accept("HAVING")) core.having = expr();
        return core;
    }

    // Reads "*", "t.*" or an expression with an optional alias. The two star forms are recognised
    // first, because the expression grammar has no rule for them.
    SelectItem selectItem() {
        SelectItem item;
        if (is(Tok::Op, "*")) {
            item.expr = std::make_unique<Expr>();
            item.expr->kind = ExprKind::Star;
            item.expr->offset = cur().offset;
            ++pos_;
            return item;
        }
        // Needs three tokens of lookahead: "t.*" and "t.c" start alike, and dottedName() would
        // stop before the dot of the first. The qualifier goes into the name of the Star node,
        // which stays empty for a bare "*".
        if (atIdentifier() && peek().kind == Tok::Op && peek().text == "." &&
            peek(2).kind == Tok::Op && peek(2).text == "*") {
            item.expr = std::make_unique<Expr>();
            item.expr->kind = ExprKind::Star;
            item.expr->offset = cur().offset;
            item.expr->name.parts.push_back(identifier());
            pos_ += 2;
            return item;
        }
        const std::size_t start = cur().offset;
        item.expr = expr();
        // The text runs from the first token of the item up to the token after it, so it has to be
        // taken before the alias is read. For "sum( a ) + 1 total" it is SUM(A)+1.
        item.expr->sourceText = compactText(start, cur().offset);
        if (accept("AS")) {
            if (!atIdentifier()) fail(923, "FROM keyword not found where expected");
            item.alias = identifier();
        } else if (atIdentifier()) {
            // An alias without AS must not be reserved, which is how the FROM after the last item
            // is left for select().
            item.alias = identifier();
        }
        return item;
    }

    // The expression as written, upper-cased outside quotes and without blanks: Oracle's name for
    // an unnamed select-list column.
    std::string compactText(std::size_t from, std::size_t to) {
        std::string out;
        char quote = 0;
        for (std::size_t i = from; i < to && i < sql_.size(); ++i) {
            char c = sql_[i];
            if (quote) {
                // A doubled quote inside a literal needs no special case: in 'it''s' the second
                // quote closes the literal and the third opens it again at once, so the characters
                // are still copied unchanged.
                if (c == quote) quote = 0;
                out += c;
            } else if (c == '\'' || c == '"') {
                quote = c;
                out += c;
            } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                out += upperAscii(c);
            }
        }
        return out;
    }

    // Builds one flat list in which each entry says how it joins what stands before it. "a, b LEFT
    // JOIN c ON x = y" gives Comma, Comma, Left, with the condition on c. The first entry is
    // marked Comma though nothing precedes it.
    void fromList(SelectCore& core) {
        core.from.push_back(tableRef(JoinKind::Comma));
        while (true) {
            if (acceptOp(",")) {
                core.from.push_back(tableRef(JoinKind::Comma));
                continue;
            }
            std::optional<JoinKind> kind;
            if (accept("JOIN"))
                kind = JoinKind::Inner;
            else if (accept("INNER")) {
                expect("JOIN");
                kind = JoinKind::Inner;
            } else if (accept("CROSS")) {
                expect("JOIN");
                kind = JoinKind::Cross;
            } else if (accept("LEFT")) {
                accept("OUTER");
                expect("JOIN");
                kind = JoinKind::Left;
            } else if (accept("RIGHT")) {
                accept("OUTER");
                expect("JOIN");
                kind = JoinKind::Right;
            } else if (accept("FULL")) {
                accept("OUTER");
                expect("JOIN");
                kind = JoinKind::Full;
            }
            // No join word and no comma ends the list. The join words are reserved, so tableRef()
            // cannot have swallowed LEFT or JOIN as the alias of the table before.
            if (!kind) return;
            auto ref = tableRef(*kind);
            // CROSS JOIN takes no condition; the other ANSI joins must have ON. For comma joins
            // the condition is left to WHERE.
            if (*kind != JoinKind::Cross) {
                expect("ON");
                ref.on = expr();
            }
            core.from.push_back(std::move(ref));
        }
    }

    // Reads a table name or an inline view, then an alias without AS. AS is reserved, so it is not
    // taken here.
    TableRef tableRef(JoinKind join) {
        TableRef ref;
        ref.join = join;
        ref.offset = cur().offset;
        if (acceptOp("(")) {
            ref.subquery = query();
            expectOp(")");
            // An inline view hangs from the query and not from an expression, so finish() does not
            // see it and its height has to be noted here.
            noteHeight(ref.subquery->height);
        } else {
            ref.table = dottedName();
        }
        if (atIdentifier()) ref.alias = identifier();
        return ref;
    }

    // ASC is accepted and recorded as descending staying unset. nullsFirst is written only when
    // NULLS FIRST or NULLS LAST is given, so later code can apply the default for the direction.
    OrderItem orderItem() {
        OrderItem item;
        item.expr = expr();
        if (accept("DESC"))
            item.descending = true;
        else
            accept("ASC");
        if (accept("NULLS")) {
            if (accept("FIRST"))
                item.nullsFirst = true;
            else if (accept("LAST"))
                item.nullsFirst = false;
            else
                fail(933, "SQL command not properly ended");
        }
        return item;
    }

    // --- expressions, by precedence --------------------------------------------------------
    ExprPtr make(ExprKind kind, std::size_t offset) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->offset = offset;
        return e;
    }

    // The offset is that of the left operand, so a position taken from the node points to where
    // the whole expression starts. It is read before a is moved away.
    ExprPtr binary(std::string op, ExprPtr a, ExprPtr b) {
        auto e = make(ExprKind::Binary, a->offset);
        e->text = std::move(op);
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return finish(std::move(e));
    }

    static bool arithmetic(std::string_view op) {
        return op == "+" || op == "-" || op == "*" || op == "/";
    }

    // `chain op next` where the operators of one level are read from left to right: a run of
    // one operator (||, AND, OR), or of + and -, or of * and /, is one node with a term per
    // operand, so a chain of any length is a tree of height 2. `open` says that `chain` is the
    // node this run built (not an operand in parentheses).
    ExprPtr extend(ExprPtr chain, bool& open, const std::string& op, ExprPtr next) {
        const bool sameRun =
            open && (arithmetic(op) ? arithmetic(chain->text.substr(0, 1)) : chain->text == op);
        if (!sameRun) {
            open = true;
            return binary(op, std::move(chain), std::move(next));
        }
        if (arithmetic(op)) chain->text += op;
        chain->height = std::max(chain->height, next->height + 1);
        chain->args.push_back(std::move(next));
        // Appending does not go through finish(), so the height is brought up to date, checked and
        // noted by hand.
        checkHeight(chain->height);
        noteHeight(chain->height);
        return chain;
    }

    // Every later stage walks the tree recursively, so its height is bounded here, whatever the
    // size of the statement: long flat chains (1+1+..., OR after OR) are built in loops and
    // refused once the tree they make is too tall; nesting by parentheses is refused sooner,
    // as the parser itself recurses on it.
    static constexpr int kMaxHeight = 400;
    // Counts query() and expr() together. A select item uses two levels before its first
    // parenthesis, so 118 nested pairs around it are accepted and the 119th is refused.
    static constexpr int kMaxDepth = 120;

    [[noreturn]] void tooDeep(int maximum) {
        fail(3095, "expression level is too deep, maximum " + std::to_string(maximum));
    }
    void checkHeight(int height) {
        if (height > kMaxHeight) tooDeep(kMaxHeight);
    }
    // Does nothing outside a query, as in the WHERE of an UPDATE; there the check in finish() is
    // enough.
    void noteHeight(int height) {
        if (!queryHeights_.empty()) queryHeights_.back() = std::max(queryHeights_.back(), height);
    }
    // Sets a node's height from its children's and checks it.
    ExprPtr finish(ExprPtr e) {
        int h = e->query ? e->query->height : 0;
        for (const auto& a : e->args) h = std::max(h, a->height);
        if (e->over) {
            for (const auto& a : e->over->partitionBy) h = std::max(h, a->height);
            for (const auto& a : e->over->orderBy) h = std::max(h, a.first->height);
        }
        e->height = h + 1;
        checkHeight(e->height);
        noteHeight(e->height);
        return e;
    }

    // Nesting by parentheses and subqueries: the parser recurses once per level.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > kMaxDepth) p.tooDeep(kMaxDepth);
        }
        ~DepthGuard() { --p.depth_; }
    };

    ExprPtr expr() {
        DepthGuard guard(*this);
        return orExpr();
    }

    ExprPtr orExpr() {
        auto e = andExpr();
        bool open = false;
        while (accept("OR")) e = extend(std::move(e), open, "OR", andExpr());
        return e;
    }

    ExprPtr andExpr() {
        auto e = notExpr();
        bool open = false;
        while (accept("AND")) e = extend(std::move(e), open, "AND", notExpr());
        return e;
    }

    // The NOTs are collected in a loop, not by recursion, so a long run of them cannot exhaust the
    // stack and is stopped by the height limit. They are applied from the last to the first, so
    // the leftmost becomes the outermost node.
    ExprPtr notExpr() {
        std::vector<std::size_t> nots;
        while (isWord("NOT")) nots.push_back(toks_[pos_++].offset);
        auto e = predicate();
        for (auto at = nots.rbegin(); at != nots.rend(); ++at) {
            auto n = make(ExprKind::Unary, *at);
            n->text = "NOT";
            n->args.push_back(std::move(e));
            e = finish(std::move(n));
        }
        return e;
    }

    // The position of the ")" closing a row "(a, b, ...)" that starts at pos_ and is followed by
    // [NOT] IN, or 0.
    std::size_t rowBeforeIn() const {
        if (!is(Tok::Op, "(") || atQueryAfter(pos_ + 1)) return 0;
        int depth = 0;
        bool comma = false;
        for (std::size_t i = pos_; i < toks_.size() && toks_[i].kind != Tok::End; ++i) {
            const Token& t = toks_[i];
            if (t.kind != Tok::Op) continue;
            if (t.text == "(") ++depth;
            // Only commas directly inside the outer parentheses make a row. In (f(a, b)) IN (1)
            // the comma is at depth 2, so the text is read as an ordinary parenthesised value.
            if (t.text == "," && depth == 1) comma = true;
            if (t.text == ")" && --depth == 0) {
                const Token& next = toks_[std::min(i + 1, toks_.size() - 1)];
                const Token& second = toks_[std::min(i + 2, toks_.size() - 1)];
                const auto word = [](const Token& k, std::string_view w) {
                    return k.kind == Tok::Ident && k.text == w;
                };
                const bool in = word(next, "IN") || (word(next, "NOT") && word(second, "IN"));
                return comma && in ? i : 0;
            }
        }
        return 0;
    }

    // (a, b) [NOT] IN ((1, 2), (3, 4)): the rows compare element by element, as
    // (a = 1 AND b = 2) OR (a = 3 AND b = 4) does (a NULL element makes its row unknown). Each
    // element of the left row is parsed again for each row of the list. (a, b) [NOT] IN
    // (subquery) is an InQuery of the row's elements.
    ExprPtr rowInList() {
        const std::size_t offset = cur().offset;
        std::vector<std::size_t> elements;
        std::vector<ExprPtr> row;
        ++pos_;
        do {
            elements.push_back(pos_);
            row.push_back(expr());
        } while (acceptOp(","));
        expectOp(")");
        const bool negated = accept("NOT");
        expect("IN");
        expectOp("(");
        if (atQuery()) {
            auto e = make(ExprKind::InQuery, offset);
            e->negated = negated;
            e->args = std::move(row);
            e->query = query();
            expectOp(")");
            return finish(std::move(e));
        }
        auto any = make(ExprKind::Binary, offset);
        any->text = "OR";
        do {
            expectOp("(");
            auto all = make(ExprKind::Binary, offset);
            all->text = "AND";
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i) expectOp(",");
                auto value = expr();
                // Nodes have a single owner, so a left element cannot be shared between rows. pos_
                // jumps back to parse it anew and then returns to just after the value. Saving it
                // must come after expr() has read the value.
                const std::size_t resume = pos_;
                pos_ = elements[i];
                auto element = expr();
                pos_ = resume;
                all->args.push_back(binary("=", std::move(element), std::move(value)));
            }
            // A row with too many values stops here with 907; one with too few stops earlier at
            // the missing comma with 917.
            expectOp(")");
            any->args.push_back(all->args.size() == 1 ? std::move(all->args[0])
                                                      : finish(std::move(all)));
        } while (acceptOp(","));
        expectOp(")");
        ExprPtr e = any->args.size() == 1 ? std::move(any->args[0]) : finish(std::move(any));
        // The expanded comparison has no node with a negated flag, so NOT is put around the whole
        // of it.
        if (!negated) return e;
        auto n = make(ExprKind::Unary, offset);
        n->text = "NOT";
        n->args.push_back(std::move(e));
        return finish(std::move(n));
    }

    // Reads at most one comparison or test. The operands come from additive(), which stops at AND,
    // OR and NOT, so those are left for the callers.
    ExprPtr predicate() {
        // Must be tried first: additive() would take the "(" as a parenthesised expression and
        // fail at the comma.
        if (rowBeforeIn()) return rowInList();
        if (isWord("EXISTS")) {
            auto e = make(ExprKind::Exists, cur().offset);
            ++pos_;
            expectOp("(");
            e->query = query();
            expectOp(")");
            return finish(std::move(e));
        }
        auto e = additive();
        static const std::unordered_set<std::string_view> cmp = {
            "=", "<>", "!=", "^=", "<", "<=", ">", ">="};
        if (at(Tok::Op) && cmp.count(cur().text)) {
            std::string op = cur().text;
            // The three spellings of "not equal" are stored as one, so later stages only meet
            // "<>".
            if (op == "!=" || op == "^=") op = "<>";
            ++pos_;
            if (isWord("ANY") || isWord("SOME") || isWord("ALL")) fail(905, "missing keyword");
            return binary(op, std::move(e), additive());
        }
        // A NOT at this point belongs to BETWEEN, IN or LIKE. Followed by something else it is an
        // error, and for that reason IS is tested only after the check; its own NOT comes after
        // IS.
        const bool negated = accept("NOT");
        if (accept("BETWEEN")) {
            auto b = make(ExprKind::Between, e->offset);
            b->negated = negated;
            b->args.push_back(std::move(e));
            b->args.push_back(additive());
            // This AND belongs to BETWEEN. In "x BETWEEN 1 AND 5 AND y = 2" the bounds are 1 and
            // 5, and the second AND is left for andExpr().
            expect("AND");
            b->args.push_back(additive());
            return finish(std::move(b));
        }
        if (accept("IN")) return inPredicate(std::move(e), negated);
        if (accept("LIKE")) {
            auto l = make(ExprKind::Like, e->offset);
            l->negated = negated;
            l->args.push_back(std::move(e));
            l->args.push_back(additive());
            // The number of args tells whether ESCAPE was given: two without it, three with it.
            if (accept("ESCAPE")) l->args.push_back(additive());
            return finish(std::move(l));
        }
        if (negated) fail(905, "missing keyword");
        if (accept("IS")) {
            auto n = make(ExprKind::IsNull, e->offset);
            n->negated = accept("NOT");
            expect("NULL");
            n->args.push_back(std::move(e));
            return finish(std::move(n));
        }
        return e;
    }

    // The tested value is args[0] in both forms. For a list the candidates follow from args[1] on,
    // so "x IN (1, 2)" has three args.
    ExprPtr inPredicate(ExprPtr value, bool negated) {
        expectOp("(");
        if (atQuery()) {
            auto e = make(ExprKind::InQuery, value->offset);
            e->negated = negated;
            e->args.push_back(std::move(value));
            e->query = query();
            expectOp(")");
            return finish(std::move(e));
        }
        auto e = make(ExprKind::InList, value->offset);
        e->negated = negated;
        e->args.push_back(std::move(value));
        do e->args.push_back(expr());
        while (acceptOp(","));
        expectOp(")");
        return finish(std::move(e));
    }

    ExprPtr additive() {
        auto e = multiplicative();
        bool open = false;
        while (is(Tok::Op, "+") || is(Tok::Op, "-") || is(Tok::Op, "||")) {
            std::string op = toks_[pos_++].text;
            e = extend(std::move(e), open, op, multiplicative());
        }
        return e;
    }

    ExprPtr multiplicative() {
        auto e = unary();
        bool open = false;
        while (is(Tok::Op, "*") || is(Tok::Op, "/")) {
            std::string op = toks_[pos_++].text;
            e = extend(std::move(e), open, op, unary());
        }
        return e;
    }

    // Signs bind tighter than * and /, so -a * b is (-a) * b. As with NOT, they are gathered in a
    // loop and applied from the innermost outwards. Pointers to the tokens stay valid because
    // toks_ does not change after construction.
    ExprPtr unary() {
        std::vector<const Token*> signs;
        while (is(Tok::Op, "-") || is(Tok::Op, "+")) signs.push_back(&toks_[pos_++]);
        auto e = primary();
        for (auto sign = signs.rbegin(); sign != signs.rend(); ++sign) {
            auto u = make(ExprKind::Unary, (*sign)->offset);
            u->text = (*sign)->text;
            u->args.push_back(std::move(e));
            e = finish(std::move(u));
        }
        return e;
    }

    ExprPtr primary() {
        const Token& t = cur();
        switch (t.kind) {
            case Tok::Number: {
                auto e = make(ExprKind::Number, t.offset);
                e->text = t.text;
                ++pos_;
                return e;
            }
            case Tok::String: {
                auto e = make(ExprKind::String, t.offset);
                e->text = t.text;
                ++pos_;
                return e;
            }
            case Tok::Param: {
                auto e = make(ExprKind::Param, t.offset);
                e->text = t.text;
                ++pos_;
                return e;
            }
            case Tok::Op:
                if (t.text == "(") return parenthesised();
                break;
            case Tok::Ident:
                // NULL and CASE are reserved, so both have to be handled before the reserved-word
                // test below refuses them.
                if (t.text == "NULL") {
                    ++pos_;
                    return make(ExprKind::Null, t.offset);
                }
                // DATE is a literal only when a string follows. Otherwise it is an ordinary
                // identifier, so a column may carry that name.
                if (t.text == "DATE" && peek().kind == Tok::String) {
                    auto e = make(ExprKind::Date, t.offset);
                    e->text = peek().text;
                    pos_ += 2;
                    return e;
                }
                if (t.text == "CASE") return caseExpr();
                if (reserved_[pos_]) break;
                return identifierExpr();
            case Tok::QuotedIdent:
                return identifierExpr();
            default:
                break;
        }
        fail(936, "missing expression");
    }

    // Leaves no node for the parentheses themselves. Grouping survives in the shape of the tree,
    // helped by the open flag of extend(), which keeps an outer run from merging into the returned
    // node.
    ExprPtr parenthesised() {
        const std::size_t offset = cur().offset;
        ++pos_;
        if (atQuery()) {
            auto e = make(ExprKind::Subquery, offset);
            e->query = query();
            expectOp(")");
            return finish(std::move(e));
        }
        auto e = expr();
        expectOp(")");
        return e;
    }

    // All operands share args in written order: the operand if hasOperand, then WHEN and THEN in
    // pairs, then the default if hasElse. "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives x, 1, 'a',
    // 'b'. Both flags are needed to find where the pairs start and end.
    ExprPtr caseExpr() {
        auto e = make(ExprKind::Case, cur().offset);
        ++pos_;
        if (!isWord("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        if (!isWord("WHEN")) fail(905, "missing keyword");
        while (accept("WHEN")) {
            e->args.push_back(expr());
            expect("THEN");
            e->args.push_back(expr());
        }
        if (accept("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expect("END");
        return finish(std::move(e));
    }

    // The outer-join marker is accepted only straight after a name, not after a call or a
    // parenthesised expression.
    ExprPtr identifierExpr() {
        const std::size_t offset = cur().offset;
        Name name = dottedName();
        if (is(Tok::Op, "(")) return call(std::move(name), offset);
        auto e = make(ExprKind::Identifier, offset);
        e->name = std::move(name);
        if (at(Tok::OuterMarker)) {
            e->outerMarker = true;
            ++pos_;
        }
        return e;
    }

    ExprPtr call(Name name, std::size_t offset) {
        auto e = make(ExprKind::Call, offset);
        e->name = std::move(name);
        expectOp("(");
        // TRIM and EXTRACT get their special syntax only when unqualified; a routine of the same
        // name behind a qualifier is read as any call.
        const bool plain = e->name.parts.size() == 1;
        if (plain && e->name.parts[0] == "TRIM" && trimArguments(*e)) {
            expectOp(")");
            return finish(std::move(e));
        }
        if (plain && e->name.parts[0] == "EXTRACT") {
            extractArguments(*e);
            expectOp(")");
            return finish(std::move(e));
        }
        if (is(Tok::Op, "*")) {
            ++pos_;
            e->args.push_back(make(ExprKind::Star, offset));
        } else if (!is(Tok::Op, ")")) {
            if (accept("DISTINCT"))
                e->distinct = true;
            else
                accept("ALL");
            do e->args.push_back(expr());
            while (acceptOp(","));
        }
        expectOp(")");
        if (accept("OVER")) {
            // The presence of over is what marks an analytic call, and an empty OVER () sets it
            // too.
            e->over = std::make_unique<WindowSpec>();
            expectOp("(");
            if (accept("PARTITION")) {
                expect("BY");
                do e->over->partitionBy.push_back(expr());
                while (acceptOp(","));
            }
            if (accept("ORDER")) {
                expect("BY");
                do {
                    auto key = expr();
                    bool desc = accept("DESC");
                    if (!desc) accept("ASC");
                    e->over->orderBy.emplace_back(std::move(key), desc);
                } while (acceptOp(","));
            }
            expectOp(")");
        }
        return finish(std::move(e));
    }

    // TRIM([LEADING|TRAILING|BOTH] [c] FROM s): args s, then c when given; text the side. False
    // for the plain TRIM(s), which is read as any call.
    bool trimArguments(Expr& e) {
        for (const char* side : {"LEADING", "TRAILING", "BOTH"}) {
            if (accept(side)) {
                e.text = side;
                break;
            }
        }
        if (!e.text.empty() && accept("FROM")) {
            e.args.push_back(expr());
            return true;
        }
        const std::size_t start = pos_;
        auto first = expr();
        if (!accept("FROM")) {
            // FROM is known to be absent here, so this always throws: once a side has been named,
            // TRIM cannot be the plain form.
            if (!e.text.empty()) expect("FROM");
            pos_ = start;  // TRIM(s): parsed again as an ordinary argument list
            return false;
        }
        if (e.text.empty()) e.text = "BOTH";
        e.args.push_back(expr());
        // The string comes first although it is written last, so args[0] is the text to trim in
        // every form. TRIM('0' FROM s) gives s, '0' and the side BOTH.
        e.args.push_back(std::move(first));
        return true;
    }

    // EXTRACT(field FROM d): args d; text the field.
    void extractArguments(Expr& e) {
        static const std::unordered_set<std::string_view> fields = {"YEAR", "MONTH",  "DAY",
                                                                    "HOUR", "MINUTE", "SECOND"};
        if (!at(Tok::Ident) || !fields.count(cur().text)) fail(907, "missing right parenthesis");
        e.text = toks_[pos_++].text;
        expect("FROM");
        e.args.push_back(expr());
    }

    std::string_view sql_;
    std::vector<Token> toks_;
    std::vector<bool> reserved_;  // per token: a word that cannot be an identifier or alias
    // Index of the current token. It moves forward except in rowInList() and trimArguments(),
    // which set it back to parse a stretch again.
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::vector<int> queryHeights_;  // per query being parsed: the tallest expression in it
};

}  // namespace

// The text has to live only for the duration of the call, since the nodes hold their own strings.
// Their offsets still refer to it, so it is needed again to describe a position.
std::unique_ptr<Statement> parse(std::string_view sql) {
    return Parser(sql).statement();
}

}  // namespace db::sql
