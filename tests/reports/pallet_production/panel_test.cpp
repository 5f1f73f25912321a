// The criteria panel of TF_RPalletProducao as real widgets on the test plant: initial state and
// tab order, the company list, the check-box rules, the exit rules of the code fields with their
// warnings, F3 and the report form base's dispatch and Enter key.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <QGroupBox>
#include <QSignalSpy>

#include "forms/tnum_edit.h"
#include "platform/ui/languages.h"
#include "platform/ui/messages.h"
#include "platform/ui/scripted_messages.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

using Kind = ui::ShownMessage::Kind;

TEST_F(WindowTest, ControlsStartWithTheirCaptionsTextsAndStates) {
    EXPECT_EQ(window->windowTitle(), "Relatório de Pallets e Produção");
    EXPECT_EQ(window->size(), QSize(572, 536));
    struct Code {
        QCheckBox* box;
        const char* caption;
        // Held as QLineEdit because the table mixes numeric fields with the plain text of the
        // product; the base class is enough to compare the text and the enabled state.
        QLineEdit* field;
        const char* text;
        QWidget* button;
        QLabel* label;
        const char* description;
    };
    TF_RPalletProducao& j = *window;
    for (const Code& c : {
             Code{j.cbCamara, "Câmara", j.nedtCamara, "0", j.psqCamara, j.lblCamara, "<Todas>"},
             Code{j.cbPallet, "Pallet", j.nedtPallet, "0", j.psqPallet, j.lblPallet, "<Todos>"},
             Code{j.chEndereco, "Endereço", j.nedEndereco, "0", j.psqEndereco, j.LblEndereco,
                  "<Todos>"},
             Code{j.cbOrdemProducao, "Ordem de Produção", j.nedtOrdemProducao, "0",
                  j.psqOrdemProducao, j.lblOrdemProducao, "<Todas>"},
             Code{j.cbProduto, "Produto", j.edtProduto, "0", j.psqProduto, j.lblProduto, "<Todos>"},
             Code{j.cbMix, "Mix de Produto", j.edtMixProduto, "0", j.btnMix, j.lblMixProduto,
                  "<Todos>"},
             Code{j.cbDestinoAbate, "Destino", j.edtDestino, "0", j.btnDestino, j.lblDestino,
                  "<Todos>"},
         }) {
        // Names the criterion in a failure message; without it a failure inside the loop would not
        // tell which row it came from.
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(c.box->isChecked());
        EXPECT_EQ(c.field->text(), c.text);
        EXPECT_FALSE(c.field->isEnabled());
        EXPECT_FALSE(c.button->isEnabled());
        // With no focus policy the buttons are skipped by Tab and a mouse click leaves the focus
        // in the code field. This is also why no search button appears in the expected tab order
        // further down.
        EXPECT_EQ(c.button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.description));
        EXPECT_FALSE(c.label->isEnabled());
    }
    EXPECT_EQ(j.edtEtiqueta->text(), "0");
    EXPECT_TRUE(j.cbExibirDataEmb->isChecked());
    EXPECT_EQ(j.cbValidaPalletizacao->text(),
              "Listar somente Linhas de Produto que \"Validam Palletização na Expedição\"");
    EXPECT_EQ(j.rgTipoImpressao->itemIndex(), 0);
    EXPECT_EQ(j.rdgTipoData->itemIndex(), 0);
    // The choice of date type is usable only while the production date box is on, and that box
    // starts off.
    EXPECT_FALSE(j.rdgTipoData->isEnabled());
    EXPECT_TRUE(j.dtProducaoIni->isEmpty());
    EXPECT_EQ(j.edtDataBase->date(), QDate::currentDate()) << "set when shown";
}

TEST_F(WindowTest, TheCompanyListOffersAllThenThePermittedCompaniesOnTheCurrentOne) {
    // An assertion and not an expectation, since the lines below index into the list: the "all"
    // entry plus the two companies permitted to the test user.
    ASSERT_EQ(window->dblEmpresa->count(), 3);
    EXPECT_EQ(window->dblEmpresa->itemText(0), "<Todas>");
    EXPECT_EQ(window->dblEmpresa->itemText(1), "  01 - Frigorífico Sul");
    // The entry's data carries the numeric code, which the criteria hand on unchanged; the text
    // with its blanks and leading zero is for display only.
    EXPECT_EQ(window->dblEmpresa->currentData().toDouble(), 1.0);
    EXPECT_EQ(window->criterios().empresa, 1.0);
}

