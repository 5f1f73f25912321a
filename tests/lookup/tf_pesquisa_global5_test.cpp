// TF_PesquisaGlobal5 on a real host database, offscreen: what Open preselects and returns, what a
// search, a sort and the keys do to the rows, the state one lookup leaves to the next, and what a
// refused statement does (lookup/tf_pesquisa_global5.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lookup/lookup_grid_model.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/ui/handlers.h"
#include "platform/ui/languages.h"
#include "tests/lookup/fruit_database.h"

namespace {

using lookup::LookupGrid;

// Seven rows with the codes 1 to 7. With this statement result field 1 is the code and default
// field 2 the name, which are the defaults of Lookup.
const QString kFruit =
    QStringLiteral("select codigo \"Código\", nome \"Nome\" from teste.fruta order by codigo");
// ROWID in front moves the other columns by one: field 1 is the ROWID, 2 is Código and 3 is Nome.
// The same default field 2 therefore selects another search column than with kFruit.
const QString kFruitWithRowid = QStringLiteral(
    "select rowid, codigo \"Código\", nome \"Nome\" from teste.fruta order by codigo");

// The arguments of Open with the values that most tests want. A test names the ones it changes in
// a designated initializer, and these must follow the order in which the fields are declared.
struct Lookup {
    QString sql = kFruit;
    int resultField = 1;
    int defaultField = 2;
    int defaultOperator = 3;
    pgStyle style = pgWordSearch;
    QString orderField = {};
};

// Drives a modal dialog from inside a test. Open does not return until the dialog closes, so open
// runs the test's actions from a timer while the dialog is up, and search fills the strip as a
// user would. The same dialog serves all lookups of one test, so the word and the options of one
// are still there in the next.
class PesquisaTest : public ::testing::Test {
  protected:
    // Errors that the dialog passes to the handler end in errors, where a test can count them. The
    // lambda holds this fixture, so TearDown must clear it.
    void SetUp() override {
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    void TearDown() override { ui::setExceptionHandler({}); }

    // Opens the lookup and runs act once it shows (a long first statement handles events before
    // that); a dialog that act leaves open is then cancelled.
    QVariant open(const Lookup& l, const std::function<void()>& act) {
        // A zero interval makes the timer fire whenever the event loop is free. It is a local
        // object and Open blocks below, so it lives exactly as long as the lookup it watches.
        QTimer whenShown;
        whenShown.setInterval(0);
        QObject::connect(&whenShown, &QTimer::timeout, &dialog, [&] {
            // Ticks that come while the first statement is still running find no visible dialog
            // and are ignored; the timer goes on until one does.
            if (!dialog.isVisible()) return;
            // The timer must stop before act runs. act may process events itself, for example in
            // qWaitFor, and a timer still running would then start act a second time inside the
            // first.
            whenShown.stop();
            // Focus and keyboard checks need an active window, which offscreen is not sure to
            // happen by itself.
            QApplication::setActiveWindow(&dialog);
            act();
            // Without this an act that leaves the dialog up would keep Open from returning and
            // hang the test.
            if (dialog.isVisible()) dialog.reject();
        });
        // Must come before Open, since nothing after that call runs until the dialog has closed.
        whenShown.start();
        return dialog.Open(l.sql, l.resultField, l.defaultField, l.defaultOperator, l.style,
                           l.orderField);
    }

    // The word has to come first: B_Localiza is disabled while the box is empty, and a click on a
    // disabled button does nothing. operador is the text shown in the list, so it depends on the
    // language in use. A search that finds one row closes the dialog before this returns.
    void search(const QString& word, QRadioButton* caseOption, const QString& operador) {
        dialog.Word_Search->setText(word);
        caseOption->setChecked(true);
        dialog.ComboBox2->setCurrentText(operador);
        dialog.B_Localiza->click();
    }

    // The grid's rows, as the text of one column.
    QStringList column(int index) const {
        // Lists the rows the model reports at this moment. On a large result that can be fewer
        // than the statement has, until the rows are counted.
        const QAbstractItemModel& m = *dialog.DBGrid1->model();
        QStringList texts;
        for (int row = 0; row < m.rowCount(); ++row) texts << m.index(row, index).data().toString();
        return texts;
    }

    // Gives -1 when the grid has no current row, as on an empty result.
    int currentRow() const { return dialog.DBGrid1->currentIndex().row(); }
    // The cast is not checked at run time. It holds as long as the grid's model is a
    // LookupGridModel itself, so a proxy placed between them would break it.
    lookup::LookupGridModel& model() const {
        return static_cast<lookup::LookupGridModel&>(*dialog.DBGrid1->model());
    }

    // Declared before the dialog so that it is destroyed after it, since the dialog's query runs
    // on this database.
    lookup_test::FruitDatabase database;
    TF_PesquisaGlobal5 dialog;
    std::vector<std::string> errors;
};

TEST_F(PesquisaTest, OpenShowsEveryRowWithTheDefaultsChosenAndTheFocusInTheSearchBox) {
    // Set at the end of the callback to prove that it ran. If the dialog did not show, the
    // expectations inside would be skipped without a failure.
    bool checked = false;
    open({}, [&] {
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        EXPECT_EQ(dialog.ComboBox1->currentText(), "Nome");
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
        EXPECT_EQ(currentRow(), 0);
        EXPECT_EQ(dialog.windowTitle(), "Pesquisa ");
        EXPECT_TRUE(dialog.DBGrid1->horizontalHeader()->sectionsClickable());
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(dialog.Query.active()) << "Open closes the query before it returns";
}

// A long value widens its column, a long title its own; neither is cut to a default width.
TEST_F(PesquisaTest, ColumnsFitTheirBoldTitlesAndFirstRows) {
    const QString value =
        QStringLiteral("uma descrição bem mais longa que qualquer largura padrão");
    const QString title = QStringLiteral("Um título bem mais longo que o seu valor");
    // The two columns pull in opposite ways: the first has a value longer than its title, the
    // second the value 1 under a long title. A width taken from the titles alone, or from the rows
    // alone, fails one of the two checks.
    open({.sql = QStringLiteral("select '%1' \"Descrição\", 1 \"%2\" from dual").arg(value, title)},
         [&] {
             // The titles are measured in bold, which is wider than the header's plain font, so
             // that a title still fits when it is drawn bold.
             QFont bold = dialog.DBGrid1->horizontalHeader()->font();
             bold.setBold(true);
             EXPECT_GE(dialog.DBGrid1->columnWidth(0),
                       dialog.DBGrid1->fontMetrics().horizontalAdvance(value));
             EXPECT_GE(dialog.DBGrid1->columnWidth(1), QFontMetrics(bold).horizontalAdvance(title));
         });
}

// Which search column and operator Open preselects: fields count over every column, ROWID
// included, and the ROWID entry itself is left out of the list.
TEST_F(PesquisaTest, DefaultFieldAndOperatorPreselectOverAllColumns) {
    struct Case {
        QString sql;
        int defaultField;
        int defaultOperator;
        QStringList columns;
        QString column;  // empty: none selected
        QString operador;
    };
    const QString oneColumn = QStringLiteral("select nome \"Nome\" from teste.fruta");
    // The operators count from 1 to 9, Iniciado to <>, so 10 selects none. Fields 0 and 2 lie
    // outside a one-column statement and select no column. With ROWID in front, field 2 is Código
    // and 3 is Nome, while field 1 is the ROWID itself, which the list leaves out, so nothing is
    // selected.
    for (const Case& c : {
             Case{kFruit, 1, 1, {"Código", "Nome"}, "Código", "Iniciado"},
             Case{kFruit, 2, 9, {"Código", "Nome"}, "Nome", "<>"},
             Case{kFruit, 2, 10, {"Código", "Nome"}, "Nome", ""},
             Case{oneColumn, 2, 3, {"Nome"}, "", "Contendo"},
             Case{oneColumn, 0, 4, {"Nome"}, "", "="},
             Case{kFruitWithRowid, 2, 3, {"Código", "Nome"}, "Código", "Contendo"},
             Case{kFruitWithRowid, 3, 3, {"Código", "Nome"}, "Nome", "Contendo"},
             Case{kFruitWithRowid, 1, 3, {"Código", "Nome"}, "", "Contendo"},
         }) {
        SCOPED_TRACE(c.sql.toStdString() + " field " + std::to_string(c.defaultField));
        open({.sql = c.sql, .defaultField = c.defaultField, .defaultOperator = c.defaultOperator},
             [&] {
                 QStringList entries;
                 for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                     entries << dialog.ComboBox1->itemText(i);
                 EXPECT_EQ(entries, c.columns);
                 EXPECT_EQ(dialog.ComboBox1->currentText(), c.column);
                 EXPECT_EQ(dialog.ComboBox2->currentText(), c.operador);
             });
    }
}

TEST_F(PesquisaTest, AFirstRowidColumnIsHiddenYetReturned) {
    // The database assigns the ROWID, so the expected value is read from the row of code 3 and not
    // written into the test.
    const auto rowid = database.session().query("select rowid from teste.fruta where codigo = 3");
    ASSERT_TRUE(rowid->next());
    const QVariant result = open({.sql = kFruitWithRowid}, [&] {
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden(1));
        // Sections keep their numbers when one is hidden, so 2 is Nome here. The sort renews the
        // rows, and the ROWID column has to stay hidden through that.
        dialog.DBGrid1->horizontalHeader()->sectionClicked(2);
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0)) << "still hidden after a sort";
        // Default field 2 has selected Código in this statement, so the name column must be chosen
        // before searching for a name. The search matches AÇÃO alone and so confirms it, and
        // result field 1 gives its ROWID.
        dialog.ComboBox1->setCurrentText(QStringLiteral("Nome"));
        search(QStringLiteral("ação"), dialog.RadioMaiuscula, QStringLiteral("="));
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(result, session::Field(rowid->value(0)).asVariant());
}

// A search's rows by word, operator and case option, on the name column: none leave an empty
// grid, one confirms that row at once, more leave the dialog open on the first of them.
TEST_F(PesquisaTest, ASearchFindsTheRowsItsWordMatches) {
    // caseOption is a pointer to a member, so the table can name a radio button without tying
    // itself to one dialog; the loop applies it to the fixture's.
    struct Case {
        const char* word;
        const char* operador;
        QRadioButton* TF_PesquisaGlobal5::*caseOption;
        QStringList codes;
    };
    const auto maiuscula = &TF_PesquisaGlobal5::RadioMaiuscula;
    const auto minuscula = &TF_PesquisaGlobal5::RadioMinuscula;
    const auto identico = &TF_PesquisaGlobal5::RadioIdentico;
    // With upper or lower case chosen, letter case doesn't matter: "ana" finds BANANA and Banana,
    // while the exact option finds Banana alone. Fruit 6 is missing from both the blank search and
    // <> Uva, as a null name would be in SQL. Quotes and SQL text in the word are compared as
    // plain characters and find nothing.
    for (const Case& c : {
             Case{"ana", "Contendo", maiuscula, {"1", "2"}},
             Case{"ana", "Contendo", identico, {"2"}},
             Case{"NA", "Finalizado", maiuscula, {"1", "2"}},
             Case{"Ban", "Iniciado", identico, {"2"}},
             Case{"ação", "Contendo", maiuscula, {"3"}},
             Case{"AÇÃO", "Contendo", minuscula, {"3"}},
             Case{"ação", "Contendo", identico, {}},
             Case{"MAÇÃ", "=", maiuscula, {"5"}},
             Case{"o'neil", "Contendo", maiuscula, {"4"}},
             Case{"   ", "Contendo", maiuscula, {"1", "2", "3", "4", "5", "7"}},
             Case{"Uva", "<>", identico, {"1", "2", "3", "4", "5"}},
             Case{"zzz", "Contendo", maiuscula, {}},
             Case{"x' OR 1=1 --", "Contendo", maiuscula, {}},
             Case{"x' OR '1'='1", "=", identico, {}},
             Case{"'; DELETE FROM teste.fruta; --", "=", identico, {}},
         }) {
        SCOPED_TRACE(std::string(c.word) + " " + c.operador);
        bool stayedOpen = false;
        QStringList rows;
        // Starts at -2 because -1 already stands for a grid without a current row, so a callback
        // that did not run can be told from an empty result.
        int current = -2;
        const QVariant result = open({}, [&] {
            search(QString::fromUtf8(c.word), dialog.*c.caseOption, QString::fromUtf8(c.operador));
            // Taken right after the search, because one matching row closes the dialog within the
            // click. OK is then pressed just for the cases that are still open.
            stayedOpen = dialog.isVisible();
            rows = column(0);
            current = currentRow();
            if (stayedOpen) dialog.B_OK->click();
        });
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The row was confirmed by the search itself, so the result is checked although B_OK was
        // not clicked. The rows left in the grid are not compared in this case.
        if (c.codes.size() == 1) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(result.toDouble(), c.codes.front().toDouble());
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(rows, c.codes);
        if (c.codes.isEmpty()) {
            EXPECT_FALSE(result.isValid()) << "OK on an empty grid";
        } else {
            EXPECT_EQ(current, 0);
            EXPECT_EQ(result.toString(), c.codes.front());
        }
    }
    // None of the words changed the table, including the one that spells out a DELETE.
    EXPECT_EQ(database.fruitCount(), 7);
}

TEST_F(PesquisaTest, SortsAndSearchesKeepEachOther) {
    open({}, [&] {
        QHeaderView& titles = *dialog.DBGrid1->horizontalHeader();
        // Sorts by name before any search. The search that follows must keep this order, and the
        // click on the code title after it must keep the searched rows: 1, 2, 3, 5 and 7, without
        // the names that hold no a.
        titles.sectionClicked(1);
        EXPECT_EQ(column(1).first(), "AÇÃO");
        search(QStringLiteral("a"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
        EXPECT_EQ(column(1), (QStringList{"AÇÃO", "BANANA", "Banana", "Maçã", "Uva"}));
        titles.sectionClicked(0);
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "5", "7"}));
        titles.sectionClicked(0);
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "5", "7"})) << "always ascending";
        // Two rows match, so the dialog stays open and the sort can be tried again on a narrower
        // search.
        search(QStringLiteral("an"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
        titles.sectionClicked(1);
        EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    });
    // The blanks around the name check that the order field is still recognized with them, and
    // sorting by it brings AÇÃO to the top before any click.
    open({.orderField = QStringLiteral(" Nome ")},
         [&] { EXPECT_EQ(column(1).first(), "AÇÃO") << "OrderField sorts from the start"; });
    EXPECT_TRUE(errors.empty());
}

// Every way out of the dialog: the cancelling ones return null, the confirming ones the value of
// the current row.
TEST_F(PesquisaTest, CancellingReturnsNullAndConfirmingTheCurrentRow) {
    struct Case {
        const char* way;
        std::function<void(TF_PesquisaGlobal5&)> leave;
        bool confirms;
    };
    // Builds a way out that sends one key to one widget. The widget is picked by a plain function
    // pointer, so the pickers below must be lambdas without captures; one with a capture would not
    // convert.
    const auto key = [](QWidget* (*widget)(TF_PesquisaGlobal5&), Qt::Key k) {
        return [widget, k](TF_PesquisaGlobal5& d) { QTest::keyClick(widget(d), k); };
    };
    const auto grid = [](TF_PesquisaGlobal5& d) -> QWidget* { return d.DBGrid1; };
    const auto searchBox = [](TF_PesquisaGlobal5& d) -> QWidget* { return d.Word_Search; };
    const auto operators = [](TF_PesquisaGlobal5& d) -> QWidget* { return d.ComboBox2; };
    // Clicks the current row's cell before double-clicking it, at a position taken from the grid
    // at that moment. It therefore relies on the current index being set and in view.
    const auto doubleClick = [](TF_PesquisaGlobal5& d) {
        const QRect cell = d.DBGrid1->visualRect(d.DBGrid1->currentIndex());
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    };
    for (const Case& c : {
             Case{"B_Cancela", [](auto& d) { d.B_Cancela->click(); }, false},
             Case{"Esc in the grid", key(grid, Qt::Key_Escape), false},
             Case{"Esc in the search box", key(searchBox, Qt::Key_Escape), false},
             Case{"the window's frame", [](auto& d) { d.close(); }, false},
             Case{"Cancela1", [](auto& d) { d.Cancela1->trigger(); }, false},
             Case{"B_OK", [](auto& d) { d.B_OK->click(); }, true},
             Case{"OK1", [](auto& d) { d.OK1->trigger(); }, true},
             Case{"Enter in the grid", key(grid, Qt::Key_Return), true},
             Case{"Enter in the operator list", key(operators, Qt::Key_Return), true},
             Case{"a double click", doubleClick, true},
         }) {
        SCOPED_TRACE(c.way);
        const QVariant result = open({}, [&] {
            // Moves off row 0, where the dialog starts, to the row of code 3. A way out that
            // returned the first row instead of the current one would give 1.
            dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(2, 1));
            c.leave(dialog);
            // Checked inside the callback, since open cancels a dialog that is still up afterwards
            // and would hide a way out that did nothing.
            EXPECT_FALSE(dialog.isVisible());
        });
        if (c.confirms) {
            EXPECT_EQ(result.toDouble(), 3);
        } else {
            EXPECT_FALSE(result.isValid());
        }
    }
}

