// The base forms TF_Global_Form5, TF_Single_Form5 and TF_Consult_Form5 as real widgets offscreen:
// their toolbars and names, Enter in a one-line edit, a grid and a multi-line box, Esc and Sair
// ending a modal window, B_Localiza committing the focused field, and the sort by a clicked title
// on a real host database, its statement rewriting as a table of cases.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "forms/tf_consult_form5.h"
#include "forms/tf_global_form5.h"
#include "forms/tf_single_form5.h"
#include "forms/title_sort.h"
#include "lookup/query_grid_model.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "session/database.h"
#include "session/query.h"
#include "tests/session/host_database.h"

namespace {

// A consultation window as a derived one would be: a one-line edit, a grid, a multi-line box,
// and the grid's title click bound to CliqueTitulo when the grid shows a query.
class ConsultForm : public TF_Consult_Form5 {
  public:
    // The widgets are created in the order edit, second, grid, memo. Qt takes the creation order
    // as the default tab order, and the test of Enter moving to the next field depends on it, so a
    // new widget placed between them changes that test.
    ConsultForm() {
        auto* layout = new QVBoxLayout(clientArea());
        edit = new QLineEdit(clientArea());
        edit->setObjectName(QStringLiteral("edtCodigo"));
        second = new QLineEdit(clientArea());
        second->setObjectName(QStringLiteral("edtNome"));
        grid = new QTableView(clientArea());
        grid->setObjectName(QStringLiteral("DBGrid1"));
        memo = new QPlainTextEdit(clientArea());
        memo->setObjectName(QStringLiteral("Memo1"));
        // The element type is spelled out because the four pointers have different types, from
        // which a braced list cannot deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{edit, second, grid, memo})
            layout->addWidget(w);
    }

    // The click handler keeps a reference to query, so the query must outlive the form. Binding
    // through ui::bindHandler takes an exception thrown by CliqueTitulo to the exception handler,
    // where the fixture collects it.
    void showQuery(session::Query& query) {
        model = std::make_unique<lookup::QueryGridModel>(query);
        grid->setModel(model.get());
        model->open();
        ui::bindHandler(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                        [this, &query](int column) { CliqueTitulo(query, *model, column); });
    }

    // These four belong to their Qt parent and are not deleted here. The model is different:
    // setModel does not take ownership, so the form holds it in a unique_ptr.
    QLineEdit* edit;
    QLineEdit* second;
    QTableView* grid;
    QPlainTextEdit* memo;
    std::unique_ptr<lookup::QueryGridModel> model;
};

class BaseFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    // The handler captures the fixture, so it must not remain after the test.
    void TearDown() override { ui::setExceptionHandler({}); }

    // Runs form modally and act inside it once shown; true when the modal loop ended by itself
    // (the form is closed otherwise, so a failing test never hangs).
    bool runModal(QDialog& form, const std::function<void()>& act) {
        bool ended = true;
        // Queued before exec() and run by the loop that exec() starts, so act finds the form
        // already shown. The references stay valid because exec() returns before this function
        // does.
        QTimer::singleShot(0, &form, [&] {
            // A widget reports hasFocus() only in the active window, and offscreen nobody clicks
            // to activate one.
            QApplication::setActiveWindow(&form);
            act();
            // Lets a close that act left pending take effect before visibility is judged; without
            // it a form about to close could count as still open.
            QApplication::processEvents();
            if (form.isVisible()) {
                ended = false;
                form.reject();
            }
        });
        form.exec();
        return ended;
    }

    std::vector<std::string> errors;
};

// Asks the accessibility interface, as a screen reader would, instead of the widget's property;
// for a button without a name of its own, Qt answers with the caption without its mnemonic mark.
QString accessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST_F(BaseFormsTest, GlobalFormIsTheToolbarStripAlone) {
    TF_Global_Form5 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    // Equal minimum and maximum sizes are what makes a window fixed; the consultation form is
    // checked for the opposite.
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed-size border";
    EXPECT_EQ(form.palette().color(QPalette::WindowText), QColor(Qt::white));
    for (const char* name :
         {"Panel_ToolBar", "Panel_TopToolBar", "Panel_Separator_1", "Bevel_Panel"})
        EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(form.findChildren<QToolButton*>(QStringLiteral("B_Sair")).isEmpty());
}