TEST_F(WindowTest, ACurrentCompanyTheUserMayNotSeeLeavesTheListOnAllCompanies) {
    // Makes company 3 current in the plant's session, although only 1 and 2 are permitted to the
    // user. The window has to be hidden and shown again to pick up the change.
    plant.session().execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(3); END;");
    window->hide();
    window->show();
    EXPECT_EQ(window->dblEmpresa->currentText(), "<Todas>");
    // Zero stands for no company chosen, the same value that leaves the lookup statements without
    // a company condition.
    EXPECT_EQ(window->criterios().empresa, 0.0);
}

TEST_F(WindowTest, TabOrderRunsFromTheCompanyDownToThePrintType) {
    std::vector<QString> order;
    // The focus chain is a ring of all the widgets in the window, focusable or not, so the walk
    // needs a filter and its own end. It stops at 32 names, the length of the expected list; with
    // fewer matches it would go round, repeat names and fail the comparison. Disabled fields count
    // too, because only the focus policy is looked at.
    for (QWidget* w = window->dblEmpresa; order.size() < 32; w = w->nextInFocusChain()) {
        // Keeps the direct siblings of the company list. Group boxes are let in by type, standing
        // for the radio buttons inside them, which have another parent and are therefore left out.
        if (w->parentWidget() == window->dblEmpresa->parentWidget() &&
            ((w->focusPolicy() & Qt::TabFocus) || qobject_cast<QGroupBox*>(w)))
            order.push_back(w->objectName());
    }
    const std::vector<QString> expected{
        "dblEmpresa",           "cbCamara",        "nedtCamara",      "cbPallet",
        "nedtPallet",           "chEndereco",      "nedEndereco",     "cbOrdemProducao",
        "nedtOrdemProducao",    "cbProduto",       "edtProduto",      "cbMix",
        "edtMixProduto",        "cbDestinoAbate",  "edtDestino",      "cbEtiqueta",
        "edtEtiqueta",          "cbDataProducao",  "dtProducaoIni",   "dtProducaoFim",
        "rdgTipoData",          "cbDataAlocacao",  "dtAlocacaoIni",   "dtAlocacaoFim",
        "cbDataAbate",          "edtDataAbateIni", "edtDataAbateFim", "cbExibirDataEmb",
        "cbValidaPalletizacao", "ckbDataBase",     "edtDataBase",     "rgTipoImpressao"};
    // Compared as one string of names, so a failure prints both orders in full.
    EXPECT_EQ(QStringList(order.begin(), order.end()).join(' ').toStdString(),
              QStringList(expected.begin(), expected.end()).join(' ').toStdString());
}

TEST_F(WindowTest, SwitchingTheChamberOffAfterChoosingOneResetsItAndOnAgainKeepsTheReset) {
    check(window->cbCamara);
    EXPECT_TRUE(window->nedtCamara->isEnabled());
    EXPECT_TRUE(window->psqCamara->isEnabled());
    typeInto(window->nedtCamara, "5");
    EXPECT_EQ(window->lblCamara->text(), "Câmara 5");
    // Switching off discards the choice: chamber 5 becomes 0 and its description gives way to
    // "<Todas>".
    check(window->cbCamara, false);
    EXPECT_EQ(window->nedtCamara->Value(), 0);
    EXPECT_EQ(window->lblCamara->text(), "<Todas>");
    EXPECT_FALSE(window->lblCamara->isEnabled());
    // Switching on again must not bring chamber 5 back; a remembered value would narrow the report
    // without the user having typed it.
    check(window->cbCamara);
    EXPECT_EQ(window->nedtCamara->Value(), 0);
    EXPECT_EQ(window->lblCamara->text(), "<Todas>");
}

