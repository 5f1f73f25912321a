// The older lookup dialogs TF_PesquisaGlobal and TF_PesquisaGlobal2 on a real host database,
// offscreen: the search word as a bound parameter, the sort toggle and its failure, the results
// of the last confirmed row, and what TF_PesquisaGlobal2 does unlike TF_PesquisaGlobal5
// (lookup/tf_pesquisa_global.h, lookup/tf_pesquisa_global2.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <string>
#include <vector>

#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"
#include "tests/lookup/fruit_database.h"
#include "tests/lookup/while_shown.h"

namespace {

// The name is compared in upper case, so the value bound to :WordSearch has to be in upper case
// too.
const QString kByWord = QStringLiteral(
    "select codigo \"Código\", nome \"Nome\" from teste.fruta\n"
    "where upper(nome) like :WordSearch\norder by codigo");

// Takes the grid as an argument because the fixture holds two dialogs.
QStringList column(const QTableView* grid, int index) {
    const QAbstractItemModel& m = *grid->model();
    QStringList texts;
    for (int row = 0; row < m.rowCount(); ++row) texts << m.index(row, index).data().toString();
    return texts;
}

// Both dialogs live through a whole test, so a later open works on one that still carries what the
// earlier lookup left.
class OlderLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    // Removes the handler before the fixture it refers to is gone.
    void TearDown() override { ui::setExceptionHandler({}); }

    // Open takes no arguments here: the statement and the search mode have to be in place before
    // it runs. setSql takes a list of lines, and the whole statement is passed as one.
    QVariant open(const QString& sql, bool wordSearch, const std::function<void()>& act) {
        lookup.Query.setSql({sql});
        lookup.WordSearch = wordSearch;
        return lookup_test::whileShown(lookup, act, [this] { return lookup.Open(); });
    }

    // The result is field 2, the code, because ROWID is field 1 and counts.
    QVariant open2(int defaultField, int defaultOperator, const std::function<void()>& act) {
        const QString sql = QStringLiteral(
            "select rowid, codigo \"Código\", nome \"Nome\" from teste.fruta order by codigo");
        return lookup_test::whileShown(lookup2, act, [&] {
            return lookup2.Open(sql, 2, defaultField, defaultOperator, pgWordSearch);
        });
    }

    // Outlives both dialogs, since members are destroyed in reverse order.
    lookup_test::FruitDatabase database;
    TF_PesquisaGlobal lookup;
    TF_PesquisaGlobal2 lookup2;
    std::vector<std::string> errors;
};