TEST_F(PesquisaTest, EnterInTheSearchBoxSearchesThenGoesToTheGridAndF3Searches) {
    open({}, [&] {
        // Two fruits match, which keeps the dialog up. A word that matches one row would confirm
        // it, and the step from the search box to the grid could not be seen.
        dialog.Word_Search->setText(QStringLiteral("an"));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter in the search box does not confirm";
        EXPECT_EQ(column(0), (QStringList{"1", "2"}));
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        dialog.Word_Search->setText(QStringLiteral("a"));
        // F3 searches with the word now in the box although the focus is in the grid: five names
        // contain an a.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "5", "7"}));
        dialog.Word_Search->setFocus();
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search) << "F3 stays where it is";
    });
}

TEST_F(PesquisaTest, TheGridAloneHasNoSearch) {
    open({.style = pgSingle}, [&] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.B_Localiza->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        // Uva matches a single row, so if F3 still searched, the dialog would confirm it and
        // close. Seven rows afterwards show that the key did nothing.
        dialog.Word_Search->setText(QStringLiteral("Uva"));
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(column(0).size(), 7);
    });
}

TEST_F(PesquisaTest, TheContextMenusOpenWhereTheyBelongAndSearchEvenWithLocalizarDisabled) {
    // Turns a menu into a list of texts, each entry with its shortcut and separators as "-", so
    // that order, caption and key are compared together.
    const auto entries = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + u' ' + a->shortcut().toString());
        return texts;
    };
    EXPECT_EQ(entries(dialog.PopupMenu1),
              (QStringList{"&Localizar F3", "-", "OK Return", "Cancela Esc"}));
    EXPECT_EQ(entries(dialog.PopupMenu2), (QStringList{"Localizar Return"}));
    open({}, [&] {
        const std::pair<QWidget*, QMenu*> owners[] = {
            {dialog.DBGrid1->viewport(), dialog.PopupMenu1},
            {&dialog, dialog.PopupMenu1},
            {dialog.Word_Search, dialog.PopupMenu2}};
        for (const auto& [widget, menu] : owners) {
            // The event is built by hand and sent straight to the widget, with the global position
            // that a menu needs to place itself.
            QContextMenuEvent request(QContextMenuEvent::Mouse, {5, 5},
                                      widget->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(widget, &request);
            EXPECT_TRUE(menu->isVisible()) << widget->objectName().toStdString();
            // PopupMenu1 belongs to two of the owners. Left open by the first, it would make the
            // check for the second pass without any request being answered.
            menu->close();
        }
        // An empty box disables the button, but the menu's action searches all the same. The empty
        // word behaves like one of blanks and finds every fruit but number 6.
        dialog.Word_Search->clear();
        ASSERT_FALSE(dialog.B_Localiza->isEnabled());
        dialog.Pesquisar1->trigger();
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5", "7"})) << "an empty word";
        dialog.Word_Search->setText(QStringLiteral("an"));
        dialog.Word_Search->setFocus();
        // The menu entry of the search box does what Enter does there: it searches and then moves
        // the focus to the grid.
        dialog.Localizar1->trigger();
        EXPECT_EQ(column(0), (QStringList{"1", "2"}));
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
    });
}

