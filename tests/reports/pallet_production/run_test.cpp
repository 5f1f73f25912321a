// The run behind Visualiza and Imprime on the test plant: key 4, the statement copied, the
// parameters the statement received (as the query held them, and the header columns it returns),
// captions, visibilities, the preview with the data closed afterwards, printing without a
// preview, and a second press during a run dropped.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/print_dialogs.h"
#include "platform/ui/handlers.h"
#include "reports/pallet_production/descriptions.h"
#include "reports/pallet_production/statements.h"
#include "session/query.h"
#include "session/statement_progress.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/print_to_file.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

namespace pp = pallet_production;

// Presses the report window's own buttons and checks what reached the statement, the layouts, the
// messages and the printed pages. The callback set in SetUp runs while a preview is open and
// copies the statement text, parameters and field names out of Q_Relatorio; the query is closed
// again by the time visualiza() returns, so the tests read those copies. They describe the last
// preview only. Tests that print install a print-to-file dialog and read the text of the PDF
// instead. The last two tests leave the buttons aside and hand statements straight to
// session::runWithProgress.
class RunTest : public WindowTest {
  protected:
    // Visualiza; the preview watcher reads the run query while the preview is open.
    void visualiza() {
        // Events are processed once after the click, so work the press left queued is finished
        // before a test reads the results.
        window->B_Visualiza->click();
        QApplication::processEvents();
    }
    // A header column of the rows the last preview showed, read while it was open.
    QString header(const char* column) { return headers.value(QString::fromLatin1(column)); }

    // The base SetUp has to come first, because the watcher is built on *window.
    void SetUp() override {
        WindowTest::SetUp();
        watcher = std::make_unique<PreviewWatcher>(*window);
        // Everything is copied, since the query's rows and text cannot be relied on once the
        // preview ends. A test that assigns its own callback here replaces this one, and then
        // header(), sql, fields and boundParams stay empty.
        watcher->during = [this] {
            session::Query& q = window->queries().Q_Relatorio;
            // Both containers are emptied first, so a second preview in the same test does not
            // keep columns of the first, for instance after a change from the detailed report to
            // the summary.
            headers.clear();
            fields.clear();
            for (int i = 0; i < q.fieldCount(); ++i) {
                fields << q.fieldName(i);
                // The P_ columns are read from the row the query stands on at this moment. A
                // column that is absent is never entered, so header() returns an empty string for
                // it and the comparison fails instead of crashing.
                if (q.fieldName(i).startsWith("P_")) headers[q.fieldName(i)] = q.field(i).asText();
            }
            sql = q.text();
            boundParams = q.params();
        };
    }

    // A value the statement of the last preview ran with, or nullptr.
    const db::Value* boundValue(const char* name) const { return boundParams.find(name); }

    std::unique_ptr<PreviewWatcher> watcher;
    QMap<QString, QString> headers;
    QStringList fields;  // the fields of the rows the last preview showed
    QString sql;
    db::Params boundParams;
};

// A date as the statement receives it: midnight of that day.
db::DateTime dbDay(const QDate& date) {
    return db::DateTime{date.year(), date.month(), date.day()};
}

// The statement's own mark, right after its first SELECT.
bool checked(const QString& statement) {
    // The anchor ties the mark to the first SELECT: blanks may stand before the word and before
    // the mark, and case is ignored, but the same mark further down the text does not count. The
    // asterisks are escaped because they are literal here. The expression is static, so it is
    // compiled once.
    static const QRegularExpression prg(QStringLiteral("^\\s*select\\s*/\\*PRG #8028\\*/"),
                                        QRegularExpression::CaseInsensitiveOption);
    return prg.match(statement).hasMatch();
}