// The word, upper-cased and trimmed, fills :WordSearch with the mode's percent signs.
TEST_F(OlderLookupTest, TheWordFillsTheParameterByTheChosenMode) {
    struct Case {
        const char* word;
        QRadioButton* TF_PesquisaGlobal::*mode;
        QStringList codes;
    };
    // "  ban  " finds its rows only because the blanks are trimmed, and "ção" finds AÇÃO only if
    // accented letters are upper-cased too. The word is bound and not pasted into the SQL, so the
    // quote in "o'neil" is plain text and "x' or '1'='1" matches no name.
    for (const Case& c : {
             Case{"", &TF_PesquisaGlobal::RadioButton1, {"1", "2", "3", "4", "5", "7"}},
             Case{"  ban  ", &TF_PesquisaGlobal::RadioButton2, {"1", "2"}},
             Case{"na", &TF_PesquisaGlobal::RadioButton3, {"1", "2"}},
             Case{"ção", &TF_PesquisaGlobal::RadioButton1, {"3"}},
             Case{"o'neil", &TF_PesquisaGlobal::RadioButton1, {"4"}},
             Case{"x' or '1'='1", &TF_PesquisaGlobal::RadioButton1, {}},
         }) {
        SCOPED_TRACE(c.word);
        QStringList rows;
        open(kByWord, true, [&] {
            // Six of the seven rows: row 6 does not match even a pattern of percent signs alone,
            // as a null name would not.
            EXPECT_EQ(column(lookup.DBGrid1, 0).size(), 6) << "shown with %%: every name";
            (lookup.*c.mode)->setChecked(true);
            lookup.Word_Search->setText(QString::fromUtf8(c.word));
            lookup.B_Pesquisa->click();
            // Read while the dialog is still open, since the lookup is over once open returns.
            rows = column(lookup.DBGrid1, 0);
            EXPECT_TRUE(lookup.isVisible()) << "one row is not confirmed by itself";
        });
        EXPECT_EQ(rows, c.codes);
    }
    EXPECT_EQ(database.fruitCount(), 7);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OlderLookupTest, TitleClicksToggleTheOrderAndKeepTheSearch) {
    open(kByWord, true, [&] {
        lookup.Word_Search->setText(QStringLiteral("a"));
        lookup.B_Pesquisa->click();
        QHeaderView& titles = *lookup.DBGrid1->horizontalHeader();
        // The first click sorts ascending, the next one reverses the order and the third turns it
        // back. The search for "a" holds throughout: rows 4 and 6 stay out.
        titles.sectionClicked(1);
        EXPECT_EQ(column(lookup.DBGrid1, 1),
                  (QStringList{"AÇÃO", "BANANA", "Banana", "Maçã", "Uva"}));
        titles.sectionClicked(1);
        EXPECT_EQ(column(lookup.DBGrid1, 1),
                  (QStringList{"Uva", "Maçã", "Banana", "BANANA", "AÇÃO"}));
        titles.sectionClicked(1);
        EXPECT_EQ(column(lookup.DBGrid1, 1).first(), "AÇÃO");
        // After three sorts the statement is still a single line, so sort clauses do not pile up
        // as extra lines.
        EXPECT_EQ(lookup.Query.lines().size(), 1) << "one line";
    });
    // This statement brings its own sort clause, on the very column that is then clicked, and the
    // clause stands on a line of its own.
    const QString sorted = QStringLiteral(
        "select codigo \"Código\", nome \"Nome\" from teste.fruta where codigo > 5\n"
        "order by \"Código\"");
    open(sorted, false, [&] {
        lookup.DBGrid1->horizontalHeader()->sectionClicked(0);
        // The comparison is case-sensitive: it looks for the clause as the statement wrote it, in
        // lower case.
        EXPECT_FALSE(lookup.Query.text().contains(QStringLiteral("order by")))
            << lookup.Query.text().toStdString();
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OlderLookupTest, AWordSearchOnAStatementWithoutTheParameterReachesTheHandler) {
    open(QStringLiteral("select nome \"Nome\" from teste.fruta"), true, [&] {
        // The parameter is filled when the dialog shows, so the first error comes before any
        // search; the dialog shows all the same.
        EXPECT_EQ(errors.size(), 1u) << "when shown";
        lookup.B_Pesquisa->click();
        EXPECT_EQ(errors.size(), 2u) << "and on a search";
        EXPECT_TRUE(lookup.isVisible());
    });
    // Stops the test here if nothing was collected, as front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(":WordSearch"), std::string::npos);
}

// A column whose name holds "where" cuts the statement in a wrong place: the database refuses
// it, the message says so, and the old statement runs again.
TEST_F(OlderLookupTest, ARefusedSortShowsErroNoFiltroAndPutsTheStatementBack) {
    // Has to exist before the sort fails: it records the message the dialog shows, so the test can
    // read it afterwards.
    ui::ScriptedMessages messages;
    const QString sql =
        QStringLiteral("select codigo \"Código\", nome \"Nowhere\" from teste.fruta order by 1");
    open(sql, false, [&] {
        lookup.DBGrid1->horizontalHeader()->sectionClicked(1);
        // text() ends the line with a newline, hence the one added to the expected statement.
        EXPECT_EQ(lookup.Query.text(), sql + u'\n');
        // The grid is filled again, so the old statement was not only put back but also run.
        EXPECT_EQ(column(lookup.DBGrid1, 0).size(), 7);
    });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (ui::ShownMessage{ui::ShownMessage::Kind::Error, QStringLiteral("Erro no filtro!")}));
    // The failure is reported by the message alone and does not reach the handler as well.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OlderLookupTest, GetResultsKeepsTheLastConfirmedRow) {
    const QString sql =
        QStringLiteral("select codigo \"Código\", nome \"Nome\" from teste.fruta order by codigo");
    // Counts from 1, so Open returns the name. It is set once and holds for both lookups below.
    lookup.ResultField = 2;
    const QVariant name = open(sql, false, [&] {
        // Row index 1 is code 2, Banana.
        lookup.DBGrid1->setCurrentIndex(lookup.DBGrid1->model()->index(1, 0));
        QTest::keyClick(lookup.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(name.toString(), "Banana");
    EXPECT_FALSE(open(sql, false, [&] {
                     // The second lookup moves to the last row, code 7, and is cancelled there, so
                     // a result taken from the current row instead of the confirmed one would
                     // show.
                     lookup.DBGrid1->setCurrentIndex(lookup.DBGrid1->model()->index(6, 0));
                     QTest::keyClick(lookup.DBGrid1, Qt::Key_Escape);
                 }).isValid());
    EXPECT_EQ(lookup.GetResults(1).toDouble(), 2);
    EXPECT_EQ(lookup.GetResults(2).toString(), "Banana");
    // The statement has two columns; a field past them gives an invalid variant.
    EXPECT_FALSE(lookup.GetResults(3).isValid());
}

// In the search strip Enter searches and moves to the grid; F3 and Esc do nothing there.
TEST_F(OlderLookupTest, TheSearchStripTakesEnterOnlyAndTheGridItsThreeKeys) {
    open(kByWord, true, [&] {
        EXPECT_EQ(QApplication::focusWidget(), lookup.Word_Search);
        lookup.Word_Search->setText(QStringLiteral("an"));
        // The word is already in the box, so if either key searched, the six rows would shrink to
        // two; if Esc cancelled, the dialog would be gone.
        QTest::keyClick(lookup.Word_Search, Qt::Key_Escape);
        QTest::keyClick(lookup.Word_Search, Qt::Key_F3);
        EXPECT_TRUE(lookup.isVisible());
        EXPECT_EQ(column(lookup.DBGrid1, 0).size(), 6);
        QTest::keyClick(lookup.Word_Search, Qt::Key_Return);
        EXPECT_EQ(column(lookup.DBGrid1, 0), (QStringList{"1", "2"}));
        EXPECT_EQ(QApplication::focusWidget(), lookup.DBGrid1);
        lookup.Word_Search->setText(QStringLiteral("uva"));
        // The grid does take F3, and the one row it finds is not confirmed by itself.
        QTest::keyClick(lookup.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(column(lookup.DBGrid1, 0), (QStringList{"7"}));
        QTest::keyClick(lookup.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(lookup.isVisible());
    });
    // The previous showing left "uva" in the box, so the empty text below shows that it was
    // cleared.
    open(kByWord, false, [&] {
        EXPECT_FALSE(lookup.Panel1->isVisible());
        EXPECT_FALSE(lookup.Pesquisar1->isEnabled());
        EXPECT_TRUE(lookup.Word_Search->text().isEmpty()) << "emptied on every show";
    });
}

// TF_PesquisaGlobal2 counts its operators from "Contendo", shows ROWID and lists it, leaves a
// lone row found open, searches on Enter anywhere in the strip, and always sorts ascending.
TEST_F(OlderLookupTest, TheSecondDialogDiffersFromTheLookupDialogWhereItShould) {
    // Field 3 is the name, since ROWID counts as field 1. Operator 1 is "Contendo" here, while in
    // TF_PesquisaGlobal5 it is "Iniciado".
    const QVariant codigo = open2(3, 1, [&] {
        EXPECT_EQ(lookup2.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(lookup2.ComboBox2->itemText(1), "Iniciado");
        EXPECT_EQ(lookup2.ComboBox1->count(), 3) << "ROWID listed";
        EXPECT_EQ(lookup2.ComboBox1->currentText(), "Nome");
        EXPECT_FALSE(lookup2.DBGrid1->isColumnHidden(0)) << "ROWID shown";
        EXPECT_EQ(QApplication::focusWidget(), lookup2.Word_Search);
        lookup2.Word_Search->setText(QStringLiteral("uva"));
        // Enter in the operator list searches here; in TF_PesquisaGlobal5 the same key confirms
        // the row.
        QTest::keyClick(lookup2.ComboBox2, Qt::Key_Return);
        EXPECT_TRUE(lookup2.isVisible()) << "a lone row stays";
        EXPECT_EQ(column(lookup2.DBGrid1, 1), (QStringList{"7"}));
        EXPECT_EQ(QApplication::focusWidget(), lookup2.DBGrid1);
        lookup2.Word_Search->setText(QStringLiteral("an"));
        lookup2.B_Pesquisa->click();
        lookup2.DBGrid1->horizontalHeader()->sectionClicked(2);
        // A second click on the same title would reverse the order in TF_PesquisaGlobal; here
        // BANANA stays before Banana.
        lookup2.DBGrid1->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(column(lookup2.DBGrid1, 2), (QStringList{"BANANA", "Banana"}));
        // Confirms the first row, BANANA, whose field 2 is the code 1.
        QTest::keyClick(lookup2.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(codigo.toDouble(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OlderLookupTest, EveryControlCarriesItsNameForScreenReaders) {
    // Covers the controls of both dialogs; a failure prints the object name of the one without an
    // accessible name.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lookup.B_OK, lookup.B_Cancela, lookup.RadioButton1, lookup.RadioButton2,
             lookup.RadioButton3, lookup.Word_Search, lookup.B_Pesquisa, lookup.DBGrid1,
             lookup2.B_OK, lookup2.B_Cancela, lookup2.B_Pesquisa, lookup2.ComboBox1,
             lookup2.ComboBox2, lookup2.Word_Search, lookup2.RadioIdentico, lookup2.DBGrid1}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(lookup.B_Pesquisa->accessibleName(), "Pesquisar");
}

}  // namespace