// The server's work of a search and of a sort happens under the wait cursor, and the normal
// cursor is back when each ends.
TEST_F(PesquisaTest, TheWaitCursorShowsWhileASearchOrASortRuns) {
    // The handler is called as a statement works, so the table has to be large enough for a search
    // and a sort to reach it at least once each.
    database.addNumbers(10'000);
    std::vector<bool> waiting;
    open({.sql = QStringLiteral("select numero \"Número\" from teste.numero"), .defaultField = 1},
         [&] {
             // Notes at each call whether the wait cursor is showing. overrideCursor returns null
             // when none is set, so the pointer is tested before its shape.
             database.session().setProgressHandler([&] {
                 const QCursor* cursor = QApplication::overrideCursor();
                 waiting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
                 return true;
             });
             // Nineteen numbers up to 10,000 contain 999: 999, 1999 and so on to 9999, and 9990 to
             // 9998. With more than one row the dialog stays open for the sort.
             search(QStringLiteral("999"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
             // Kept so that the sort can be checked for calls of its own; without it, the search's
             // calls alone would satisfy the test.
             const std::size_t searchSteps = waiting.size();
             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
             dialog.DBGrid1->horizontalHeader()->sectionClicked(0);
             // Removed as soon as the sort ends, so that later statements, which need not run
             // under the wait cursor, add no entries to the list.
             database.session().setProgressHandler({});
             EXPECT_GT(searchSteps, 0u);
             EXPECT_GT(waiting.size(), searchSteps);
             EXPECT_EQ(std::count(waiting.begin(), waiting.end(), false), 0);
             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
         });
}

// The word, the case option and B_Localiza stay from one lookup to the next; the word comes back
// selected, so typing replaces it.
TEST_F(PesquisaTest, TheNextLookupStartsWithThePreviousWordSelected) {
    open({}, [&] {
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        QTest::keyClicks(dialog.Word_Search, QStringLiteral("  "));
        EXPECT_TRUE(dialog.B_Localiza->isEnabled()) << "blanks count";
        dialog.Word_Search->clear();
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        dialog.Word_Search->setText(QStringLiteral("ban"));
        dialog.RadioIdentico->setChecked(true);
    });
    // Uses another statement on purpose: the word and the case option belong to the dialog and not
    // to the lookup that left them.
    open({.sql = kFruitWithRowid}, [&] {
        EXPECT_EQ(dialog.Word_Search->selectedText(), "ban");
        EXPECT_TRUE(dialog.RadioIdentico->isChecked());
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        // Goes through the keyboard and not setText, because only typing replaces a selection. If
        // the word were not selected, the box would hold both words.
        QTest::keyClicks(dialog.Word_Search, QStringLiteral("Uva"));
        EXPECT_EQ(dialog.Word_Search->text(), "Uva");
    });
}

TEST_F(PesquisaTest, ARefusedSearchReachesTheHandlerAndLeavesTheDialogOpenAndEmpty) {
    // Field 2 of a one-column statement selects no search column, so the search has nothing to
    // compare with and throws. The error goes to the handler, and the grid is left empty instead
    // of keeping the rows from before.
    open({.sql = QStringLiteral("select nome \"Nome\" from teste.fruta"), .defaultField = 2}, [&] {
        search(QStringLiteral("a"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
        EXPECT_EQ(errors.size(), 1u) << "no search column";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
        // Choosing a column is enough to recover: the same dialog and query then run the next
        // search, and its two matches keep the lookup open.
        dialog.ComboBox1->setCurrentIndex(0);
        search(QStringLiteral("ban"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
        EXPECT_EQ(column(0), (QStringList{"BANANA", "Banana"})) << "the next search mends it";
    });
}

TEST_F(PesquisaTest, AStatementRefusedByOpenGoesToTheCallerWithoutTheDialog) {
    // The first statement names a column the table lacks; the second is valid, but the order field
    // matches no column. Both must fail before the dialog shows.
    for (const Lookup& l : {Lookup{.sql = QStringLiteral("select sem_coluna from teste.fruta")},
                            Lookup{.orderField = QStringLiteral("Sem Coluna")}}) {
        bool shown = false;
        // A way out in case Open shows the dialog after all: the timer then closes it, so the test
        // fails on shown instead of hanging.
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            dialog.reject();
        });
        // Calls Open directly, since it has to be seen to throw and the repeating timer of the
        // open helper has no dialog to wait for.
        EXPECT_ANY_THROW(dialog.Open(l.sql, 1, 2, 3, l.style, l.orderField));
        // Lets the single shot fire now if Open did not handle events. It refers to shown, which
        // is gone after this pass of the loop, while the dialog it is tied to lives on.
        QApplication::processEvents();
        EXPECT_FALSE(shown);
        EXPECT_FALSE(dialog.Query.active());
    }
}

// The first rows show before the rest are counted; the count, in the background, sizes the grid
// to the whole result, while memory keeps a window of rows.
TEST_F(PesquisaTest, ALargeResultShowsWithoutKeepingEveryRow) {
    database.addNumbers(10'000);
    open({.sql = QStringLiteral("select numero \"Número\" from teste.numero order by 1"),
          .defaultField = 1},
         [&] {
             EXPECT_LT(model().rowsInMemory(), 10'000);
             dialog.DBGrid1->scrollToBottom();
             // qWaitFor goes on handling events while it waits, which the background count needs
             // to finish. The row count is read after that, when it must equal the whole result.
             ASSERT_TRUE(QTest::qWaitFor([&] { return model().count().has_value(); }));
             EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 10'000)
                 << "the grid grows to the count";
             EXPECT_LT(model().rowsInMemory(), 10'000);
         });
}

// One Ctrl+End, before the rows are counted, goes to the last row of a large result and shows
// it; Enter picks it, also once the view has left it and it is no longer in memory.
TEST_F(PesquisaTest, OneCtrlEndShowsAndPicksTheLastRowOfALargeResult) {
    constexpr int kRows = 200'000;
    database.addNumbers(kRows);
    const QVariant picked =
        open({.sql = QStringLiteral("select numero \"Número\", 'linha ' || numero \"Descrição\" "
                                    "from teste.numero order by numero desc"),
              .defaultField = 2},
             [&] {
                 // Confirms that the key press really comes before the count. Were the rows
                 // already counted, the test would not cover the jump to an end that is still
                 // unknown.
                 EXPECT_FALSE(model().count()) << "not counted yet";
                 dialog.DBGrid1->setFocus();
                 QTest::keyClick(dialog.DBGrid1, Qt::Key_End, Qt::ControlModifier);
                 // Rows count from 0, so the last of 200,000 is 199,999. The order is descending,
                 // so that row holds the number 1 and the text "linha 1".
                 EXPECT_EQ(currentRow(), kRows - 1);
                 EXPECT_EQ(model().rowCount(), kRows);
                 EXPECT_EQ(dialog.DBGrid1->currentIndex().siblingAtColumn(1).data().toString(),
                           "linha 1")
                     << "shown at once";
                 EXPECT_LE(model().rowsInMemory(), 2 * lookup::RowWindow::kRows);
                 // The view goes to the middle; the current row stays, no longer in memory.
                 dialog.DBGrid1->verticalScrollBar()->setValue(kRows / 2);
                 // Waits for row 100,000 to be loaded, which pushes the last row out of memory.
                 // The current index must survive this, since it is a position and does not depend
                 // on the row's data.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return model().inMemory(kRows / 2); }));
                 EXPECT_FALSE(model().inMemory(kRows - 1));
                 EXPECT_EQ(currentRow(), kRows - 1);
                 // The picked row has to be fetched again, as its values are no longer held. The
                 // result 1 shows that the last row came back and not one of those in view.
                 QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
             });
    EXPECT_EQ(picked.toDouble(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The widths follow the rows in view: a description that grows with the row number widens its
// column once the long rows are in view, and back at the top the column is narrower again,
// never narrower than its title.
TEST_F(PesquisaTest, ColumnWidthsFollowTheRowsInViewAfterScrolling) {
    constexpr int kRows = 20'000;
    database.addNumbers(kRows);
    // The text's length is the number divided by 200, so it reaches 100 characters at row 20,000,
    // while the rows at the top have next to none and leave the width to the title.
    open({.sql = QStringLiteral("select numero \"N\", lpad('x', numero / 200, 'x') \"D\" "
                                "from teste.numero order by numero"),
          .defaultField = 2},
         [&] {
             LookupGrid& grid = *dialog.DBGrid1;
             grid.setFocus();
             // Waits until the current row is loaded and then handles the events still queued, so
             // the widths are read after the grid has had its chance to adjust them. Measuring
             // straight after the key could give the old width.
             const auto settled = [&] {
                 EXPECT_TRUE(QTest::qWaitFor([&] {
                     const int row = grid.currentIndex().row();
                     return row >= 0 && model().inMemory(row);
                 }));
                 QCoreApplication::processEvents();
             };
             settled();
             // Kept as the reference: the column must be wider than this at the end of the result
             // and have exactly this width again after Ctrl+Home.
             const int atTop = grid.columnWidth(1);
             QFont bold = grid.horizontalHeader()->font();
             bold.setBold(true);
             EXPECT_GE(atTop, QFontMetrics(bold).horizontalAdvance(QStringLiteral("D")));
             QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
             settled();
             const QString last = grid.currentIndex().siblingAtColumn(1).data().toString();
             EXPECT_EQ(last.size(), kRows / 200);
             EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(last));
             EXPECT_GT(grid.columnWidth(1), atTop);
             QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
             settled();
             EXPECT_EQ(grid.columnWidth(1), atTop);
         });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PesquisaTest, EveryControlCarriesItsNameForScreenReaders) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog.B_OK, dialog.B_Cancela, dialog.B_Localiza, dialog.ComboBox1, dialog.ComboBox2,
             dialog.Word_Search, dialog.RadioMaiuscula, dialog.RadioMinuscula, dialog.RadioIdentico,
             dialog.DBGrid1}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        // Finding the control by its object name must lead to the same widget, which fails if the
        // name is missing or another child found first has it too.
        EXPECT_EQ(dialog.findChild<QWidget*>(w->objectName()), w);
    }
    EXPECT_EQ(dialog.B_OK->accessibleName(), "OK");
    EXPECT_EQ(dialog.B_Cancela->accessibleName(), "Cancela");
}

// A search that runs long shows the busy dialog over the lookup; Cancelar stops the statement
// quietly (no error reaches the handler) and the lookup stays open for another search, active
// again, so that its keys answer without a click.
TEST_F(PesquisaTest, ALongSearchShowsItsProgressAndCancelKeepsTheLookupOpen) {
    // Counting compares each number with the whole table, about 36 million comparisons for 6000
    // rows, which gives the busy dialog time to appear. Adding 0 to b.numero keeps an index from
    // shortening that work.
    database.addNumbers(6000);
    // Each row counts the rows below it: the first rows come at once, a search on that count
    // reads them all.
    const QString slow = QStringLiteral(
        "select a.numero \"Número\", (select count(*) from teste.numero b where b.numero + 0 "
        "<= a.numero) \"Abaixo\" from teste.numero a");
    bool shown = false;
    bool stillOpen = false;
    open({.sql = slow, .defaultField = 2}, [&] {
        // Set before the search because that call does not return until the statement ends. The
        // timer fires while the search is handling events, and cancelling there is what lets the
        // call return.
        QTimer::singleShot(700, &dialog, [&] {
            auto* busy = dialog.findChild<QProgressDialog*>(QStringLiteral("StatementProgress"));
            shown = busy && busy->isVisible();
            // Without a busy dialog there is nothing to cancel: the search runs to its end and
            // shown stays false, which fails the test afterwards.
            if (busy) busy->cancel();
        });
        // No number contains an x, so no row can end the search early and every count would have
        // to be worked out.
        search(QStringLiteral("x"), dialog.RadioMaiuscula, QStringLiteral("Contendo"));
        // Read before Escape is sent, because that key is expected to close the lookup and would
        // hide whether cancelling had already done so.
        stillOpen = dialog.isVisible();
        // The window may become active again some time after the busy dialog has gone, so the test
        // waits for it before sending the key.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << "Esc reaches the lookup";
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A lookup made in Portuguese and opened in English reads in English: the search strip, the
// column list and the grid's titles ("Código" is "Code"), the operators ("Iniciado" is "Starts
// with"); the search still runs on the statement's column name and operator, and the rows are
// the data as they are.
TEST_F(PesquisaTest, InEnglishTheLookupReadsInEnglishAndSearchesTheStatementsColumns) {
    ui::QtTranslation translation;
    // The fixture has already built the dialog in Portuguese by now, so the English texts must be
    // put in place when it opens and not when it is made.
    translation.setLanguage(3);
    QStringList columns;
    QStringList operators;
    QStringList titles;
    QStringList captions;
    const QVariant result = open({.defaultField = 1, .defaultOperator = 1}, [&] {
        // The texts are collected while the lookup is up and compared after it closes, since the
        // search at the end of the callback closes the dialog.
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            columns << dialog.ComboBox1->itemText(i);
        for (int i = 0; i < dialog.ComboBox2->count(); ++i)
            operators << dialog.ComboBox2->itemText(i);
        for (int c = 0; c < model().columnCount(); ++c)
            titles << model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        captions << dialog.windowTitle() << dialog.B_OK->text() << dialog.B_Cancela->text()
                 << dialog.B_Localiza->text() << dialog.RadioMaiuscula->text()
                 << dialog.RadioMinuscula->text() << dialog.RadioIdentico->text();
        // The operator is chosen by its English text, yet the search has to use the statement's
        // own operator and the column Código behind "Code". Among the codes 1 to 7 one starts with
        // 1, so the search confirms that row by itself.
        search(QStringLiteral("1"), dialog.RadioMaiuscula, QStringLiteral("Starts with"));
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(columns, QStringList({"Code", "Nome"})) << "a name the catalogues lack is data";
    EXPECT_EQ(operators, QStringList({"Starts with", "Ends with", "Contains", "=", "<", "<=", ">",
                                      ">=", "<>"}));
    EXPECT_EQ(titles, QStringList({"Code", "Nome"}));
    EXPECT_EQ(captions, QStringList({"Lookup ", "&OK", "&Cancel", "&Find", "&Upper case",
                                     "&Lower case", "&Exact"}));
    EXPECT_EQ(result.toInt(), 1) << "the one fruit whose code starts with 1";
}

}  // namespace