// Leaving a code field describes the code; unknown codes leave the label empty, silently.
TEST_F(WindowTest, LeavingACodeFieldShowsItsDescription) {
    struct Case {
        QCheckBox* box;
        QWidget* field;
        const char* typed;
        QLabel* label;
        const char* description;
    };
    TF_RPalletProducao& j = *window;
    // The code fields are disabled until their boxes are on, so the boxes come first.
    check(j.cbCamara);
    check(j.cbPallet);
    check(j.chEndereco);
    check(j.cbOrdemProducao);
    check(j.cbProduto);
    // The rows run in order on one window, each starting from what the last one left. Pallet 44
    // follows pallet 9 to show that the old description is cleared. The chamber goes back to 0
    // before the addresses, because an address is described only within the chosen chamber, and
    // 1001 and 77 lie in different ones.
    for (const Case& c : {
             Case{j.cbCamara, j.nedtCamara, "99", j.lblCamara, ""},
             Case{j.cbPallet, j.nedtPallet, "9", j.lblPallet, "9"},
             Case{j.cbPallet, j.nedtPallet, "44", j.lblPallet, ""},
             Case{j.cbOrdemProducao, j.nedtOrdemProducao, "300", j.lblOrdemProducao, "OP 300"},
             Case{j.cbProduto, j.edtProduto, "P2", j.lblProduto, "Costela"},
             Case{j.cbProduto, j.edtProduto, "", j.lblProduto, "<Todos>"},
             Case{j.cbCamara, j.nedtCamara, "0", j.lblCamara, "<Todas>"},
             Case{j.chEndereco, j.nedEndereco, "1001", j.LblEndereco, "Rua B"},
             Case{j.chEndereco, j.nedEndereco, "77", j.LblEndereco, "Rua A"},
         }) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.typed);
        typeInto(c.field, c.typed);
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.description));
    }
    EXPECT_EQ(j.edtProduto->text(), "0") << "an emptied product field reads 0";
    // Codes 99 and 44 are unknown, yet neither raised a warning; the mix and destination fields
    // behave differently.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(WindowTest, AnAddressIsDescribedByTheChosenChamberOnly) {
    check(window->cbCamara);
    check(window->chEndereco);
    typeInto(window->nedtCamara, "5");
    typeInto(window->nedEndereco, "77");
    EXPECT_EQ(window->LblEndereco->text(), "Rua A");
    typeInto(window->nedtCamara, "6");
    // The address is typed again because its description is looked up when its own field is left.
    typeInto(window->nedEndereco, "77");
    EXPECT_EQ(window->LblEndereco->text(), "") << "address 77 lies in chamber 5";
}

TEST_F(WindowTest, TheMixRuleWarnsAboutAnUnknownMixAndEmptiesIt) {
    check(window->cbMix);
    typeInto(window->edtMixProduto, "7");
    EXPECT_EQ(window->lblMixProduto->text(), "Mix Três");
    typeInto(window->edtMixProduto, "99");
    // The recorded messages pile up over the whole test, so comparing with this same list again at
    // the end proves that no second warning came.
    const std::vector<ui::ShownMessage> warning{
        {Kind::Warning, "Mix de Produto não encontrado ou não cadastrado no sistema!"}};
    EXPECT_EQ(messages.shown(), warning);
    EXPECT_EQ(window->edtMixProduto->text(), "");
    EXPECT_EQ(window->lblMixProduto->text(), "");
    EXPECT_NE(QApplication::focusWidget(), window->edtMixProduto) << "the focus moves on";

    // Puts a real description back in the label first; switching the box off then has something to
    // replace.
    typeInto(window->edtMixProduto, "7");
    check(window->cbMix, false);
    EXPECT_EQ(window->edtMixProduto->text(), "0");
    EXPECT_EQ(window->lblMixProduto->text(), "<Todos>") << "not the last mix's";
    EXPECT_EQ(messages.shown(), warning) << "switched off, mix 0 is not looked up";
}

TEST_F(WindowTest, ADestinationThatIsNoSalesOrdersDestinationIsRefusedAndKeepsTheFocus) {
    check(window->cbDestinoAbate);
    typeInto(window->edtDestino, "76");
    EXPECT_EQ(window->lblDestino->text(), "Brasil");
    typeInto(window->edtDestino, "156");
    const std::vector<ui::ShownMessage> warning{
        {Kind::Warning, "Destino não encontrado no Sistema!"}};
    EXPECT_EQ(messages.shown(), warning);
    EXPECT_EQ(window->lblDestino->text(), "");
    EXPECT_EQ(window->edtDestino->Value(), 0) << "emptied";
    // Unlike the mix field, which lets the focus move on after its warning, the destination holds
    // it until the code is acceptable. The refused code is already emptied to 0.
    EXPECT_EQ(QApplication::focusWidget(), window->edtDestino);
    // The refusal does not trap the user: the criterion can still be switched off, which restores
    // the label.
    check(window->cbDestinoAbate, false);
    EXPECT_EQ(window->lblDestino->text(), "<Todos>");
}

