// TF_PesquisaGlobal5Report on a real host database, offscreen: the request and its resets, the
// list each mode returns, the situation strip, the marks, the row colours and the failures that
// show no message (lookup/tf_pesquisa_global5_report.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QTest>
#include <string>
#include <vector>

#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"
#include "tests/lookup/fruit_database.h"
#include "tests/lookup/while_shown.h"

namespace {

// teste.cliente: codigo, nome, markSum (0, 1 or 5: the SEL a statement starts with), ativo.
//   1 Ana 1 active, 2 Bruno 0 inactive, 3 Carla 1 active, 4 Daniel 5 active, 5 Eva 0 inactive
const char* kClients = R"(
    CREATE TABLE "teste.cliente"(codigo INTEGER PRIMARY KEY, nome TEXT, marca INTEGER,
                                 ativo INTEGER);
    INSERT INTO "teste.cliente" VALUES (1, 'Ana', 1, 1), (2, 'Bruno', 0, 0), (3, 'Carla', 1, 1),
        (4, 'Daniel', 5, 1), (5, 'Eva', 0, 0);)";

// Marks the rows by the stored marca, so Ana and Carla start ticked (1) and Bruno does not (0).
// The text doesn't mention ativo, which keeps the situation strip out of the tests that use it.
const QString kMarked = QStringLiteral(
    "select marca sel, codigo \"Código\", nome \"Nome\" from teste.cliente where codigo <= 3 "
    "order by codigo");
// Naming ativo is what brings up the situation strip. The flag is column 3 of the grid, after sel,
// Código and Nome, and the constant 0 means that no row starts ticked.
const QString kWithSituation = QStringLiteral(
    "select 0 sel, codigo \"Código\", nome \"Nome\", ativo from teste.cliente order by codigo");

// Gives each test a fresh database with the five clients and a fresh dialog. A test fills the
// dialog's request, opens it through open, acts on the controls inside the callback and checks the
// returned list afterwards. Exceptions that reach the UI handler are collected in errors instead
// of ending the test.
class PesquisaReportTest : public ::testing::Test {
  protected:
    // The clients must exist before a test opens the dialog. The handler captures this fixture, so
    // TearDown has to remove it before the fixture is destroyed.
    void SetUp() override {
        database.session().executeNative(kClients);
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    void TearDown() override { ui::setExceptionHandler({}); }

    // An empty optional means that Open gave no list, which differs from a list with no entries.
    // If the dialog does not show, act and the expectations inside it do not run, so a test has to
    // check the list or a flag of its own as well.
    std::optional<QStringList> open(const std::function<void()>& act) {
        return lookup_test::whileShown(dialog, act, [this] { return dialog.Open(); });
    }

    // Sets two fields and leaves the others of the request as they are. Open resets the request
    // when it ends, so a test calls this again before each further lookup, and sets other fields
    // after it.
    void request(const QString& sql, bool multi) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
    }

    // The grid's rows, as the text of one column.
    QStringList column(int index) const {
        const QAbstractItemModel& m = *dialog.cxGrid1->model();
        QStringList texts;
        for (int row = 0; row < m.rowCount(); ++row) texts << m.index(row, index).data().toString();
        return texts;
    }