TEST_F(RunTest, EveryCriterionOffPreviewsTheDetailedReportAndClosesTheDataAfter) {
    // Index 0 is the entry for all companies: below, the header reads "Todas" and codigo_empresa
    // is bound as 0.
    window->dblEmpresa->setCurrentIndex(0);
    visualiza();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].reportName, "ppRelatorioAna");
    EXPECT_TRUE(watcher->seen[0].queryOpen);
    EXPECT_FALSE(window->queries().Q_Relatorio.active()) << "closed after the preview";
    // A run without a mix still writes to key 4: one row holding 0, which stands for every
    // product. An empty key is a different state, seen only when a run fails halfway.
    EXPECT_EQ(plant.numbersUnder(4), std::vector<double>{0});
    EXPECT_EQ(sql, QString::fromUtf8(pp::kRelatorioAna));
    EXPECT_TRUE(checked(sql)) << sql.left(200).toStdString();
    EXPECT_TRUE(fields.contains("NUMERO_CAIXA") && fields.contains("RASTREABILIDADE"))
        << "one row per box: " << fields.join(',').toStdString();
    EXPECT_EQ(header("P_EMPRESA"), "Todas");
    EXPECT_EQ(header("P_PALLET"), "Todos");
    EXPECT_EQ(header("P_DATA_PRODUCAO"), "Todas");
    EXPECT_EQ(header("P_DATA_ABATE"), "Todas");
    EXPECT_EQ(header("P_MIX"), "Todos");
    EXPECT_EQ(header("P_VALIDA_PALLETIZACAO"), "Todas");
    EXPECT_EQ(header("P_USUARIO"), "TESTE");
    // Empty date fields: the ranges are open, from the earliest date up to the latest.
    const db::DateTime earliest{1, 1, 1}, latest{9999, 12, 31};
    // Product and box codes are expected as the text "0", the ids as the number 0. With the
    // reference date off, P_DATABASE is 0 but DATA_BASE still receives today's date, so the flag
    // and not the date tells whether it applies.
    const std::vector<std::pair<const char*, db::Value>> expected{
        {"codigo_empresa", 0.0},
        {"id_pallet", 0.0},
        {"codigo_camara", 0.0},
        {"id_tabela_pcp", 0.0},
        {"codigo_produto", "0"},
        {"numero_caixa", "0"},
        {"ID_ENDERECO_ALMOXARIFADO", 0.0},
        {"data_producao_ini", earliest},
        {"data_producao_fim", latest},
        {"data_alocacao_ini", earliest},
        {"data_alocacao_fim", latest},
        {"data_producao", "N"},
        {"data_etiqueta", "N"},
        {"data_alocacao", "N"},
        {"valida_palletizacao", 0.0},
        {"DATA_ABATE", "N"},
        {"data_abate_ini", earliest},
        {"data_abate_fim", latest},
        {"codigo_pais", 0.0},
        {"cabecalho_mix", "Todos"},
        {"P_DATABASE", std::int64_t{0}},
        {"DATA_BASE", dbDay(QDate::currentDate())},
    };
    // The count is compared as well as the values, because the loop looks up only the 22 names
    // listed; a parameter added to the statement would otherwise go unnoticed.
    EXPECT_EQ(boundParams.values().size(), expected.size());
    for (const auto& [name, value] : expected) {
        const db::Value* received = boundValue(name);
        ASSERT_NE(received, nullptr) << name;
        EXPECT_TRUE(*received == value) << name;
    }
    // Only the detailed report was previewed, yet the layout of the summary is checked too: a run
    // prepares both layouts, whichever one it shows.
    EXPECT_FALSE(window->layouts().ppRelatorioAna.element("ppDataBase").isVisible());
    EXPECT_FALSE(window->layouts().ppRelatorioSint.element("lbDatabase2").isVisible());
}

TEST_F(RunTest, AMixOfThreeItemsReplacesWhateverKeyFourHeld) {
    // The 999 is a leftover from earlier use of the key. The run must delete it before it writes
    // the mix, or the list below would hold four numbers instead of 501, 502 and 503.
    plant.session().execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 999)");
    check(window->cbMix);
    typeInto(window->edtMixProduto, "7");
    visualiza();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(plant.numbersUnder(4), (std::vector<double>{501, 502, 503}));
    EXPECT_EQ(header("P_MIX"), "7 - Mix Três");
}