TEST_F(BaseFormsTest, ToolbarsCarryTheirButtonsInOrderWithNamesAndHints) {
    ConsultForm form;
    // ConsultForm sets no title, so this one comes from the base form.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("F_Consult_Form5"));
    EXPECT_NE(form.minimumSize(), form.maximumSize()) << "sizeable border";
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    struct Expected {
        const char* name;
        QString caption, hint;
        bool visible;
    };
    // b_grafico is part of the toolbar but hidden at first, so it counts in the order above the
    // checks on visibility and is expected as not visible.
    const std::vector<Expected> expected{
        {"B_Sair", "&Sair", "Fechar a janela", true},
        {"B_Localiza", "&Localizar", "Localiza um registro", true},
        {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", true},
        {"b_imprime", "&Imprime", "Imprimir os dados da consulta", true},
        {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QStringList order;
    // A QToolBar keeps its contents as actions, including widgets added to it. A separator is
    // known by its action's name and a button by the name of the widget behind the action.
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            order << a->objectName();
        else if (QWidget* w = bar->widgetForAction(a))
            order << w->objectName();
    }
    EXPECT_EQ(order, QStringList({"Panel_Separator_1", "B_Sair", "ToolButton1", "B_Localiza",
                                  "b_detalhe", "b_imprime", "b_grafico"}));
    // A child widget counts as visible only once its window is shown, so this must come before the
    // visibility checks.
    form.show();
    for (const auto& e : expected) {
        auto* b = form.findChild<QToolButton*>(QLatin1String(e.name));
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_EQ(b->text(), e.caption) << e.name;
        EXPECT_EQ(b->toolTip(), e.hint) << e.name;
        EXPECT_EQ(b->isVisible(), e.visible) << e.name;
        EXPECT_EQ(accessibleName(b), QString(e.caption).remove(u'&')) << e.name;
    }
    EXPECT_EQ(form.palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(BaseFormsTest, SingleFormHintsClosingTheScreen) {
    TF_Single_Form5 form;
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form.Sair1->text(), QStringLiteral("&Sair"));
    // Esc is the shortcut of this menu action, so closing by key depends on Sair1 and not on the
    // toolbar button.
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(form.PopupMenu3->actions().contains(form.Sair1));
}

TEST_F(BaseFormsTest, EnterInAOneLineEditMovesToTheNextField) {
    ConsultForm form;
    EXPECT_TRUE(runModal(form, [&] {
        form.edit->setFocus();
        // Return and the keypad's Enter are tried one after the other, and the second step also
        // shows that a grid can be the next field.
        QTest::keyClick(form.edit, Qt::Key_Return);
        EXPECT_TRUE(form.second->hasFocus());
        QTest::keyClick(form.second, Qt::Key_Enter);
        EXPECT_TRUE(form.grid->hasFocus());
        form.B_Sair->click();
    }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(BaseFormsTest, EnterInAGridMovesAlongItsColumnsAndWrapsToTheFirst) {
    ConsultForm form;
    QStandardItemModel model(2, 3);
    form.grid->setModel(&model);
    EXPECT_TRUE(runModal(form, [&] {
        form.grid->setFocus();
        // Starts in the middle column of the last row: Enter goes from (1,1) to (1,2) and then
        // back to (1,0). The row stays the same, and the focus stays in the grid.
        form.grid->setCurrentIndex(model.index(1, 1));
        QTest::keyClick(form.grid, Qt::Key_Return);
        EXPECT_EQ(form.grid->currentIndex(), model.index(1, 2));
        QTest::keyClick(form.grid, Qt::Key_Return);
        EXPECT_EQ(form.grid->currentIndex(), model.index(1, 0)) << "from the last to the first";
        EXPECT_TRUE(form.grid->hasFocus());
        form.B_Sair->click();
    }));
}

TEST_F(BaseFormsTest, EnterInAMultiLineBoxBreaksTheLine) {
    ConsultForm form;
    EXPECT_TRUE(runModal(form, [&] {
        form.memo->setFocus();
        QTest::keyClicks(form.memo, QStringLiteral("um"));
        // In the multi-line box the key has to remain text input; were it treated as in a one-line
        // edit, the focus would move on and "dois" would not end up below "um".
        QTest::keyClick(form.memo, Qt::Key_Return);
        QTest::keyClicks(form.memo, QStringLiteral("dois"));
        EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("um\ndois"));
        EXPECT_TRUE(form.memo->hasFocus());
        form.B_Sair->click();
    }));
}

TEST_F(BaseFormsTest, EscClosesTheWindowWhereverTheFocusIs) {
    for (const char* where : {"edtCodigo", "DBGrid1", "Memo1"}) {
        // A fresh form for each place, since the previous one has been closed. The step closes
        // nothing by itself, so runModal returns true only if Esc ended the loop.
        ConsultForm form;
        EXPECT_TRUE(runModal(form, [&] {
            auto* focused = form.findChild<QWidget*>(QLatin1String(where));
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Escape);
        })) << where;
    }
}

TEST_F(BaseFormsTest, SairEndsTheModalLoop) {
    TF_Single_Form5 form;
    EXPECT_TRUE(runModal(form, [&] { form.B_Sair->click(); }));
}

TEST_F(BaseFormsTest, LocalizaCommitsTheFocusedField) {
    ConsultForm form;
    int commits = 0;
    // The rule counts how often the field is committed. A click() made by code does not move the
    // focus, so the commit has to come from what B_Localiza does.
    ui::setExitRule(form.edit, [&] { ++commits; });
    EXPECT_TRUE(runModal(form, [&] {
        form.edit->setFocus();
        QTest::keyClicks(form.edit, QStringLiteral("12"));
        form.B_Localiza->click();
        // Checked before Sair is clicked, so that a commit caused by closing cannot be counted as
        // Localiza's.
        EXPECT_EQ(commits, 1);
        form.B_Sair->click();
    }));
}

// sortedByTitle: the statement before, the field clicked, the statement after.
struct SortCase {
    // Shown when the case fails, to tell which row of the table it was.
    const char* why;
    QStringList before;
    QString field;
    QStringList after;
};

TEST(TitleSort, RewritesOnlyTheSortLines) {
    const QString w = QStringLiteral("/* Clausula WHERE */");
    const QString o = QStringLiteral("/* Clausula ORDER BY */");
    const std::vector<SortCase> cases{
        {"no anchors: both anchors and the sort are appended",
         {"select * from t"},
         "NOME",
         {"select * from t", w, o, "ORDER BY \"NOME\""}},
        {"a second click replaces only the last two lines",
         {"select * from t", w, o, "ORDER BY \"NOME\""},
         "CODIGO",
         {"select * from t", w, o, "ORDER BY \"CODIGO\""}},
        {"the last anchor counts, and everything after it goes",
         {"select * from t", o, "x", w, "  " + o + " old", "ORDER BY 1", "desc"},
         "A",
         {"select * from t", o, "x", w, o, "ORDER BY \"A\""}},
        {"an anchor on the first line counts as none",
         {o + " select * from t"},
         "A",
         {o + " select * from t", w, o, "ORDER BY \"A\""}},
        {"a double quote in the name is doubled",
         {"select 1 \"a\"\"b\" from dual", w, o},
         "a\"b",
         {"select 1 \"a\"\"b\" from dual", w, o, "ORDER BY \"a\"\"b\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::sortedByTitle(c.before, c.field), c.after) << c.why;
}

class TitleClickTest : public BaseFormsTest {
  protected:
    TitleClickTest() {
        dataBase.adopt(&host.session());
        // Schema and table form one quoted SQLite name here, while the queries write teste.fruta.
        // The codes run against the alphabet, so sorting by code and sorting by name give
        // different orders.
        host.session().executeNative(R"(
            CREATE TABLE "teste.fruta"(codigo INTEGER PRIMARY KEY, nome TEXT);
            INSERT INTO "teste.fruta" VALUES (1, 'Uva'), (2, 'Banana'), (3, 'Caqui');)");
        // The text is given line by line because the sort rewrite works on whole lines. The sort
        // anchor is at index 4, so a click replaces the last two lines and leaves the first four
        // alone.
        query.setSql({QStringLiteral("select codigo, nome"), QStringLiteral("  from teste.fruta"),
                      QStringLiteral("/* Clausula WHERE */"), QStringLiteral(" where codigo > 0"),
                      QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral(" order by 1")});
    }

    // Usable only after showQuery, which creates the model.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < form.model->rowCount(); ++r)
            texts << form.model->index(r, c).data().toString();
        return texts;
    }

    // Destroyed in reverse order: the form, whose click handler refers to query, goes first, and
    // the host whose session the others use goes last.
    testing_support::HostDatabase host;
    session::Database dataBase{QStringLiteral("Data_Base")};
    session::Query query;
    ConsultForm form;
};

TEST_F(TitleClickTest, ClickedTitleSortsTheGridByItsField) {
    form.showQuery(query);
    ASSERT_EQ(column(1), QStringList({"Uva", "Banana", "Caqui"}));
    // Emits the header's signal directly, so no mouse position is involved; column 1 is nome,
    // which the statement then names as NOME.
    form.grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(1), QStringList({"Banana", "Caqui", "Uva"}));
    // Skips the two select lines and the WHERE anchor, to show that the condition is kept and the
    // old "order by 1" is gone.
    EXPECT_EQ(query.lines().mid(3),
              QStringList({" where codigo > 0", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    form.grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(1), QStringList({"Banana", "Caqui", "Uva"})) << "twice gives the same order";
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TitleClickTest, AColumnTheQueryDoesNotHaveReachesTheHandlerAndKeepsTheSortLines) {
    // The alias gives the model a column named DESCRICAO, and the model keeps that name when the
    // statement is replaced below.
    query.setSql({QStringLiteral("select codigo, nome descricao from teste.fruta")});
    form.showQuery(query);
    // The grid still shows DESCRICAO, but the statement no longer names a column so.
    query.setSql({QStringLiteral("select codigo, nome from teste.fruta")});
    form.grid->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ORA-00904"), std::string::npos) << errors[0];
    // The failed sort is not taken back: the statement had no anchors, so both were added, and
    // they stay together with the refused ORDER BY.
    EXPECT_EQ(query.lines(),
              QStringList({"select codigo, nome from teste.fruta", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
}

}  // namespace
