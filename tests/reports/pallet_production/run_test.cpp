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
#include "tests/reports/pallet_production/janela.h"

namespace pallet_test {
namespace {

namespace pp = pallet_production;

// Prints to a PDF file instead of a printer, as a user choosing "print to file" does.
class ParaArquivo : public report::PrintDialogs {
  public:
    explicit ParaArquivo(QString path) : path_(std::move(path)) {}
    bool choosePrinter(QPrinter& printer, const report::PrintRequest& request) override {
        allowed = request.allowPrintToFile;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        ++shown;
        return true;
    }
    int shown = 0;
    bool allowed = false;

  private:
    QString path_;
};

class RunTest : public JanelaTest {
  protected:
    // Visualiza; the preview watcher reads the run query while the preview is open.
    void visualiza() {
        janela->B_Visualiza->click();
        QApplication::processEvents();
    }
    // A header column of the rows the last preview showed, read while it was open.
    QString cabecalho(const char* column) { return cabecalhos.value(QString::fromLatin1(column)); }

    void SetUp() override {
        JanelaTest::SetUp();
        vigia = std::make_unique<VigiaPreview>(*janela);
        vigia->durante = [this] {
            session::Query& q = janela->queries().Q_Relatorio;
            cabecalhos.clear();
            campos.clear();
            for (int i = 0; i < q.fieldCount(); ++i) {
                campos << q.fieldName(i);
                if (q.fieldName(i).startsWith("P_"))
                    cabecalhos[q.fieldName(i)] = q.field(i).asText();
            }
            sql = q.text();
            recebidos = q.params();
        };
    }

    // A value the statement of the last preview ran with, or nullptr.
    const db::Value* recebido(const char* name) const { return recebidos.find(name); }

