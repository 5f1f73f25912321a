// TF_PesquisaGlobal's sort by a title as a table of statements: where the statement is cut, and
// which direction each click gives (lookup/ordena_por_coluna.h).
#include <gtest/gtest.h>

#include "lookup/ordena_por_coluna.h"

namespace {

// Checks the function that takes a statement's text and a clicked column and returns the statement
// sorted by that column. The direction of the next click is read from the text itself, from the
// order by and the marker comment an earlier call wrote, so one result can serve as the input of
// the next. The table follows this path for column A from ASC to DESC and back, then covers other
// columns and odd places to cut.
TEST(OrdenaPorColuna, CutsAtTheFirstWhereAndOrderByAndOrdersByTheQuotedColumn) {
    struct Case {
        const char* text;
        // The bare title, without quotes; the function adds them and doubles any quote inside.
        const char* column;
        const char* expected;
        const char* why;
    };
    // Keywords are found in either case, but where is written back in lower case: WHERE a > 1
    // ORDER BY b ends as where a > 1 order by "A" ASC.
    for (const Case& c : {
             // The head keeps its own trailing white space and one blank is added after it. That
             // is why a blank follows the line break here, and why two blanks stand before where
             // in the one-line statements below.
             Case{"select a from t\n", "A", "select a from t\n order by \"A\" ASC /* ORDER ASC */",
                  "no where, no order by: the whole text is the head"},
             Case{"select a from t\nwhere a > 1\n", "A",
                  "select a from t\n where a > 1 order by \"A\" ASC /* ORDER ASC */",
                  "the condition is kept, trimmed"},
             Case{"select a from t\nWHERE a > 1\nORDER BY b\n", "A",
                  "select a from t\n where a > 1 order by \"A\" ASC /* ORDER ASC */",
                  "an order by another column is replaced"},
             Case{"select a from t\norder by \"A\"\n", "A", "select a from t\n",
                  "an order by exactly this column is dropped"},
             Case{"select a from t where x order by \"A\" ASC /* ORDER ASC */\n", "A",
                  "select a from t  where x order by \"A\" DESC /* ORDER DESC */",
                  "the second click descends"},
             Case{"select a from t where x order by \"A\" DESC /* ORDER DESC */\n", "A",
                  "select a from t  where x order by \"A\" ASC /* ORDER ASC */",
                  "the third click ascends"},
             Case{"select a from t where x order by \"A\" ASC /* ORDER ASC */\n", "B",
                  "select a from t  where x order by \"B\" ASC /* ORDER ASC */",
                  "another column starts ascending"},
             Case{"select (select 1 from u where u.k = t.k) s from t where t.k > 0\n", "S",
                  "select (select 1 from u  where u.k = t.k) s from t where t.k > 0 order by "
                  "\"S\" ASC /* ORDER ASC */",
                  "a where inside a subquery of the select list is the first where"},
             Case{"select a from t\n", "x\" desc, \"y",
                  "select a from t\n order by \"x\"\" desc, \"\"y\" ASC /* ORDER ASC */",
                  "a column name stays one quoted identifier"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lookup::ordenaPorColuna(QString::fromUtf8(c.text), QString::fromUtf8(c.column)),
                  QString::fromUtf8(c.expected));
    }
}

}  // namespace
