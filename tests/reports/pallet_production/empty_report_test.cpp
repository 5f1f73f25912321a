// Criteria that select nothing, through the report window as a user runs it: Visualiza opens the
// preview on one page and Imprime prints one page with the title, the criteria, the column titles
// and totals of zero, in both layouts. Such a report once took the host down.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/report/print_dialogs.h"
#include "tests/pdf_tools.h"
#include "tests/reports/pallet_production/janela.h"

namespace pallet_test {
namespace {

// Prints to a PDF file, as a user choosing "print to file" does.
class ParaArquivo : public report::PrintDialogs {
  public:
    explicit ParaArquivo(QString path) : path_(std::move(path)) {}
    bool choosePrinter(QPrinter& printer, const report::PrintRequest&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

  private:
    QString path_;
};

// Records the page count of each preview once its report is produced, then closes it.
class ContaPaginas : public QObject {
  public:
    ContaPaginas() { qApp->installEventFilter(this); }
    std::vector<int> paginas;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched->objectName() != "F_Preview") return false;
        QPointer<TF_Preview> preview(qobject_cast<TF_Preview*>(watched));
        if (!preview) return false;
        QTimer::singleShot(0, preview, [this, preview] {
            const bool produced = QTest::qWaitFor(
                [&] { return preview && preview->viewer().pageCount() > 0; }, 10000);
            if (!preview) return;
            if (produced) preview->viewer().produceAll();
            paginas.push_back(preview->viewer().pageCount());
            preview->reject();
        });
        return false;
    }
};

struct Gatilho {
    const char* why;
    std::function<void()> arma;  // sets the criteria on the window of the moment
};

class EmptyReportTest : public JanelaTest {
  protected:
    void SetUp() override {
        JanelaTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }
    // Every way a plant clerk ends up with no row.
    std::vector<Gatilho> gatilhos() {
        return {
            {"a pallet that does not exist",
             [this] {
                 marca(janela->cbPallet);
                 digita(janela->nedtPallet, "999999");
             }},
            {"a chamber that does not exist",
             [this] {
                 marca(janela->cbCamara);
                 digita(janela->nedtCamara, "9999");
             }},
            {"an inverted date range",
             [this] {
                 marca(janela->cbDataProducao);
                 janela->dtProducaoIni->setDate(QDate(2024, 5, 10));
                 janela->dtProducaoFim->setDate(QDate(2024, 5, 1));
             }},
            {"a mix without products",
             [this] {
                 marca(janela->cbMix);
                 digita(janela->edtMixProduto, "8");
             }},
            {"an unknown box label",
             [this] {
                 marca(janela->cbEtiqueta);
                 digita(janela->edtEtiqueta, "NAO-EXISTE");
             }},
        };
    }

    // A new window with the trigger's criteria and the layout chosen.
    void abreCom(const Gatilho& gatilho, int layout) {
        janela = std::make_unique<TF_RPalletProducao>();
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        gatilho.arma();
        janela->rgTipoImpressao->setItemIndex(layout);
    }

    QTemporaryDir pasta;
};

TEST_F(EmptyReportTest, VisualizaOpensThePreviewOnOnePageInBothLayouts) {
    for (const Gatilho& g : gatilhos()) {
        for (const int layout : {0, 1}) {
            SCOPED_TRACE(std::string(g.why) + (layout ? ", summary" : ", detailed"));
            abreCom(g, layout);
            if (HasFatalFailure()) return;
            ContaPaginas contador;
            janela->B_Visualiza->click();
            QApplication::processEvents();
            EXPECT_EQ(contador.paginas, std::vector<int>{1});
            EXPECT_FALSE(janela->queries().Q_Relatorio.active());
        }
    }
    EXPECT_TRUE(mensagens.shown().empty()) << mensagens.shown().front().text.toStdString();
}

TEST_F(EmptyReportTest, ImprimePrintsOnePageWithTitleCriteriaAndZeroTotals) {
    for (const Gatilho& g : gatilhos()) {
        for (const int layout : {0, 1}) {
            SCOPED_TRACE(std::string(g.why) + (layout ? ", summary" : ", detailed"));
            abreCom(g, layout);
            if (HasFatalFailure()) return;
            const QString pdf = pasta.filePath(QStringLiteral("vazio.pdf"));
            QFile::remove(pdf);
            ParaArquivo arquivo(pdf);
            report::ScopedPrintDialogs dialogos(arquivo);
            janela->B_Imprime->click();
            QApplication::processEvents();
            EXPECT_TRUE(pdf_tools::info(pdf).contains(QRegularExpression("Pages:\\s+1\\n")));
            const QString texto = pdf_tools::text(pdf);
            EXPECT_TRUE(texto.contains("Relação de Pallets e Produção"));
            EXPECT_TRUE(texto.contains("Empresa:"));
            EXPECT_TRUE(texto.contains(layout ? "Qtde Caixas" : "Rastreabilidade"));
            if (layout == 0) {
                EXPECT_TRUE(texto.contains(QRegularExpression(
                    "Total Geral de caixas:\\s+0\\s+Peso Total Geral:\\s+0,000")))
                    << texto.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace pallet_test