TEST_F(RunTest, AMixTextOfZeroMeansEveryProduct) {
    check(window->cbMix);
    typeInto(window->edtMixProduto, "7");
    // setText changes the code without the typing and leaving that typeInto performs, so the
    // description found for mix 7 stays on the panel. The header joins the code now in the field
    // with that description, which gives "0 - Mix Três".
    window->edtMixProduto->setText("0");
    visualiza();
    EXPECT_EQ(plant.numbersUnder(4), std::vector<double>{0});
    EXPECT_EQ(header("P_MIX"), "0 - Mix Três");
}

TEST_F(RunTest, AMixSwitchedOffReadsTodosInTheHeaderNotTheLastMix) {
    check(window->cbMix);
    typeInto(window->edtMixProduto, "7");
    check(window->cbMix, false);
    visualiza();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(header("P_MIX"), "Todos");
    EXPECT_EQ(plant.numbersUnder(4), std::vector<double>{0});
}

// Visualiza commits the field being edited; leaving it afterwards does not check it again (the
// unknown mix was warned about once, and the run left "0" in its place), until it is edited.
TEST_F(RunTest, VisualizaCommitsTheFocusedFieldOnceAndLeavingItLaterDoesNotCheckItAgain) {
    check(window->cbMix);
    window->edtMixProduto->setFocus();
    window->edtMixProduto->selectAll();
    // The keys leave the focus in the field, and click() on a button does not take it away, so the
    // run itself has to commit the text.
    QTest::keyClicks(window->edtMixProduto, "99");
    visualiza();
    const std::vector<ui::ShownMessage> once{{ui::ShownMessage::Kind::Warning, pp::mixNotFound()}};
    EXPECT_EQ(messages.shown(), once);
    ASSERT_EQ(watcher->seen.size(), 1u) << "the mix rule does not refuse";
    // The preview took the activation. The window must be active again before the focus can be
    // checked and before Tab can move it out of the field.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), window->edtMixProduto) << "back after the preview";
    QTest::keyClick(window->edtMixProduto, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages.shown(), once);
    EXPECT_NE(QApplication::focusWidget(), window->edtMixProduto);
    // 98 is another unknown mix, so editing the field brings back the check and a second warning
    // joins the first.
    typeInto(window->edtMixProduto, "98");
    EXPECT_EQ(messages.shown().size(), 2u) << "an edited field is checked again";
}

// Printed to a file, blanks typed around a product or label code select what the bare code does.
TEST_F(RunTest, ACodeTypedWithBlanksAroundItFindsTheSameBoxes) {
    struct Case {
        QCheckBox* box;
        QLineEdit* edit;
        const char* code;
    };
    QTemporaryDir dir;
    int runs = 0;
    // Each run prints to a file of its own, so the text of an earlier run cannot be read by
    // mistake. The dialogs object is declared before the scope that installs it and is therefore
    // destroyed after it; keep that order.
    const auto boxesPrinted = [&](QLineEdit* edit, const QString& code) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(++runs));
        testing_support::PrintToFile dialogs(pdf);
        const report::ScopedPrintDialogs scoped(dialogs);
        typeInto(edit, code);
        window->B_Imprime->click();
        QApplication::processEvents();
        QStringList caixas;
        // Box numbers are a C with exactly three digits standing alone: C002 matches, C0021 does
        // not.
        const QRegularExpression number(QStringLiteral("\\bC\\d{3}\\b"));
        for (const auto& m : number.globalMatch(pdf_tools::text(pdf))) caixas << m.captured();
        return caixas;
    };
    for (const Case& c : {Case{window->cbProduto, window->edtProduto, "P1"},
                          Case{window->cbEtiqueta, window->edtEtiqueta, "C002"}}) {
        SCOPED_TRACE(c.code);
        check(c.box);
        const QString code = QString::fromLatin1(c.code);
        const QStringList exact = boxesPrinted(c.edit, code);
        // Without this check, two empty lists would compare equal below and a criterion that finds
        // nothing would pass.
        EXPECT_FALSE(exact.isEmpty());
        EXPECT_EQ(boxesPrinted(c.edit, QStringLiteral("  %1 ").arg(code)), exact);
        // The criterion is switched off again so that the next case filters by its own code alone.
        check(c.box, false);
    }
}