TEST_F(WindowTest, VisualizaWithAnUnknownDestinationInFocusWarnsAndRunsNoReport) {
    // Set up before the click, so that a preview opened by it would be seen.
    PreviewWatcher watcher(*window);
    check(window->cbDestinoAbate);
    window->edtDestino->setFocus();
    // Typed key by key with the focus left in the field, so the code has not yet been through the
    // exit rule when the button is pressed.
    QTest::keyClicks(window->edtDestino, "999");
    // A click made from code does not move the focus by itself, so the exit rule has to run as
    // part of handling the button. Exactly one warning is expected from it.
    window->B_Visualiza->click();
    QApplication::processEvents();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_TRUE(plant.numbersUnder(4).empty()) << "the run did not start";
    EXPECT_EQ(QApplication::focusWidget(), window->edtDestino);
    EXPECT_FALSE(window->runInProgress());
}

TEST_F(WindowTest, DateBoxesFollowTheirRules) {
    // Moves the choice off its default, so that the reset to item 0 can be observed; the loop does
    // the same again at the end of each pass.
    window->rdgTipoData->setItemIndex(1);
    for (bool on : {true, false, true}) {
        check(window->cbDataProducao, on);
        EXPECT_EQ(window->rdgTipoData->itemIndex(), 0) << "every click goes back to Produção";
        EXPECT_EQ(window->rdgTipoData->isEnabled(), on);
        window->rdgTipoData->setItemIndex(1);
    }
    check(window->ckbDataBase);
    EXPECT_EQ(window->edtDataBase->date(), QDate::currentDate());
    // Today's date is there only the first time. After the box goes off and on again the field is
    // empty but enabled, ready for a new date.
    check(window->ckbDataBase, false);
    check(window->ckbDataBase);
    EXPECT_TRUE(window->edtDataBase->isEmpty());
    EXPECT_TRUE(window->edtDataBase->isEnabled());
}

TEST_F(WindowTest, F3InACodeFieldPressesItsSearchButtonOnlyWhileItIsEnabled) {
    check(window->cbCamara);
    QSignalSpy camara(window->psqCamara, &QToolButton::clicked);
    window->nedtCamara->setFocus();
    QTest::keyClick(window->nedtCamara, Qt::Key_F3);
    EXPECT_EQ(camara.count(), 1);
    // A neighbouring function key must not press the button, so the count stays at 1.
    QTest::keyClick(window->nedtCamara, Qt::Key_F4);
    EXPECT_EQ(camara.count(), 1);
    check(window->cbMix);
    QSignalSpy mix(window->btnMix, &QToolButton::clicked);
    // Disabled by hand while the box is on and the field usable, which separates the button's own
    // state from that of the criterion.
    window->btnMix->setEnabled(false);
    window->edtMixProduto->setFocus();
    QTest::keyClick(window->edtMixProduto, Qt::Key_F3);
    EXPECT_EQ(mix.count(), 0);
}

TEST_F(WindowTest, EnterMovesToTheNextCriterionAsTabDoes) {
    check(window->cbCamara);
    window->nedtCamara->setFocus();
    QTest::keyClick(window->nedtCamara, Qt::Key_Return);
    // The search button between the two is passed over, since it takes no focus.
    EXPECT_EQ(QApplication::focusWidget(), window->cbPallet);
}