    std::unique_ptr<VigiaPreview> vigia;
    QMap<QString, QString> cabecalhos;
    QStringList campos;  // the fields of the rows the last preview showed
    QString sql;
    db::Params recebidos;
};

// A date as the statement receives it: midnight of that day.
db::DateTime dia(const QDate& date) {
    return db::DateTime{date.year(), date.month(), date.day()};
}

// The statement's own mark, right after its first SELECT.
bool marcado(const QString& statement) {
    static const QRegularExpression prg(QStringLiteral("^\\s*select\\s*/\\*PRG #8028\\*/"),
                                        QRegularExpression::CaseInsensitiveOption);
    return prg.match(statement).hasMatch();
}

TEST_F(RunTest, EveryCriterionOffPreviewsTheDetailedReportAndClosesTheDataAfter) {
    janela->dblEmpresa->setCurrentIndex(0);
    visualiza();
    ASSERT_EQ(vigia->vistos.size(), 1u);
    EXPECT_EQ(vigia->vistos[0].relatorio, "ppRelatorioAna");
    EXPECT_TRUE(vigia->vistos[0].consultaAberta);
    EXPECT_FALSE(janela->queries().Q_Relatorio.active()) << "closed after the preview";
    EXPECT_EQ(planta.chave(4), std::vector<double>{0});
    EXPECT_EQ(sql, QString::fromUtf8(pp::kRelatorioAna));
    EXPECT_TRUE(marcado(sql)) << sql.left(200).toStdString();
    EXPECT_TRUE(campos.contains("NUMERO_CAIXA") && campos.contains("RASTREABILIDADE"))
        << "one row per box: " << campos.join(',').toStdString();
    EXPECT_EQ(cabecalho("P_EMPRESA"), "Todas");
    EXPECT_EQ(cabecalho("P_PALLET"), "Todos");
    EXPECT_EQ(cabecalho("P_DATA_PRODUCAO"), "Todas");
    EXPECT_EQ(cabecalho("P_DATA_ABATE"), "Todas");
    EXPECT_EQ(cabecalho("P_MIX"), "Todos");
    EXPECT_EQ(cabecalho("P_VALIDA_PALLETIZACAO"), "Todas");
    EXPECT_EQ(cabecalho("P_USUARIO"), "TESTE");
    const db::DateTime vazia{};  // an empty date field: day zero, 30/12/1899
    const std::vector<std::pair<const char*, db::Value>> esperados{
        {"codigo_empresa", 0.0},
        {"id_pallet", 0.0},
        {"codigo_camara", 0.0},
        {"id_tabela_pcp", 0.0},
        {"codigo_produto", "0"},
        {"numero_caixa", "0"},
        {"ID_ENDERECO_ALMOXARIFADO", 0.0},
        {"data_producao_ini", vazia},
        {"data_producao_fim", vazia},
        {"data_alocacao_ini", vazia},
        {"data_alocacao_fim", vazia},
        {"data_producao", "N"},
        {"data_etiqueta", "N"},
        {"data_alocacao", "N"},
        {"valida_palletizacao", 0.0},
        {"DATA_ABATE", "N"},
        {"data_abate_ini", vazia},
        {"data_abate_fim", vazia},
        {"codigo_pais", 0.0},
        {"cabecalho_mix", "Todos"},
        {"P_DATABASE", std::int64_t{0}},
        {"DATA_BASE", dia(QDate::currentDate())},
    };
    EXPECT_EQ(recebidos.values().size(), esperados.size());
    for (const auto& [name, value] : esperados) {
        const db::Value* received = recebido(name);
        ASSERT_NE(received, nullptr) << name;
        EXPECT_TRUE(*received == value) << name;
    }
    EXPECT_FALSE(janela->layouts().ppRelatorioAna.element("ppDataBase").isVisible());
    EXPECT_FALSE(janela->layouts().ppRelatorioSint.element("lbDatabase2").isVisible());
}

TEST_F(RunTest, AMixOfThreeItemsReplacesWhateverKeyFourHeld) {
    planta.session().execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 999)");
    marca(janela->cbMix);
    digita(janela->edtMixProduto, "7");
    visualiza();
    ASSERT_EQ(vigia->vistos.size(), 1u);
    EXPECT_EQ(planta.chave(4), (std::vector<double>{501, 502, 503}));
    EXPECT_EQ(cabecalho("P_MIX"), "7 - Mix Três");
}

TEST_F(RunTest, AMixTextOfZeroMeansEveryProduct) {
    marca(janela->cbMix);
    digita(janela->edtMixProduto, "7");
    janela->edtMixProduto->setText("0");
    visualiza();
    EXPECT_EQ(planta.chave(4), std::vector<double>{0});
    EXPECT_EQ(cabecalho("P_MIX"), "0 - Mix Três");
}

TEST_F(RunTest, AMixSwitchedOffReadsTodosInTheHeaderNotTheLastMix) {
    marca(janela->cbMix);
    digita(janela->edtMixProduto, "7");
    marca(janela->cbMix, false);
    visualiza();
    ASSERT_EQ(vigia->vistos.size(), 1u);
    EXPECT_EQ(cabecalho("P_MIX"), "Todos");
    EXPECT_EQ(planta.chave(4), std::vector<double>{0});
}

// Visualiza commits the field being edited; leaving it afterwards does not check it again (the
// unknown mix was warned about once, and the run left "0" in its place), until it is edited.
TEST_F(RunTest, VisualizaCommitsTheFocusedFieldOnceAndLeavingItLaterDoesNotCheckItAgain) {
    marca(janela->cbMix);
    janela->edtMixProduto->setFocus();
    janela->edtMixProduto->selectAll();
    QTest::keyClicks(janela->edtMixProduto, "99");
    visualiza();
    const std::vector<ui::ShownMessage> once{{ui::ShownMessage::Kind::Warning, pp::kMixNotFound}};
    EXPECT_EQ(mensagens.shown(), once);
    ASSERT_EQ(vigia->vistos.size(), 1u) << "the mix rule does not refuse";
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    ASSERT_EQ(QApplication::focusWidget(), janela->edtMixProduto) << "back after the preview";
    QTest::keyClick(janela->edtMixProduto, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(mensagens.shown(), once);
    EXPECT_NE(QApplication::focusWidget(), janela->edtMixProduto);
    digita(janela->edtMixProduto, "98");
    EXPECT_EQ(mensagens.shown().size(), 2u) << "an edited field is checked again";
}

// Printed to a file, blanks typed around a product or label code select what the bare code does.
TEST_F(RunTest, ACodeTypedWithBlanksAroundItFindsTheSameBoxes) {
    struct Case {
        QCheckBox* caixa;
        QLineEdit* campo;
        const char* codigo;
    };
    QTemporaryDir dir;
    int runs = 0;
    const auto caixasImpressas = [&](QLineEdit* campo, const QString& codigo) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(++runs));
        ParaArquivo dialogs(pdf);
        const report::ScopedPrintDialogs scoped(dialogs);
        digita(campo, codigo);
        janela->B_Imprime->click();
        QApplication::processEvents();
        QStringList caixas;
        const QRegularExpression numero(QStringLiteral("\\bC\\d{3}\\b"));
        for (const auto& m : numero.globalMatch(pdf_tools::text(pdf))) caixas << m.captured();
        return caixas;
    };
    for (const Case& c : {Case{janela->cbProduto, janela->edtProduto, "P1"},
                          Case{janela->cbEtiqueta, janela->edtEtiqueta, "C002"}}) {
        SCOPED_TRACE(c.codigo);
        marca(c.caixa);
        const QString codigo = QString::fromLatin1(c.codigo);
        const QStringList exatas = caixasImpressas(c.campo, codigo);
        EXPECT_FALSE(exatas.isEmpty());
        EXPECT_EQ(caixasImpressas(c.campo, QStringLiteral("  %1 ").arg(codigo)), exatas);
        marca(c.caixa, false);
    }
}