// A range with one date of the three runs open on its other side: the boxes from or up to that
// date are printed, and the header says only the date typed.
TEST_F(RunTest, ARangeWithOneDateSelectsFromOrUpToItAndTheHeaderSaysSo) {
    // The cases also tell the date columns apart. C006 is printed for production up to 01/05 but
    // not for allocation up to the same day, and C002 the other way round, so a criterion that
    // filtered by the wrong date would print the wrong boxes.
    struct Case {
        QCheckBox* box;
        pp::DateField* field;  // the one date typed
        QDate date;
        const char* said;
        QStringList caixas;  // the boxes printed
    };
    TF_RPalletProducao& j = *window;
    QTemporaryDir dir;
    int runs = 0;
    for (const Case& c : {
             Case{j.cbDataProducao,
                  j.dtProducaoIni,
                  QDate(2024, 5, 2),
                  "Data da Produção:\\s+a partir de 02/05/2024",
                  {"C003"}},
             Case{j.cbDataProducao,
                  j.dtProducaoFim,
                  QDate(2024, 5, 1),
                  "Data da Produção:\\s+até 01/05/2024",
                  {"C001", "C006"}},
             Case{j.cbDataAlocacao,
                  j.dtAlocacaoIni,
                  QDate(2024, 5, 2),
                  "Data de Alocação:\\s+a partir de 02/05/2024",
                  {"C003"}},
             Case{j.cbDataAlocacao,
                  j.dtAlocacaoFim,
                  QDate(2024, 5, 1),
                  "Data de Alocação:\\s+até 01/05/2024",
                  {"C001", "C002"}},
             Case{j.cbDataAbate,
                  j.edtDataAbateIni,
                  QDate(2024, 5, 1),
                  "Data Abate:\\s+a partir de 01/05/2024",
                  {"C003"}},
             Case{j.cbDataAbate,
                  j.edtDataAbateFim,
                  QDate(2024, 4, 30),
                  "Data Abate:\\s+até 30/04/2024",
                  {"C001"}},
         }) {
        SCOPED_TRACE(c.said);
        check(c.box);
        // Only this end of the range is filled; the other field stays empty and is the open side.
        c.field->setDate(c.date);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(++runs));
        testing_support::PrintToFile dialogs(pdf);
        const report::ScopedPrintDialogs scoped(dialogs);
        window->B_Imprime->click();
        QApplication::processEvents();
        const QString text = pdf_tools::text(pdf);
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.said))))
            << text.toStdString();
        // An open side is bound as year 1 or year 9999. Those bounds are for the statement only,
        // and this catches a header that prints one of them as a date.
        EXPECT_FALSE(text.contains(QRegularExpression("1899|/0001|/9999")));
        QStringList caixas;
        for (const auto& m : QRegularExpression("\\bC\\d{3}\\b").globalMatch(text))
            caixas << m.captured();
        // The boxes come in the order of the pages, so they are sorted to match the expected
        // lists, which are in ascending order.
        caixas.sort();
        EXPECT_EQ(caixas, c.caixas);
        // The field is cleared along with the box, because two cases share each box. A start of
        // 02/05 left behind would turn the next case, up to 01/05, into a range that ends before
        // it begins.
        c.field->clear();
        check(c.box, false);
    }
    // A range with one end is accepted as it is, without any warning.
    EXPECT_TRUE(messages.shown().empty());
}