// Esc does not close the criteria window, wherever the focus is: it closes through Sair only, so a
// user leaving a field or a list with Esc keeps the criteria typed.
TEST_F(WindowTest, EscLeavesTheWindowOpenWhereverTheFocusIs) {
    // The chamber and production date fields can take the focus only while their boxes are on.
    check(window->cbCamara);
    check(window->cbDataProducao);
    for (QWidget* focused : std::initializer_list<QWidget*>{
             window->dblEmpresa, window->cbCamara, window->nedtCamara, window->dtProducaoIni,
             window->rgTipoImpressao->findChild<QRadioButton*>(), window->B_Visualiza}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        focused->setFocus();
        QApplication::processEvents();
        // Makes sure the key reaches the intended widget; otherwise the pass would prove nothing
        // about it.
        ASSERT_EQ(QApplication::focusWidget(), focused);
        QTest::keyClick(focused, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
    }
}

// The report form base alone: its buttons' captions and hints in each language, switched at
// once; Visualiza and Imprime run nothing of their own (no window, no message, no error).
TEST(PrintFormTest, ABareFormRunsNothingAndFollowsTheLanguage) {
    struct Texts {
        int language;
        const char* title;
        const char* visualiza;
        const char* visualizaHint;
        const char* imprime;
        const char* sair;
        const char* more;  // Qt's own button of the tool bar
    };
    ui::ScriptedMessages messages;
    ui::QtTranslation translation;
    // Built once, before the first change of language, so each pass checks that an existing form
    // changes its texts and not merely that a new one reads them correctly.
    TF_Print_Form5 form;
    for (const Texts& t :
         {Texts{ui::LanguageDispatcher::Spanish, "Reporte", "&Ver", "Vea el informe en video",
                "&Imprime", "&Salir", "Más botones"},
          Texts{ui::LanguageDispatcher::English, "Report", "&View", "View the report on video",
                "&Print", "E&xit", "More buttons"},
          Texts{ui::LanguageDispatcher::Portuguese, "Relatorio", "&Visualiza",
                "Exibir o relatório em vídeo", "&Imprime", "&Sair", "Mais botões"}}) {
        SCOPED_TRACE(t.language);
        translation.setLanguage(t.language);
        QApplication::processEvents();  // an open window retranslates on a posted event
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(t.title));
        EXPECT_EQ(form.B_Visualiza->text(), QString::fromUtf8(t.visualiza));
        EXPECT_EQ(form.B_Visualiza->toolTip(), QString::fromUtf8(t.visualizaHint));
        EXPECT_EQ(form.B_Imprime->text(), QString::fromUtf8(t.imprime));
        EXPECT_EQ(form.B_Sair->text(), QString::fromUtf8(t.sair));
        // The button is found by the object name Qt gives to the extension button of a tool bar.
        EXPECT_EQ(form.findChild<QWidget*>("qt_toolbar_ext_button")->accessibleName(),
                  QString::fromUtf8(t.more));
    }
    form.show();
    const auto windowsShown = [] {
        int shown = 0;
        // Each visible top-level window adds one, as true converts to 1.
        for (const QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible();
        return shown;
    };
    // Counted with the form already open, so the comparison detects only windows that a click
    // adds.
    const int before = windowsShown();
    for (QToolButton* button : {form.B_Visualiza, form.B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        QApplication::processEvents();
        EXPECT_EQ(windowsShown(), before);
        // The first message is read only when the expectation fails, and then the list is not
        // empty.
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text.toStdString();
        EXPECT_FALSE(form.runInProgress());
    }
}

// The standard message boxes take their titles and button captions from the translations in the
// active language; the Portuguese texts keep the English words.
TEST(PrintFormTest, MessageBoxesSpeakTheActiveLanguage) {
    ui::QtTranslation translation;
    TF_Print_Form5 form;
    const auto shown = [&](bool warning) {
        QString seen;
        // Armed before the message is asked for, because the call blocks until the box is closed.
        // The timer fires inside the box's own event loop, reads the title and button, and accepts
        // the box so that the call returns. That is also why capturing the local text by reference
        // holds.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = box->windowTitle() + '|' + box->button(QMessageBox::Ok)->text();
            box->accept();
        });
        if (warning)
            ui::messages().warning(&form, QStringLiteral("aviso"));
        else
            ui::messages().error(&form, QStringLiteral("erro"));
        return seen;
    };
    EXPECT_EQ(shown(true), "Warning|OK");
    EXPECT_EQ(ui::dialogWords().buttons.at(QMessageBox::Cancel), "Cancel");
    translation.setLanguage(ui::LanguageDispatcher::Spanish);
    QApplication::processEvents();
    EXPECT_EQ(shown(true), "Advertencia|OK");
    // The Spanish title for an error is the same word as in English, so the warning above is what
    // shows the change of language.
    EXPECT_EQ(shown(false), "Error|OK");
    EXPECT_EQ(ui::dialogWords().confirm, "Confirmar");
    EXPECT_EQ(ui::dialogWords().buttons.at(QMessageBox::Cancel), "Cancelar");
    // The ampersand marks the keyboard shortcut and is part of the translated text, so it is
    // compared too.
    EXPECT_EQ(ui::dialogWords().buttons.at(QMessageBox::YesToAll), "Sí &a todo");
    translation.setLanguage(ui::LanguageDispatcher::English);
    QApplication::processEvents();
    EXPECT_EQ(shown(true), "Warning|OK");
    EXPECT_EQ(ui::dialogWords().buttons.at(QMessageBox::Ignore), "&Ignore");
}

}  // namespace
}  // namespace pallet_test