// The wait cursor is for the statement and the pages, never over the print dialog, where the
// user still has to choose.
TEST_F(RunTest, ImprimeShowsNoWaitCursorOverThePrintDialog) {
    class Observado : public ParaArquivo {
      public:
        using ParaArquivo::ParaArquivo;
        bool choosePrinter(QPrinter& printer, const report::PrintRequest& request) override {
            noDialogo = QApplication::overrideCursor() != nullptr;
            QTimer::singleShot(0, [this] {
                const QCursor* cursor = QApplication::overrideCursor();
                nasPaginas = cursor && cursor->shape() == Qt::WaitCursor;
            });
            return ParaArquivo::choosePrinter(printer, request);
        }
        bool noDialogo = true;
        bool nasPaginas = false;
    };
    QTemporaryDir dir;
    Observado dialogs(dir.filePath("impresso.pdf"));
    const report::ScopedPrintDialogs scoped(dialogs);
    janela->B_Imprime->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_FALSE(dialogs.noDialogo);
    EXPECT_TRUE(dialogs.nasPaginas) << "while the pages are generated";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored after the run";
}

TEST_F(RunTest, SinteticoRunsTheSummaryStatementAndReport) {
    janela->rgTipoImpressao->setItemIndex(1);
    visualiza();
    ASSERT_EQ(vigia->vistos.size(), 1u);
    EXPECT_EQ(vigia->vistos[0].relatorio, "ppRelatorioSint");
    EXPECT_EQ(sql, QString::fromUtf8(pp::kRelatorioSint));
    EXPECT_TRUE(marcado(sql)) << sql.left(200).toStdString();
    EXPECT_TRUE(campos.contains("QUANTIDADE_CAIXA_PALLET") && !campos.contains("NUMERO_CAIXA"))
        << "one row per pallet and product: " << campos.join(',').toStdString();
}

