// The lookup dialog's statement lines: what a search word and a column name may become in the
// statement, and how searches and sorts rewrite it at the anchors (lookup/lookup_statement.h).
#include <gtest/gtest.h>

#include <stdexcept>

#include "lookup/lookup_statement.h"

namespace {

using lookup::CaseOption;

// Pins the exact text of the lookup's SQL, from the comparison of one word up to the whole list of
// lines, without a database. Predicado gives the comparison, searchClause puts a column before
// such a comparison, and the two base statement functions lay out the caller's SQL with two anchor
// comments. withSearch, withSort and withSituation take such a list and return a changed one, so
// the tests chain them as a user's clicks would. Whole lines are compared, blanks included.
TEST(LookupStatement, PredicadoKeepsTheWordInsideOneLiteral) {
    struct Case {
        const char* operador;
        const char* valor;
        const char* expected;
        const char* why;
    };
    for (const Case& c : {
             // The percents go inside the quotes, around the trimmed word. Each expected text also
             // ends in one blank, which is part of the comparison.
             Case{"Contendo", "ana", "LIKE '%ana%' ", "percent before and after"},
             Case{"Iniciado", "ana", "LIKE 'ana%' ", "percent after"},
             Case{"Finalizado", "ana", "LIKE '%ana' ", "percent before"},
             Case{"<=", "10", "<= '10' ", "a comparison operator as it is"},
             Case{"<>", "x", "<> 'x' ", "a comparison operator as it is"},
             Case{"Contendo", "O'Neil", "LIKE '%O''Neil%' ", "a quote doubled"},
             Case{"=", "x' OR 1=1 --", "= 'x'' OR 1=1 --' ", "an injection stays in the literal"},
             Case{"=", "''", "= '''''' ", "every quote doubled"},
             Case{"Contendo", " \t ana\r\n", "LIKE '%ana%' ", "blanks and controls trimmed"},
             Case{"Contendo", "   ", "LIKE '%%' ", "a word of blanks is empty"},
             Case{"Contendo", "a b", "LIKE '%a b%' ", "inner blanks kept"},
             Case{"Iniciado", "10%_", "LIKE '10%_%' ", "wildcards typed are wildcards"},
         }) {
        // All rows of the table share this one check, so the why text is what tells a failing row
        // from the others.
        EXPECT_EQ(lookup::Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.expected))
            << c.why;
    }
}

// Only the nine operators of the search strip make a comparison; any other text, which would
// reach the statement as it is, is refused.
TEST(LookupStatement, PredicadoRefusesAnyOtherOperator) {
    // The match is exact: contendo differs from Contendo only in case, and the last entry from =
    // only by its leading blank, yet both must throw. An empty operator has no default either.
    for (const char* operador : {"", "contendo", "LIKE", "= 1 OR 1 =", "<> 'x' --", " ="}) {
        EXPECT_THROW(lookup::Predicado(QString::fromUtf8(operador), QStringLiteral("x")),
                     std::invalid_argument)
            << operador;
    }
}

// The word arrives in the statement already converted, while the column is converted by the SQL
// function. With Upper, ação becomes AÇÃO beside Upper("Nome"), accents included; with AsTyped
// neither side changes and no function is written.
TEST(LookupStatement, SearchClauseComparesColumnAndWordInTheSameCase) {
    struct Case {
        const char* column;
        const char* word;
        CaseOption caseOption;
        const char* expected;
    };
    // The column is written as a quoted identifier: a"b becomes "a""b", and an empty name still
    // gives a pair of quotes.
    for (const Case& c : {
             Case{"Nome", "ação", CaseOption::Upper, R"(WHERE Upper("Nome") LIKE '%AÇÃO%' )"},
             Case{"Nome", "AÇÃO", CaseOption::Lower, R"(WHERE Lower("Nome") LIKE '%ação%' )"},
             Case{"Nome", "Ação", CaseOption::AsTyped, R"(WHERE "Nome" LIKE '%Ação%' )"},
             Case{"Descrição", "x", CaseOption::Upper, R"(WHERE Upper("Descrição") LIKE '%X%' )"},
             Case{R"(a"b)", "x", CaseOption::AsTyped, R"(WHERE "a""b" LIKE '%x%' )"},
             Case{"", "x", CaseOption::AsTyped, R"(WHERE "" LIKE '%x%' )"},
         }) {
        EXPECT_EQ(lookup::searchClause(QString::fromUtf8(c.column), QString::fromUtf8(c.word),
                                       c.caseOption, QStringLiteral("Contendo")),
                  QString::fromUtf8(c.expected));
    }
}

