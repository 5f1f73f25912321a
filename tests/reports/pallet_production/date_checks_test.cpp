// Dates typed into the criteria panel of TF_RPalletProducao: a text that is not a date is
// refused when its field is left and stops a run, a ticked date criterion needs a date, and the
// dates of a box that is off are ignored.
#include <gtest/gtest.h>

#include "platform/report/print_dialogs.h"
#include "tests/reports/pallet_production/janela.h"

namespace pallet_test {
namespace {

namespace pp = pallet_production;
using Kind = ui::ShownMessage::Kind;

// Counts the print dialogs the run opens and cancels them.
class DialogosContados : public report::PrintDialogs {
  public:
    bool choosePrinter(QPrinter&, const report::PrintRequest&) override {
        ++shown;
        return false;
    }
    int shown = 0;
};

class DateChecksTest : public JanelaTest {
  protected:
    void SetUp() override {
        JanelaTest::SetUp();
        vigia = std::make_unique<VigiaPreview>(*janela);
    }
    // Presses Visualiza or Imprime; true when the run started (a preview or a print dialog).
    bool executa(QToolButton* botao) {
        const std::size_t previews = vigia->vistos.size();
        const int impressoes = dialogos.shown;
        botao->click();
        QApplication::processEvents();
        return vigia->vistos.size() != previews || dialogos.shown != impressoes;
    }
    // Types digits into a date field as a person does (the mask places them) and stays there.
    void escreve(pp::DateField* campo, const QString& digits) {
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        campo->selectAll();
        campo->del();
        campo->home(false);
        QTest::keyClicks(campo, digits);
    }
    std::vector<ui::ShownMessage> aviso(const QString& text) { return {{Kind::Warning, text}}; }

    std::unique_ptr<VigiaPreview> vigia;
    DialogosContados dialogos;
    report::ScopedPrintDialogs scoped{dialogos};
};

TEST_F(DateChecksTest, LeavingADateFieldThatHoldsNoRealDateWarnsAndKeepsTheFocus) {
    struct Case {
        const char* typed;
        const char* warning;  // none: the field is left
    };
    marca(janela->cbDataProducao);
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
        mensagens.clear();
        escreve(janela->dtProducaoIni, QString::fromLatin1(c.typed));
        QTest::keyClick(janela->dtProducaoIni, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.warning) {
            EXPECT_EQ(mensagens.shown(), aviso(QString::fromUtf8(c.warning)));
            EXPECT_EQ(QApplication::focusWidget(), janela->dtProducaoIni);
        } else {
            EXPECT_TRUE(mensagens.shown().empty());
            EXPECT_EQ(QApplication::focusWidget(), janela->dtProducaoFim);
        }
    }
    escreve(janela->dtProducaoIni, "29022024");
    EXPECT_EQ(janela->criterios().dataProducao.start, QDate(2024, 2, 29));
}

// Typed in the field that has the focus, the date is refused by leaving it; set otherwise (by a
// program, an accessibility tool), the run finds it and sends the focus there.
TEST_F(DateChecksTest, AReportDoesNotRunWithATickedDateThatDoesNotExist) {
    struct Case {
        QCheckBox* caixa;
        pp::DateField* campo;
        bool focused;
        QToolButton* botao;
    };
    TF_RPalletProducao& j = *janela;
    for (const Case& c : {
             Case{j.cbDataProducao, j.dtProducaoIni, true, j.B_Visualiza},
             Case{j.cbDataProducao, j.dtProducaoFim, false, j.B_Imprime},
             Case{j.cbDataAlocacao, j.dtAlocacaoFim, true, j.B_Imprime},
             Case{j.cbDataAbate, j.edtDataAbateIni, false, j.B_Visualiza},
             Case{j.ckbDataBase, j.edtDataBase, true, j.B_Visualiza},
             Case{j.ckbDataBase, j.edtDataBase, false, j.B_Imprime},
         }) {
        SCOPED_TRACE(c.campo->objectName().toStdString() + (c.focused ? " focused" : ""));
        mensagens.clear();
        marca(c.caixa);
        if (c.focused) {
            escreve(c.campo, "31022020");
        } else {
            c.campo->setText("31/02/2020");
            j.cbValidaPalletizacao->setFocus();
        }
        EXPECT_FALSE(executa(c.botao));
        EXPECT_EQ(mensagens.shown(), aviso("Data inválida: 31/02/2020"));
        EXPECT_TRUE(planta.chave(4).empty()) << "the run did not start";
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
        EXPECT_FALSE(j.runInProgress());
        c.campo->clear();
        marca(c.caixa, false);
    }
}

TEST_F(DateChecksTest, ATickedDateCriterionWithoutADateWarnsAndDoesNotRun) {
    struct Case {
        QCheckBox* caixa;
        pp::DateField* campo;
        const char* warning;
        QToolButton* botao;
    };
    TF_RPalletProducao& j = *janela;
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
        mensagens.clear();
        marca(c.caixa);
        c.campo->clear();
        EXPECT_FALSE(executa(c.botao));
        EXPECT_EQ(mensagens.shown(), aviso(QString::fromUtf8(c.warning)));
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
        marca(c.caixa, false);
    }
}

// Dates of a box that is off mean nothing; one date of a range is enough to run.
TEST_F(DateChecksTest, DatesOfABoxThatIsOffAreIgnoredAndOneDateOfARangeRuns) {
    janela->dtAlocacaoIni->setText("31/02/2020");
    janela->edtDataBase->setText("12/13/2020");
    marca(janela->cbDataAbate);
    janela->edtDataAbateFim->setDate(QDate(2024, 5, 1));
    EXPECT_TRUE(executa(janela->B_Visualiza));
    EXPECT_TRUE(mensagens.shown().empty());
    const pp::ReportCriterios c = janela->criterios();
    EXPECT_FALSE(c.dataAbate.start.isValid()) << "bound as the empty date";
    EXPECT_EQ(c.dataAbate.end, QDate(2024, 5, 1));
}

}  // namespace
}  // namespace pallet_test