// The wait cursor is for the statement and the pages, never over the print dialog, where the
// user still has to choose.
TEST_F(RunTest, ImprimeShowsNoWaitCursorOverThePrintDialog) {
    // Looks at the cursor at two moments: on entry to the print dialog, and at the first turn of
    // the event loop after it.
    class Observed : public testing_support::PrintToFile {
      public:
        using testing_support::PrintToFile::PrintToFile;
        bool choosePrinter(QPrinter& printer, const report::PrintRequest& request) override {
            inDialog = QApplication::overrideCursor() != nullptr;
            // The zero timer cannot fire inside this function; it waits until events are next
            // processed, which the run does while it generates the pages. Checked after the run
            // instead, the cursor would already be restored.
            QTimer::singleShot(0, [this] {
                const QCursor* cursor = QApplication::overrideCursor();
                onPages = cursor && cursor->shape() == Qt::WaitCursor;
            });
            return testing_support::PrintToFile::choosePrinter(printer, request);
        }
        // Both flags start at the value that fails the test, so a run that never asks for a
        // printer cannot pass.
        bool inDialog = true;
        bool onPages = false;
    };
    QTemporaryDir dir;
    Observed dialogs(dir.filePath("impresso.pdf"));
    const report::ScopedPrintDialogs scoped(dialogs);
    window->B_Imprime->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_FALSE(dialogs.inDialog);
    EXPECT_TRUE(dialogs.onPages) << "while the pages are generated";
    // Qt keeps override cursors on a stack, so null here means that each one set during the run
    // was also taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored after the run";
}

TEST_F(RunTest, SinteticoRunsTheSummaryStatementAndReport) {
    window->rgTipoImpressao->setItemIndex(1);
    visualiza();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].reportName, "ppRelatorioSint");
    EXPECT_EQ(sql, QString::fromUtf8(pp::kRelatorioSint));
    EXPECT_TRUE(checked(sql)) << sql.left(200).toStdString();
    // The two column names tell the statements apart: the summary counts boxes per pallet and has
    // no box number.
    EXPECT_TRUE(fields.contains("QUANTIDADE_CAIXA_PALLET") && !fields.contains("NUMERO_CAIXA"))
        << "one row per pallet and product: " << fields.join(',').toStdString();
}