TEST_F(RunTest, EmbalagemFiltersByLabelDateAndSetsBothCaptions) {
    marca(janela->cbDataProducao);
    janela->dtProducaoIni->setDate(QDate(2024, 5, 1));
    janela->dtProducaoFim->setDate(QDate(2024, 5, 1));
    janela->rdgTipoData->setItemIndex(1);
    const pp::DateFlags flags = pp::dateFlags(janela->criterios());
    EXPECT_EQ(flags.dataProducao, "N");
    EXPECT_EQ(flags.dataEtiqueta, "S");
    visualiza();
    EXPECT_EQ(cabecalho("P_DATA_PRODUCAO"), "01/05/2024 à 01/05/2024");
    EXPECT_EQ(janela->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Etiqueta:");
    EXPECT_EQ(janela->layouts().ppRelatorioSint.element("ppLabel40").caption(),
              "Data da Etiqueta:");

    janela->rdgTipoData->setItemIndex(0);
    visualiza();
    EXPECT_EQ(janela->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Produção:");
    EXPECT_EQ(janela->layouts().ppRelatorioSint.element("ppLabel40").caption(),
              "Data de Produção:");
    marca(janela->cbDataProducao, false);
    visualiza();
    EXPECT_EQ(janela->layouts().ppRelatorioAna.element("ppLabel23").caption(), "Data da Produção:")
        << "left as the last run set it";
}

TEST_F(RunTest, AReferenceDateIsBoundAndShownInBothHeaders) {
    marca(janela->ckbDataBase);
    janela->edtDataBase->setDate(QDate(2024, 5, 10));
    visualiza();
    ASSERT_EQ(vigia->vistos.size(), 1u);
    ASSERT_NE(recebido("P_DATABASE"), nullptr);
    ASSERT_NE(recebido("DATA_BASE"), nullptr);
    EXPECT_TRUE(*recebido("P_DATABASE") == db::Value(std::int64_t{1}));
    EXPECT_TRUE(*recebido("DATA_BASE") == db::Value(dia(QDate(2024, 5, 10))));
    pp::ReportLayouts& l = janela->layouts();
    EXPECT_TRUE(l.ppRelatorioAna.element("lbDataBase").isVisible());
    EXPECT_TRUE(l.ppRelatorioAna.element("ppDataBase").isVisible());
    EXPECT_TRUE(l.ppRelatorioSint.element("lbDatabase2").isVisible());
    EXPECT_TRUE(l.ppRelatorioSint.element("ppDatabase2").isVisible());
    EXPECT_EQ(janela->layouts().ppRelatorioAna.element("ppDataBase").caption(), "10/05/2024");
    EXPECT_EQ(janela->layouts().ppRelatorioSint.element("ppDatabase2").caption(), "10/05/2024");
}

TEST_F(RunTest, WithoutPackingDatesTheColumnsHideAndTraceabilityMovesToOnePointSixInches) {
    marca(janela->cbExibirDataEmb, false);
    visualiza();
    pp::ReportLayouts& l = janela->layouts();
    EXPECT_FALSE(l.ppRelatorioAna.element("ppLabelEmbalagem").isVisible());
    EXPECT_FALSE(l.ppRelatorioAna.element("ppDBTextEmbalagem").isVisible());
    EXPECT_FALSE(l.ppRelatorioSint.element("ppLabelEmbalagemSint").isVisible());
    EXPECT_FALSE(l.ppRelatorioSint.element("ppDBTextEmbalagemSint").isVisible());
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppLabelRastreabilidade").leftInches(), 1.6);
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppDBTextRastreabilidade").leftInches(), 1.6);
    marca(janela->cbExibirDataEmb);
    visualiza();
    EXPECT_TRUE(l.ppRelatorioAna.element("ppDBTextEmbalagem").isVisible());
    EXPECT_DOUBLE_EQ(l.ppRelatorioAna.element("ppDBTextRastreabilidade").leftInches(), 2.1354);
}

TEST_F(RunTest, ImprimePrintsWithoutAPreview) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    ParaArquivo dialogs(pdf);
    const report::ScopedPrintDialogs scoped(dialogs);
    marca(janela->cbPallet);
    digita(janela->nedtPallet, "9");
    janela->B_Imprime->click();
    QApplication::processEvents();
    EXPECT_TRUE(vigia->vistos.empty());
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(dialogs.allowed);
    EXPECT_FALSE(janela->queries().Q_Relatorio.active());
    const QString text = pdf_tools::text(pdf);
    EXPECT_TRUE(text.contains("Relação de Pallets e Produção")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total de caixas do pallet:"));
    EXPECT_TRUE(text.contains("C001"));
    EXPECT_FALSE(text.contains("C003")) << "pallet 10 is not chosen";
}

TEST_F(RunTest, ASecondPressDuringARunIsDroppedAndTheMarkIsClearedAfter) {
    int pressesInside = 0;
    vigia->durante = [&] {
        EXPECT_TRUE(janela->runInProgress());
        janela->B_Visualiza->click();
        janela->B_Imprime->click();
        ++pressesInside;
    };
    visualiza();
    EXPECT_EQ(pressesInside, 1);
    EXPECT_EQ(vigia->vistos.size(), 1u);
    EXPECT_FALSE(janela->runInProgress());
    visualiza();
    EXPECT_EQ(vigia->vistos.size(), 2u) << "the next press runs again";
}

TEST_F(RunTest, AFailedRunClearsTheMarkAndTheNextRunWorks) {
    marca(janela->cbMix);
    janela->edtMixProduto->setText("abc");
    janela->B_Visualiza->click();
    QApplication::processEvents();
    ASSERT_EQ(mensagens.shown().size(), 1u);
    EXPECT_EQ(mensagens.shown()[0].kind, ui::ShownMessage::Kind::Error);
    EXPECT_TRUE(vigia->vistos.empty());
    EXPECT_FALSE(janela->runInProgress());
    EXPECT_TRUE(planta.chave(4).empty()) << "key 4 was cleared before the mix failed";
    janela->edtMixProduto->setText("7");
    visualiza();
    EXPECT_EQ(vigia->vistos.size(), 1u);
}

// A statement that runs long shows the busy dialog over the window; Cancelar stops the statement
// and ends the run quietly, and the connection is left as it was, without the progress handler.
TEST_F(RunTest, ALongStatementShowsItsProgressAndCancelEndsTheRunQuietly) {
    planta.session().executeNative(R"(CREATE TEMP TABLE lento(n INTEGER);
        WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 6000)
        INSERT INTO lento SELECT n FROM c)");
    const auto conta = [](const char* sql) {
        session::Query q;
        q.addLine(QString::fromLatin1(sql));
        q.open();
        return q.field(0).asInteger();
    };
    bool mostrado = false;
    QTimer::singleShot(700, janela.get(), [&] {
        auto* dialogo = janela->findChild<QProgressDialog*>(QStringLiteral("StatementProgress"));
        mostrado = dialogo && dialogo->isVisible() && dialogo->windowModality() == Qt::WindowModal;
        if (dialogo) dialogo->cancel();
    });
    EXPECT_THROW(session::runWithProgress(
                     janela.get(),
                     [&] { conta("select count(*) from lento a, lento b where a.n + b.n > 0"); }),
                 ui::SilentAbort);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(conta("select count(*) from lento a, lento b where a.n <= 300"), 300 * 6000);
    qint64 contado = 0;
    session::runWithProgress(janela.get(), [&] { contado = conta("select count(*) from lento"); });
    EXPECT_EQ(contado, 6000);
}

}  // namespace
}  // namespace pallet_test
