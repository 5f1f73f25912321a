// Criteria that select nothing, through the report window as a user runs it: Visualiza opens the
// preview on one page whose status line says nothing was selected, and Imprime prints one page with
// the title, the criteria block and the user (from the criteria bound and the session, there being
// no row), the column titles and totals of zero, in both layouts. Such a report once took the host
// down.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include "platform/report/print_dialogs.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/print_to_file.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

// Records the page count of each preview once its report is produced, then closes it.
class PageCounter : public QObject {
  public:
    PageCounter() { qApp->installEventFilter(this); }
    std::vector<int> pages;
    std::vector<QString> statuses;  // the status line once the report is produced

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
            pages.push_back(preview->viewer().pageCount());
            statuses.push_back(preview->findChild<QLabel*>(QStringLiteral("L_Status"))->text());
            preview->reject();
        });
        return false;
    }
};

struct Trigger {
    const char* why;
    std::function<void()> arm;  // sets the criteria on the window of the moment
    const char* said;           // what the criteria block then says
};

class EmptyReportTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // Every way a plant clerk ends up with no row.
    std::vector<Trigger> triggers() {
        return {
            {"a pallet that does not exist",
             [this] {
                 check(window->cbPallet);
                 typeInto(window->nedtPallet, "999999");
             },
             "Pallet:\\s+999999"},
            {"a chamber that does not exist",
             [this] {
                 check(window->cbCamara);
                 typeInto(window->nedtCamara, "9999");
             },
             "Pallet:\\s+Todos"},
            {"an inverted date range",
             [this] {
                 check(window->cbDataProducao);
                 window->dtProducaoIni->setDate(QDate(2024, 5, 10));
                 window->dtProducaoFim->setDate(QDate(2024, 5, 1));
             },
             "Produção:\\s+10/05/2024 à 01/05/2024"},
            {"a mix without products",
             [this] {
                 check(window->cbMix);
                 typeInto(window->edtMixProduto, "8");
             },
             "Mix Produto:\\s+8 - Mix Vazio"},
            {"an unknown box label",
             [this] {
                 check(window->cbEtiqueta);
                 typeInto(window->edtEtiqueta, "NAO-EXISTE");
             },
             "Destino:\\s+Todos"},
        };
    }

    // A new window with the trigger's criteria and the layout chosen.
    void openWith(const Trigger& trigger, int layout) {
        window = std::make_unique<TF_RPalletProducao>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        trigger.arm();
        window->rgTipoImpressao->setItemIndex(layout);
    }

    QTemporaryDir folder;
};

TEST_F(EmptyReportTest, VisualizaOpensThePreviewOnOnePageInBothLayouts) {
    for (const Trigger& g : triggers()) {
        for (const int layout : {0, 1}) {
            SCOPED_TRACE(std::string(g.why) + (layout ? ", summary" : ", detailed"));
            openWith(g, layout);
            if (HasFatalFailure()) return;
            PageCounter counter;
            window->B_Visualiza->click();
            QApplication::processEvents();
            EXPECT_EQ(counter.pages, std::vector<int>{1});
            EXPECT_EQ(counter.statuses,
                      std::vector<QString>{"Página 1 de 1 (nenhum registro selecionado)"});
            EXPECT_FALSE(window->queries().Q_Relatorio.active());
        }
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text.toStdString();
}

TEST_F(EmptyReportTest, ImprimePrintsOnePageWithTitleCriteriaAndZeroTotals) {
    for (const Trigger& g : triggers()) {
        for (const int layout : {0, 1}) {
            SCOPED_TRACE(std::string(g.why) + (layout ? ", summary" : ", detailed"));
            openWith(g, layout);
            if (HasFatalFailure()) return;
            const QString pdf = folder.filePath(QStringLiteral("vazio.pdf"));
            QFile::remove(pdf);
            testing_support::PrintToFile toFile(pdf);
            report::ScopedPrintDialogs dialogs(toFile);
            window->B_Imprime->click();
            QApplication::processEvents();
            EXPECT_TRUE(pdf_tools::info(pdf).contains(QRegularExpression("Pages:\\s+1\\n")));
            const QString pdfText = pdf_tools::text(pdf);
            EXPECT_TRUE(pdfText.contains("Relação de Pallets e Produção"));
            EXPECT_TRUE(pdfText.contains("Empresa:"));
            EXPECT_TRUE(pdfText.contains(layout ? "Qtde Caixas" : "Rastreabilidade"));
            // Said from the criteria and the session, as a report with rows says it.
            for (const char* said : {g.said, "Empresa:\\s+1 - \\S", "Linhas Produto:\\s+Todas",
                                     "Usuário:\\s+TESTE\\s+Emissão:"}) {
                EXPECT_TRUE(pdfText.contains(QRegularExpression(QString::fromUtf8(said))))
                    << said << "\n"
                    << pdfText.toStdString();
            }
            if (layout == 0) {
                EXPECT_TRUE(pdfText.contains(QRegularExpression(
                    "Total Geral de caixas:\\s+0\\s+Peso Total Geral:\\s+0,000")))
                    << pdfText.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace pallet_test