    // Reads the check state of column 0 and not its text, so it shows what the user sees ticked:
    // "x" for a checked row, "-" for any other.
    QStringList marks() const {
        const QAbstractItemModel& m = *dialog.cxGrid1->model();
        QStringList texts;
        for (int row = 0; row < m.rowCount(); ++row)
            texts << (m.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-");
        return texts;
    }

    // Members are destroyed in reverse order, so the dialog goes before the database it queries.
    // Keep this order when adding members.
    lookup_test::FruitDatabase database;
    TF_PesquisaGlobal5Report dialog;
    std::vector<std::string> errors;
};

// The request leaves ResultField at its default, 1, and the list holds the values of Código. Rows
// 1 and 3 carry the mark 1 in the database, so OK returns them without a click on any box.
TEST_F(PesquisaReportTest, MultiSelectionReturnsTheResultColumnOfTheMarkedRowsInQueryOrder) {
    request(kMarked, true);
    const auto list = open([&] {
        EXPECT_EQ(marks(), (QStringList{"x", "-", "x"}));
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_EQ(dialog.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), "");
        EXPECT_EQ(dialog.ComboBox1->currentText(), "Nome") << "DefaultField 2 without SEL";
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        dialog.B_OK->click();
    });
    // An ASSERT and not an EXPECT, because the next line dereferences the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (QStringList{"1", "3"}));
    // The streamed text is evaluated when the expectation fails, that is when errors has an entry,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Selecionar Todos and a tick reach the rows that were never in memory; OK lists them all in the
// statement's order.
TEST_F(PesquisaReportTest, SelecionarTodosReachesRowsNotInMemoryInQueryOrder) {
    constexpr int kRows = 20'000;
    database.addNumbers(kRows);
    // Descending order makes the statement's order differ from the numeric one, so a list sorted
    // by value would fail the checks on its first and last entries.
    request(QStringLiteral("select 0 sel, numero \"N\", 'n' || numero \"Nome\" "
                           "from teste.numero order by numero desc"),
            true);
    const auto list = open([&] {
        QAbstractItemModel& m = *dialog.cxGrid1->model();
        dialog.b_SelecionarTodos->click();
        // Row 1 holds 19999, since row 0 is 20000. The first inversion then leaves 19999 as the
        // one marked row and the second marks all the others again, so the list has 19,999
        // entries: 20000, 19998 and so on down to 1.
        m.setData(m.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        dialog.b_InverterSelecao->click();
        dialog.b_InverterSelecao->click();
        dialog.B_OK->click();
    });
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), kRows - 1);
    EXPECT_EQ(list->at(0), "20000");
    EXPECT_EQ(list->at(1), "19998") << "the row unticked is left out";
    EXPECT_EQ(list->back(), "1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Ticking a box, the three buttons and a double click change the marks in the grid only.
TEST_F(PesquisaReportTest, TheMarksChangeInTheGridAndNeverInTheDatabase) {
    // Takes the clients whose marks are 1, 0 and 5, so that the inversion is also tried on a value
    // other than 0 and 1: the 5 shows as ticked and inverts to 0.
    request(QStringLiteral("select marca sel, codigo \"Código\", nome \"Nome\" from teste.cliente "
                           "where codigo in (1, 2, 4) order by codigo"),
            true);
    const auto list = open([&] {
        QAbstractItemModel& m = *dialog.cxGrid1->model();
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(marks(), (QStringList{"-", "x", "-"})) << "1, 0 and 5 invert to 0, 1 and 0";
        EXPECT_EQ(column(0).size(), 3);
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(marks(), (QStringList{"x", "x", "x"}));
        dialog.b_DesmarcarTodos->click();
        EXPECT_EQ(marks(), (QStringList{"-", "-", "-"}));
        m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(marks(), (QStringList{"-", "x", "-"}));
        // The cell must be current and in view before its rectangle is taken, because the mouse
        // events go to that position in the viewport. Row 2 is Daniel, unticked at this point,
        // while Bruno in row 1 is ticked.
        dialog.cxGrid1->setCurrentIndex(m.index(2, 1));
        const QRect cell = dialog.cxGrid1->visualRect(m.index(2, 2));
        QTest::mouseClick(dialog.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (QStringList{"2", "4"})) << "the double click marked and confirmed";
    // Reads the table itself and not the grid. The marks inserted were 1, 0, 1, 5 and 0, which add
    // up to 7, so any mark written back by the buttons, the tick or the double click would be
    // likely to change the sum.
    const auto markSum = database.session().query("select sum(marca) from teste.cliente");
    ASSERT_TRUE(markSum->next());
    EXPECT_EQ(markSum->value(0).toDouble(), 7);
}

// What OK returns in each mode: single selection, every column of the current row (the active
// flag included); multi-selection with one row, every column of it, SEL first, marked or not.
TEST_F(PesquisaReportTest, OkReturnsEveryColumnOfTheRowInSingleModeAndForALoneRow) {
    struct Case {
        QString sql;
        bool multi;
        int row;
        QStringList expected;
    };
    const QString alone = QStringLiteral(
        "select 0 sel, codigo \"Código\", nome \"Nome\" from teste.cliente where codigo = 2");
    // In the first case the strip leaves clients 1, 3 and 4, so row 1 is Carla and the list ends
    // with her flag, although the flag column is hidden. In the second, Bruno's row comes back
    // whole with its 0 in front, where several rows would have given the marked codes.
    for (const Case& c : {
             Case{kWithSituation, false, 1, {"0", "3", "Carla", "1"}},
             Case{alone, true, 0, {"0", "2", "Bruno"}},
         }) {
        request(c.sql, c.multi);
        const auto list = open([&] {
            dialog.cxGrid1->setCurrentIndex(dialog.cxGrid1->model()->index(c.row, 1));
            dialog.OK1->trigger();
        });
        ASSERT_TRUE(list) << c.sql.toStdString();
        EXPECT_EQ(*list, c.expected);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A statement mentioning ATIVO anywhere filters on the column ATIVO: active rows first, then as
// the boxes say; inactive rows are red, the selected row white on dark blue.
TEST_F(PesquisaReportTest, TheSituationStripFiltersByTheActiveFlagAndColoursInactiveRows) {
    // Collects the messages the dialog shows, so the one about the two situations can be read
    // below without anybody answering it.
    ui::ScriptedMessages messages;
    request(kWithSituation, false);
    open([&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_EQ(column(1), (QStringList{"1", "3", "4"})) << "Ativos only at first";
        EXPECT_TRUE(dialog.cxGrid1->isColumnHidden(3)) << "the flag column";
        QStringList entries;
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            entries << dialog.ComboBox1->itemText(i);
        EXPECT_EQ(entries, (QStringList{"SEL", "Código", "Nome"})) << "single mode keeps SEL";
        // Ativos stays ticked, so this click asks for both situations and all five clients come
        // back.
        dialog.chkInativos->click();
        EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5"}));
        const QAbstractItemModel& m = *dialog.cxGrid1->model();
        // With both situations listed, row 1 is Bruno, inactive and red, and row 0 is Ana, active
        // and black.
        EXPECT_EQ(m.index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(m.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(dialog.cxGrid1->palette().color(QPalette::Inactive, QPalette::Highlight),
                  QColor(10, 36, 106));
        EXPECT_EQ(dialog.cxGrid1->palette().color(QPalette::Active, QPalette::HighlightedText),
                  QColor(Qt::white));
        // Unticks Ativos and leaves Inativos ticked, so Bruno and Eva remain. The next click on
        // Inativos unticks the last box, which brings the message and no new rows.
        dialog.chkAtivos->click();
        EXPECT_EQ(column(1), (QStringList{"2", "5"}));
        dialog.chkInativos->click();
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown().at(0).kind, ui::ShownMessage::Kind::Information);
        EXPECT_EQ(messages.shown().at(0).text,
                  "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(column(1), (QStringList{"2", "5"})) << "the grid stays as it was";
    });
    request(QStringLiteral("select codigo \"Código\", nome \"Nome\", ativo \"Flag\" from "
                           "teste.cliente order by codigo"),
            false);
    // The strip appears because the statement's text contains ativo, but the filter uses the
    // column named here. The statement has no OUTRO, so the database refuses the filter, the error
    // goes to the handler and the dialog still opens with an empty grid.
    dialog.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("OUTRO");
    open([&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_TRUE(column(0).isEmpty()) << "the database refuses a flag column it lacks";
        EXPECT_EQ(errors.size(), 1u);
    });
    // Drops the expected error, so the last check of the test covers the third lookup alone.
    errors.clear();
    request(QStringLiteral("select codigo \"Código\", nome \"Nome\" from teste.cliente "
                           "order by codigo"),
            false);
    open([&] {
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_EQ(column(0).size(), 5);
        const QAbstractItemModel& m = *dialog.cxGrid1->model();
        EXPECT_EQ(m.index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black))
            << "no red without the situation strip";
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// EscondeCheckAtivoInativo hides the two boxes and leaves the strip's filter where it starts:
// active rows only.
TEST_F(PesquisaReportTest, HiddenSituationBoxesKeepTheFilterOnActiveRows) {
    request(kWithSituation, false);
    dialog.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    open([&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_FALSE(dialog.chkAtivos->isVisible());
        EXPECT_FALSE(dialog.chkInativos->isVisible());
        EXPECT_EQ(column(1), (QStringList{"1", "3", "4"}));
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first search runs as the dialog shows, with the word of the previous lookup: one row found
// confirms it before the user does anything.
TEST_F(PesquisaReportTest, AFirstSearchFindingOneRowConfirmsItWhileShowing) {
    request(kWithSituation, true);
    // The word is typed after the rows have been shown, so it is there when the next Open makes
    // its first search. Ana, Carla and Daniel contain an a and are active; Eva has one too, but
    // the strip filters her out.
    open([&] { dialog.Word_Search->setText(QStringLiteral("a")); });
    request(kWithSituation, true);
    bool acted = false;
    open([&] { acted = true; });
    EXPECT_TRUE(acted) << "three active rows hold an a: the dialog waits for the user";
    acted = false;
    // Matches Carla alone, whatever the case of the letters. Open then confirms the row before the
    // callback gets its turn, which is why acted stays false although a list is returned.
    dialog.Word_Search->setText(QStringLiteral("car"));
    request(kWithSituation, true);
    const auto list = open([&] { acted = true; });
    EXPECT_FALSE(acted);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (QStringList{"0", "3", "Carla", "1"})) << "every column, SEL first";
    EXPECT_EQ(dialog.parametrosPesquisa.Sql, "") << "reset after an OK";
}

TEST_F(PesquisaReportTest, CancelReturnsNoListAndTheNextRequestStartsFromTheDefaults) {
    request(kMarked, true);
    dialog.parametrosPesquisa.DefaultField = 1;
    dialog.parametrosPesquisa.DefaultOperator = 4;
    dialog.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    // The two opens leave in different ways, by the cancelling action and by closing the window,
    // and no new request is made in between. The checks below read the state after both.
    EXPECT_FALSE(open([&] { dialog.Cancela1->trigger(); }));
    EXPECT_FALSE(open([&] { dialog.close(); }));
    const TParametrosPesquisa defaults;
    EXPECT_EQ(dialog.parametrosPesquisa.Sql, defaults.Sql);
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, 2);
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator, 3);
    EXPECT_EQ(dialog.parametrosPesquisa.ResultField, 1);
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_FALSE(dialog.parametrosPesquisa.EscondeCheckAtivoInativo);
    EXPECT_EQ(dialog.parametrosPesquisa.Style, pgWordSearch);
    // Sets the statement alone, so the other fields are used with their defaults. Single mode
    // counts SEL as a column, which makes field 2 Código; in multi-selection the same number gives
    // Nome.
    dialog.parametrosPesquisa.Sql = kWithSituation;
    open([&] {
        EXPECT_EQ(dialog.ComboBox1->currentText(), "Código") << "DefaultField 2 over SEL, Código";
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(dialog.chkAtivos->isVisible());
    });
}

// Faulty requests end without a message: no list when the statement could not be shown, an
// empty one when the marks could not be read; the selection buttons' error reaches the handler.
TEST_F(PesquisaReportTest, FaultyRequestsFailSilently) {
    struct Case {
        QString sql;
        bool multi;
        const char* why;
    };
    const QString elevenColumns =
        QStringLiteral("select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k from dual");
    for (const Case& c : {
             Case{QStringLiteral("select sem_coluna from teste.cliente"), false, "refused"},
             Case{elevenColumns, false, "eleven columns in single mode"},
             Case{elevenColumns + QStringLiteral(", 12 l"), true,
                  "twelve columns in multi-selection"},
         }) {
        SCOPED_TRACE(c.why);
        request(c.sql, c.multi);
        bool shown = false;
        // shown staying false proves that the dialog did not appear at all, and the missing list
        // tells the caller that nothing was chosen. The request is reset on this path too, so a
        // faulty statement does not stay for the next lookup.
        EXPECT_FALSE(open([&] { shown = true; }));
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialog.parametrosPesquisa.Sql, "");
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    // This statement runs, so the dialog shows, but in multi-selection it lacks the SEL column
    // that the marks are read from.
    request(QStringLiteral("select codigo \"Código\", nome \"Nome\" from teste.cliente"), true);
    const auto list = open([&] {
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(errors.size(), 1u) << "no SEL column to mark";
        dialog.B_OK->click();
    });
    // The list is present but has no entries, unlike the missing list of the refused statements
    // above. A caller has to tell the two apart.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEmpty());
}

// The flag's name becomes part of the filter's text, so an operator, a second statement or even
// quotes around a valid name make Open throw std::invalid_argument. The exception comes out of
// Open to its caller, and the dialog does not show.
TEST_F(PesquisaReportTest, AFlagColumnThatIsNotAPlainNameIsRefusedBeforeAnythingRuns) {
    for (const char* name : {"ATIVO = 1 OR 1", "ATIVO; DROP", "\"ATIVO\""}) {
        request(kWithSituation, false);
        dialog.parametrosPesquisa.nomeCampoAtivo = QString::fromUtf8(name);
        bool shown = false;
        EXPECT_THROW(open([&] { shown = true; }), std::invalid_argument) << name;
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialog.parametrosPesquisa.nomeCampoAtivo, "") << "the request is reset";
    }
}

TEST_F(PesquisaReportTest, EveryControlCarriesItsNameForScreenReaders) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog.B_OK, dialog.B_Cancela, dialog.B_Localiza, dialog.ComboBox1, dialog.ComboBox2,
             dialog.Word_Search, dialog.RadioMaiuscula, dialog.RadioMinuscula, dialog.RadioIdentico,
             dialog.chkAtivos, dialog.chkInativos, dialog.cxGrid1, dialog.b_SelecionarTodos,
             dialog.b_DesmarcarTodos, dialog.b_InverterSelecao}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        // Looking the control up by its object name must give back the same widget, so a missing
        // name, or one that another child found earlier also carries, fails here.
        EXPECT_EQ(dialog.findChild<QWidget*>(w->objectName()), w);
    }
    EXPECT_EQ(dialog.b_InverterSelecao->accessibleName(), "Inverter Seleção");
}

}  // namespace