TEST_F(RunTest, EmbalagemFiltersByLabelDateAndSetsBothCaptions) {
    check(window->cbDataProducao);
    window->dtProducaoIni->setDate(QDate(2024, 5, 1));
    window->dtProducaoFim->setDate(QDate(2024, 5, 1));
    window->rdgTipoData->setItemIndex(1);
    // The flags are read from the criteria before the run. Both kinds of date share the same two
    // fields, and only the flags decide which date the range applies to: here N for production and
    // S for the label.
    const pp::DateFlags flags = pp::dateFlags(window->criterios());
    EXPECT_EQ(flags.dataProducao, "N");
    EXPECT_EQ(flags.dataEtiqueta, "S");
    visualiza();
    EXPECT_EQ(header("P_DATA_PRODUCAO"), "01/05/2024 à 01/05/2024");
    EXPECT_EQ(window->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Etiqueta:");
    EXPECT_EQ(window->layouts().ppRelatorioSint.element("ppLabel40").caption(),
              "Data da Etiqueta:");

    window->rdgTipoData->setItemIndex(0);
    visualiza();
    // The captions are set back by the run, not by the change of option. The two layouts word this
    // one differently, "Data da Produção:" and "Data de Produção:", and each is expected in its
    // own wording.
    EXPECT_EQ(window->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Produção:");
    EXPECT_EQ(window->layouts().ppRelatorioSint.element("ppLabel40").caption(),
              "Data de Produção:");
    check(window->cbDataProducao, false);
    visualiza();
    EXPECT_EQ(window->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Produção:")
        << "left as the last run set it";
}

TEST_F(RunTest, AReferenceDateIsBoundAndShownInBothHeaders) {
    check(window->ckbDataBase);
    window->edtDataBase->setDate(QDate(2024, 5, 10));
    visualiza();
    ASSERT_EQ(watcher->seen.size(), 1u);
    // The pointers are checked first because boundValue returns null for a name the statement did
    // not receive, and they are dereferenced just below.
    ASSERT_NE(boundValue("P_DATABASE"), nullptr);
    ASSERT_NE(boundValue("DATA_BASE"), nullptr);
    EXPECT_TRUE(*boundValue("P_DATABASE") == db::Value(std::int64_t{1}));
    EXPECT_TRUE(*boundValue("DATA_BASE") == db::Value(dbDay(QDate(2024, 5, 10))));
    pp::ReportLayouts& l = window->layouts();
    EXPECT_TRUE(l.ppRelatorioAna.element("lbDataBase").isVisible());
    EXPECT_TRUE(l.ppRelatorioAna.element("ppDataBase").isVisible());
    EXPECT_TRUE(l.ppRelatorioSint.element("lbDatabase2").isVisible());
    EXPECT_TRUE(l.ppRelatorioSint.element("ppDatabase2").isVisible());
    EXPECT_EQ(window->layouts().ppRelatorioAna.element("ppDataBase").caption(), "10/05/2024");
    EXPECT_EQ(window->layouts().ppRelatorioSint.element("ppDatabase2").caption(), "10/05/2024");
}

TEST_F(RunTest, WithoutPackingDatesTheColumnsHideAndTraceabilityMovesToOnePointSixInches) {
    check(window->cbExibirDataEmb, false);
    visualiza();
    // The window keeps the same layouts from run to run, so this reference also serves after the
    // second run.
    pp::ReportLayouts& l = window->layouts();
    EXPECT_FALSE(l.ppRelatorioAna.element("ppLabelEmbalagem").isVisible());
    EXPECT_FALSE(l.ppRelatorioAna.element("ppDBTextEmbalagem").isVisible());
    EXPECT_FALSE(l.ppRelatorioSint.element("ppLabelEmbalagemSint").isVisible());
    EXPECT_FALSE(l.ppRelatorioSint.element("ppDBTextEmbalagemSint").isVisible());
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppLabelRastreabilidade").leftInches(), 1.6);
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppDBTextRastreabilidade").leftInches(), 1.6);
    check(window->cbExibirDataEmb);
    visualiza();
    EXPECT_TRUE(l.ppRelatorioAna.element("ppDBTextEmbalagem").isVisible());
    // What one run hides or moves stays so until another run sets it. A run with packing dates
    // must therefore show the columns and put traceability back at 2.1354 inches; setting only the
    // hidden case would leave it at 1.6.
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppDBTextRastreabilidade").leftInches(), 2.1354);
}

TEST_F(RunTest, ImprimePrintsWithoutAPreview) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    testing_support::PrintToFile dialogs(pdf);
    const report::ScopedPrintDialogs scoped(dialogs);
    check(window->cbPallet);
    typeInto(window->nedtPallet, "9");
    window->B_Imprime->click();
    QApplication::processEvents();
    EXPECT_TRUE(watcher->seen.empty());
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(dialogs.allowed);
    EXPECT_FALSE(window->queries().Q_Relatorio.active());
    const QString text = pdf_tools::text(pdf);
    EXPECT_TRUE(text.contains("Relação de Pallets e Produção")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total de caixas do pallet:"));
    EXPECT_TRUE(text.contains("C001"));
    EXPECT_FALSE(text.contains("C003")) << "pallet 10 is not chosen";
}

TEST_F(RunTest, ASecondPressDuringARunIsDroppedAndTheMarkIsClearedAfter) {
    int pressesInside = 0;
    // This replaces the callback from SetUp, so the presses happen while the preview is still open
    // and the run has not ended.
    watcher->during = [&] {
        EXPECT_TRUE(window->runInProgress());
        window->B_Visualiza->click();
        window->B_Imprime->click();
        ++pressesInside;
    };
    visualiza();
    // A press that was not dropped would open a preview inside this one and call the callback
    // again, so the count would pass 1. It is checked here because the later run raises it too.
    EXPECT_EQ(pressesInside, 1);
    EXPECT_EQ(watcher->seen.size(), 1u);
    EXPECT_FALSE(window->runInProgress());
    visualiza();
    EXPECT_EQ(watcher->seen.size(), 2u) << "the next press runs again";
}

TEST_F(RunTest, AFailedRunClearsTheMarkAndTheNextRunWorks) {
    check(window->cbMix);
    // The text is set directly, so the failure comes from the run itself, when it reads "abc" as a
    // mix code.
    window->edtMixProduto->setText("abc");
    window->B_Visualiza->click();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Error);
    EXPECT_TRUE(watcher->seen.empty());
    EXPECT_FALSE(window->runInProgress());
    // Shows the order of the steps: key 4 is emptied first and the mix is read afterwards, so a
    // failure between them leaves no rows, not even the 0 for every product. The next run writes
    // the key again.
    EXPECT_TRUE(plant.numbersUnder(4).empty()) << "key 4 was cleared before the mix failed";
    window->edtMixProduto->setText("7");
    visualiza();
    EXPECT_EQ(watcher->seen.size(), 1u);
}

// A statement that runs long shows the busy dialog over the window; Cancelar stops the statement
// and ends the run quietly, and the connection is left as it was, without the progress handler.
TEST_F(RunTest, ALongStatementShowsItsProgressAndCancelEndsTheRunQuietly) {
    // The recursion adds a row while the previous one is below 6000, so the table holds 1 to 6000.
    // Joined with itself it gives 36,000,000 pairs, enough to keep a statement running until the
    // timer fires. Being temporary, it is visible only on this connection.
    plant.session().executeNative(R"(CREATE TEMP TABLE lento(n INTEGER);
        WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 6000)
        INSERT INTO lento SELECT n FROM c)");
    const auto count = [](const char* sql) {
        session::Query q;
        q.addLine(QString::fromLatin1(sql));
        q.open();
        return q.field(0).asInteger();
    };
    bool dialogShown = false;
    // The timer fires inside runWithProgress, which handles events while the statement runs. If no
    // dialog is found, nothing is cancelled, the statement reaches its end and the expected
    // exception does not come.
    QTimer::singleShot(700, window.get(), [&] {
        auto* dialog = window->findChild<QProgressDialog*>(QStringLiteral("StatementProgress"));
        dialogShown = dialog && dialog->isVisible() && dialog->windowModality() == Qt::WindowModal;
        if (dialog) dialog->cancel();
    });
    EXPECT_THROW(session::runWithProgress(
                     window.get(),
                     [&] { count("select count(*) from lento a, lento b where a.n + b.n > 0"); }),
                 ui::SilentAbort);
    EXPECT_TRUE(dialogShown);
    // Runs without the progress wrapper: a handler left on the connection after the cancel could
    // stop this statement too. It has to count 300 times 6000, or 1,800,000 pairs.
    EXPECT_EQ(count("select count(*) from lento a, lento b where a.n <= 300"), 300 * 6000);
    qint64 counted = 0;
    // A cancelled run must not affect the next one, so a short statement goes through the same
    // wrapper and returns its count.
    session::runWithProgress(window.get(), [&] { counted = count("select count(*) from lento"); });
    EXPECT_EQ(counted, 6000);
}

// A window closed while its statement runs (the host closing) cancels the statement: the run ends
// quietly instead of waiting for the statement's end.
TEST_F(RunTest, ClosingTheWindowCancelsItsStatement) {
    plant.session().executeNative(R"(CREATE TEMP TABLE lento(n INTEGER);
        WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 6000)
        INSERT INTO lento SELECT n FROM c)");
    ASSERT_TRUE(window->isVisible());
    // Nobody presses Cancelar here; closing the window is the only thing that can stop the
    // statement.
    QTimer::singleShot(300, window.get(), [&] { window->close(); });
    EXPECT_THROW(
        session::runWithProgress(
            window.get(),
            [] {
                session::Query q;
                // Three copies make 6000 cubed, or 216,000,000,000 combinations, so the statement
                // cannot finish by itself within the test and only a cancel ends it.
                q.addLine(QStringLiteral("select count(*) from lento a, lento b, lento c"));
                q.open();
            }),
        ui::SilentAbort);
}

}  // namespace
}  // namespace pallet_test