TEST(LookupStatement, TheBaseStatementWrapsTheCallersAsAnInlineView) {
    // The line break is deliberate: the caller's SQL has to stay one entry of the list, whatever
    // it contains.
    const QString sql = QStringLiteral("select 1 \"Código\" from dual\norder by 1");
    // The default column is blank once trimmed, so no ORDER BY line follows the second anchor and
    // the list ends after five entries.
    EXPECT_EQ(lookup::baseStatement(sql, QStringLiteral(" \t")),
              (QStringList{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
    // With a column given, the sort line comes after the second anchor, and the name is trimmed
    // before it is quoted.
    EXPECT_EQ(lookup::baseStatement(sql, QStringLiteral(" Nome\r\n")).last(),
              QStringLiteral("ORDER BY \"Nome\""));
    // The whole text is taken as one name. Its comma and desc stay inside the outer quotes because
    // both inner quotes are doubled, so it cannot turn into two sort columns.
    EXPECT_EQ(lookup::baseStatement(sql, QStringLiteral("a\" desc, \"b")).last(),
              QStringLiteral("ORDER BY \"a\"\" desc, \"\"b\""));
}

// Each step rewrites only its own part: searches the lines between the anchors, sorts the lines
// from the second anchor on, whatever came before.
TEST(LookupStatement, SearchesAndSortsRewriteOnlyTheirOwnLines) {
    const QString sql = QStringLiteral("select nome from teste.fruta");
    const QStringList base = lookup::baseStatement(sql, QStringLiteral("nome"));
    // Builds the seven expected lines: the clause stands alone between the anchors and the order
    // alone after the second, so each check below shows which of the two lines changed.
    const auto statement = [&](const char* clause, const char* order) {
        return QStringList{"SELECT * FROM (",
                           sql,
                           ")",
                           "/* Clausula WHERE */",
                           QString::fromUtf8(clause),
                           "/* Clausula ORDER BY */",
                           QString::fromUtf8(order)};
    };

    // The base has nothing between its anchors, so the first search adds a line there.
    const QStringList searched = lookup::withSearch(base, QStringLiteral("WHERE a"));
    EXPECT_EQ(searched, statement("WHERE a", "ORDER BY \"nome\""));

    // The second search has to replace WHERE a; a line left over would give the statement two
    // WHERE clauses.
    const QStringList researched = lookup::withSearch(searched, QStringLiteral("WHERE b"));
    EXPECT_EQ(researched, statement("WHERE b", "ORDER BY \"nome\""));

    const QStringList sorted = lookup::withSort(researched, QStringLiteral("Código"));
    EXPECT_EQ(sorted, statement("WHERE b", "ORDER BY \"Código\""));
    // Sorting again by the same column changes nothing: withSort sets an order and does not toggle
    // a direction.
    EXPECT_EQ(lookup::withSort(sorted, QStringLiteral("Código")), sorted);

    // A search after a sort keeps the chosen column and does not fall back to the default nome.
    EXPECT_EQ(lookup::withSearch(sorted, QStringLiteral("WHERE c")),
              statement("WHERE c", "ORDER BY \"Código\""));
}

// A word that holds an anchor's text stays a word: the next search and sort still find the
// anchor lines and leave the word's clause whole or replace it whole.
TEST(LookupStatement, AWordHoldingAnAnchorIsNotTakenForOne) {
    // With no default column the base ends at the second anchor, so withSort has to add its line
    // there.
    const QStringList base = lookup::baseStatement(QStringLiteral("select 1 from dual"), {});
    for (const char* word : {"/* Clausula WHERE */", "/* Clausula ORDER BY */"}) {
        SCOPED_TRACE(word);
        const QString clause = lookup::searchClause(QStringLiteral("Nome"), QString::fromUtf8(word),
                                                    CaseOption::AsTyped, QStringLiteral("="));
        const QStringList searched = lookup::withSearch(base, clause);
        const QStringList sorted = lookup::withSort(searched, QStringLiteral("Nome"));
        // The first six entries are the three of the inline view, the first anchor, the clause and
        // the second anchor. A sort may change only what follows them.
        EXPECT_EQ(sorted.mid(0, 6), searched.mid(0, 6));
        // The same steps on a fresh base must give the same list, which shows that nothing of the
        // earlier word is left behind.
        EXPECT_EQ(lookup::withSearch(sorted, QStringLiteral("WHERE x")),
                  lookup::withSort(lookup::withSearch(base, QStringLiteral("WHERE x")),
                                   QStringLiteral("Nome")));
    }
}

}  // namespace

namespace {

// The lists are compared entry by entry, so the order counts as much as the nine texts.
TEST(LookupStatement, TheSecondDialogListsContendoFirst) {
    EXPECT_EQ(lookup::operatorsContainingFirst(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(LookupStatement, TheMultiSelectionStatementIsTheInlineViewT) {
    // This builder takes no default column, so its list ends at the second anchor.
    const QString sql = QStringLiteral("select 0 sel, 1 x from dual");
    EXPECT_EQ(lookup::reportBaseStatement(sql),
              (QStringList{"SELECT T.*  FROM (", sql, ") T ", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
}

// The situation line names its column unquoted, so only a plain name may be written there.
TEST(LookupStatement, TheSituationLineTakesOnlyAPlainColumnName) {
    const QStringList base =
        lookup::reportBaseStatement(QStringLiteral("select 1 ativo from dual"));
    // The two flags stand for active and inactive rows: active alone gives = 1, inactive alone
    // gives = 0. The condition becomes the last line of the list.
    EXPECT_EQ(lookup::withSituation(base, QStringLiteral("ATIVO"), true, false).last(),
              " AND ATIVO = 1 ");
    EXPECT_EQ(lookup::withSituation(base, QStringLiteral("FL_ATIVO"), false, true).last(),
              " AND FL_ATIVO = 0 ");
    // Both flags together need no condition, yet an empty line is still added, so the list grows
    // by one here too.
    EXPECT_EQ(lookup::withSituation(base, QStringLiteral("ATIVO"), true, true).last(), "");
    EXPECT_EQ(lookup::withSituation(base, QStringLiteral("ATIVO"), true, true).size(),
              base.size() + 1);
    // Among these are an empty name, a leading digit, an operator, a semicolon, quotes, a blank,
    // dashes and a letter outside ASCII. Both functions are asked about each name, so the check
    // and the refusal cannot drift apart.
    for (const char* name :
         {"", "1ATIVO", "ATIVO = 1 OR 1", "ATIVO;", "\"ATIVO\"", "A B", "ATIVO--", "ÁTIVO"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(lookup::isPlainIdentifier(QString::fromUtf8(name)));
        EXPECT_THROW(lookup::withSituation(base, QString::fromUtf8(name), true, false),
                     std::invalid_argument);
    }
    // One letter is enough, and digits, underscore, dollar and hash may follow it.
    for (const char* name : {"ATIVO", "a", "FL_ATIVO$2#"}) {
        EXPECT_TRUE(lookup::isPlainIdentifier(QString::fromUtf8(name))) << name;
    }
    // Oracle's names hold at most 128 bytes, so 129 letters are the shortest plain name over that
    // limit.
    EXPECT_FALSE(lookup::isPlainIdentifier(QString(129, u'A'))) << "longer than Oracle's names";
}

}  // namespace
