// Dates typed into the criteria panel of TF_RPalletProducao: a text that is not a date is
// refused when its field is left and stops a run, a ticked date criterion needs a date, and the
// dates of a box that is off are ignored.
#include <gtest/gtest.h>

#include "platform/report/print_dialogs.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

namespace pp = pallet_production;
using Kind = ui::ShownMessage::Kind;

// Counts the print dialogs the run opens and cancels them.
class CountedDialogs : public report::PrintDialogs {
  public:
    bool choosePrinter(QPrinter&, const report::PrintRequest&) override {
        ++shown;
        return false;
    }
    int shown = 0;
};

class DateChecksTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        watcher = std::make_unique<PreviewWatcher>(*window);
    }
    // Presses Visualiza or Imprime; true when the run started (a preview or a print dialog).
    bool run(QToolButton* button) {
        const std::size_t previews = watcher->seen.size();
        const int printouts = dialogs.shown;
        button->click();
        QApplication::processEvents();
        return watcher->seen.size() != previews || dialogs.shown != printouts;
    }
    // Types digits into a date field as a person does (the mask places them) and stays there.
    void write(pp::DateField* field, const QString& digits) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        field->selectAll();
        field->del();
        field->home(false);
        QTest::keyClicks(field, digits);
    }
    std::vector<ui::ShownMessage> warned(const QString& text) { return {{Kind::Warning, text}}; }

    std::unique_ptr<PreviewWatcher> watcher;
    CountedDialogs dialogs;
    report::ScopedPrintDialogs scoped{dialogs};
};

TEST_F(DateChecksTest, LeavingADateFieldThatHoldsNoRealDateWarnsAndKeepsTheFocus) {
    struct Case {
        const char* typed;
        const char* warning;  // none: the field is left
    };
    check(window->cbDataProducao);
    for (const Case& c : {
             Case{"31022020", "Data inválida: 31/02/2020"},
             Case{"12132020", "Data inválida: 12/13/2020"},
             Case{"120", "Data inválida: 12/0_/____"},
             Case{"29022023", "Data inválida: 29/02/2023"},
             Case{"00002024", "Data inválida: 00/00/2024"},
             Case{"29022024", nullptr},
             Case{"", nullptr},
         }) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        write(window->dtProducaoIni, QString::fromLatin1(c.typed));
        QTest::keyClick(window->dtProducaoIni, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.warning) {
            EXPECT_EQ(messages.shown(), warned(QString::fromUtf8(c.warning)));
            EXPECT_EQ(QApplication::focusWidget(), window->dtProducaoIni);
        } else {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_EQ(QApplication::focusWidget(), window->dtProducaoFim);
        }
    }
    write(window->dtProducaoIni, "29022024");
    EXPECT_EQ(window->criterios().dataProducao.start, QDate(2024, 2, 29));
}

// Typed in the field that has the focus, the date is refused by leaving it; set otherwise (by a
// program, an accessibility tool), the run finds it and sends the focus there.
TEST_F(DateChecksTest, AReportDoesNotRunWithATickedDateThatDoesNotExist) {
    struct Case {
        QCheckBox* box;
        pp::DateField* field;
        bool focused;
        QToolButton* button;
    };
    TF_RPalletProducao& j = *window;
    for (const Case& c : {
             Case{j.cbDataProducao, j.dtProducaoIni, true, j.B_Visualiza},
             Case{j.cbDataProducao, j.dtProducaoFim, false, j.B_Imprime},
             Case{j.cbDataAlocacao, j.dtAlocacaoFim, true, j.B_Imprime},
             Case{j.cbDataAbate, j.edtDataAbateIni, false, j.B_Visualiza},
             Case{j.ckbDataBase, j.edtDataBase, true, j.B_Visualiza},
             Case{j.ckbDataBase, j.edtDataBase, false, j.B_Imprime},
         }) {
        SCOPED_TRACE(c.field->objectName().toStdString() + (c.focused ? " focused" : ""));
        messages.clear();
        check(c.box);
        if (c.focused) {
            write(c.field, "31022020");
        } else {
            c.field->setText("31/02/2020");
            j.cbValidaPalletizacao->setFocus();
        }
        EXPECT_FALSE(run(c.button));
        EXPECT_EQ(messages.shown(), warned("Data inválida: 31/02/2020"));
        EXPECT_TRUE(plant.numbersUnder(4).empty()) << "the run did not start";
        EXPECT_EQ(QApplication::focusWidget(), c.field);
        EXPECT_FALSE(j.runInProgress());
        c.field->clear();
        check(c.box, false);
    }
}

TEST_F(DateChecksTest, ATickedDateCriterionWithoutADateWarnsAndDoesNotRun) {
    struct Case {
        QCheckBox* box;
        pp::DateField* field;
        const char* warning;
        QToolButton* button;
    };
    TF_RPalletProducao& j = *window;
    for (const Case& c : {
             Case{j.cbDataProducao, j.dtProducaoIni,
                  "Informe a data inicial ou final de Data Produção.", j.B_Visualiza},
             Case{j.cbDataAlocacao, j.dtAlocacaoIni,
                  "Informe a data inicial ou final de Data Alocação.", j.B_Imprime},
             Case{j.cbDataAbate, j.edtDataAbateIni,
                  "Informe a data inicial ou final de Data Abate.", j.B_Visualiza},
             Case{j.ckbDataBase, j.edtDataBase, "Informe a Data Base.", j.B_Imprime},
         }) {
        SCOPED_TRACE(c.warning);
        messages.clear();
        check(c.box);
        c.field->clear();
        EXPECT_FALSE(run(c.button));
        EXPECT_EQ(messages.shown(), warned(QString::fromUtf8(c.warning)));
        EXPECT_EQ(QApplication::focusWidget(), c.field);
        check(c.box, false);
    }
}

// Dates of a box that is off mean nothing; one date of a range is enough to run.
TEST_F(DateChecksTest, DatesOfABoxThatIsOffAreIgnoredAndOneDateOfARangeRuns) {
    window->dtAlocacaoIni->setText("31/02/2020");
    window->edtDataBase->setText("12/13/2020");
    check(window->cbDataAbate);
    window->edtDataAbateFim->setDate(QDate(2024, 5, 1));
    EXPECT_TRUE(run(window->B_Visualiza));
    EXPECT_TRUE(messages.shown().empty());
    const pp::ReportCriterios c = window->criterios();
    EXPECT_FALSE(c.dataAbate.start.isValid()) << "open: from the earliest date";
    EXPECT_EQ(c.dataAbate.end, QDate(2024, 5, 1));
}

}  // namespace
}  // namespace pallet_test
