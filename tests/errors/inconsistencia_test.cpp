// The accounting inconsistency listing on a real host database, offscreen
// (errors/tf_processar_contabilizacao_inconsistencia.h): its grid columns, order and count
// footer, the company and period lines, long descriptions, and the printed listing read back with
// pdftotext after qpdf's check, an empty one included.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <string>

#include "errors/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/report/print_dialogs.h"
#include "platform/ui/handlers.h"
#include "platform/ui/regional_format.h"
#include "session/database.h"
#include "session/routines.h"
#include "tests/errors/inconsistencias.h"
#include "tests/pdf_tools.h"

namespace {

using errors_test::Inconsistencias;

// Prints to a PDF file, as a user choosing "print to file" does.
class ParaArquivo : public report::PrintDialogs {
  public:
    explicit ParaArquivo(QString path) : path_(std::move(path)) {}
    // Stands in for the user's answer: it redirects the printer to the file and returns true to
    // accept, without showing a dialog or looking at the request.
    bool choosePrinter(QPrinter& printer, const report::PrintRequest&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

  private:
    QString path_;
};

// Gives each test its own host database, reached through the alias Data_Base, and a list of the
// exceptions that reached the interface's handler. A test fills the database first and creates the
// window afterwards, because the window's contents are checked straight after construction.
class ListagemTest : public ::testing::Test {
  protected:
    ListagemTest() {
        // The expected texts depend on these process-wide settings: the Brazilian locale gives
        // "1.234" for 1234, and the date format gives "10/03/2025". Both are set before a window
        // exists.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        dataBase.adopt(&banco.host.session());
        // Exceptions handed to the interface's handler are collected here, so that a test can
        // assert that there were none.
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    ~ListagemTest() override {
        // The handler captured this fixture, so it must be removed before the fixture is gone.
        ui::setExceptionHandler({});
        QLocale::setDefault(QLocale::c());
    }

    // The displayed texts of one column from top to bottom, taken from the view's own model, so
    // they come in the order in which the grid shows them.
    QStringList coluna(const TF_ProcessarContabilizacaoInconsistencia& janela, int c) {
        QStringList texts;
        const QAbstractItemModel& m = *janela.cxGrid1->model();
        for (int r = 0; r < m.rowCount(); ++r) texts << m.index(r, c).data().toString();
        return texts;
    }

    // Prints the listing to a PDF file and reads it back.
    QString imprime(TF_ProcessarContabilizacaoInconsistencia& janela) {
        const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
        ParaArquivo paraArquivo(path);
        // The replacement dialogs hold until this function returns; paraArquivo is declared first
        // so that it outlives the object that refers to it.
        report::ScopedPrintDialogs dialogs(paraArquivo);
        // click() runs the connected slots before it returns, so the file can be read right
        // afterwards.
        janela.B_Imprime->click();
        // The message is evaluated only when the expectation fails, that is when the list has a
        // first element to show.
        EXPECT_TRUE(errors.empty()) << errors.front();
        const QString folder = qEnvironmentVariable("PALLET_SHOTS_DIR");  // kept when asked for
        if (!folder.isEmpty()) {
            const QString kept = QDir(folder).filePath(QStringLiteral("listagem.pdf"));
            // QFile::copy does not overwrite, so an earlier copy has to go first. Each printing
            // test uses the same name, so the last one printed is the one kept.
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        return pdf_tools::text(path);
    }

    // Declared before dataBase, which adopts its session: members are destroyed in reverse order,
    // so the session outlives the object that uses it.
    Inconsistencias banco;
    session::Database dataBase{QStringLiteral("Data_Base")};
    std::vector<std::string> errors;
    QTemporaryDir dir;
};

TEST_F(ListagemTest, TheGridShowsItsColumnsInOrderAndCountsTheRows) {
    // The rows are registered in neither date nor kind order, so the order expected below cannot
    // come from insertion.
    banco.registra(1, "NF-e", "Conta contábil não informada", QDate(2025, 3, 11), 7, "000777");
    banco.registra(2, "CT-e", "Centro de custo inativo", QDate(2025, 3, 10), 8, "000888");
    banco.registra(1, "Boleto", "Histórico ausente", QDate(2025, 3, 10), 9, "000999");
    // Registering only queues the rows; they must be written to the table before the window reads
    // it.
    banco.grava();
    TF_ProcessarContabilizacaoInconsistencia janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    const QAbstractItemModel& m = *janela.cxGrid1->model();
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c) {
        titulos << m.headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignCenter);
    }
    EXPECT_EQ(titulos,
              QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Only the first five columns have a fixed width. The sixth takes what is left of the grid, so
    // its stretching is checked instead.
    const int larguras[] = {76, 74, 69, 126, 146};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(janela.cxGrid1->columnWidth(c), larguras[c]) << c;
    EXPECT_TRUE(janela.cxGrid1->horizontalHeader()->stretchLastSection());
    // Equal dates are listed by kind.
    EXPECT_EQ(coluna(janela, 3), QStringList({"Boleto", "CT-e", "NF-e"}));
    EXPECT_EQ(coluna(janela, 1), QStringList({"10/03/2025", "10/03/2025", "11/03/2025"}));
    EXPECT_EQ(janela.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:3"));
}

TEST_F(ListagemTest, TheFooterCountsWithThousandsSeparators) {
    // One recursive statement numbers the rows from 1 to 1234 and inserts them directly, without
    // 1234 calls to the accounting package. Four digits are the fewest that need a thousands
    // separator.
    banco.host.session().executeNative(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234)
        INSERT INTO "morva_fis.inconsistencia_contabilizacao"
            (codigo_empresa, data, chave, especie, documento, descricao_erro)
        SELECT 1, '2025-03-10 00:00:00', i, 'NF-e', 'D' || i, 'linha ' || i FROM n)");
    TF_ProcessarContabilizacaoInconsistencia janela;
    EXPECT_EQ(janela.rowCount(), 1234);
    EXPECT_EQ(janela.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:1.234"));
}

// Company 0 takes the path of NomeEmpresa that runs no query and gives "<Todas>". Company 3 is
// looked up, and its í stays in lower case because only a to z are raised.
TEST_F(ListagemTest, CompanyAndPeriodLinesComeFromTheSession) {
    banco.host.addEmpresa(3, QStringLiteral("Frigorífico Serra Azul"));
    struct Case {
        int empresa;
        QString linha;
    };
    for (const Case& c :
         {Case{0, QStringLiteral("<Todas>")}, Case{3, QStringLiteral("FRIGORíFICO SERRA AZUL")}}) {
        // The current company is set before the window is built, and each case builds a new window
        // to pick it up.
        banco.host.setCurrentEmpresa(c.empresa);
        TF_ProcessarContabilizacaoInconsistencia janela;
        EXPECT_EQ(janela.sEmpresaContabil, c.linha);
        // Today is taken from the server's clock, and the period runs from that day to the same
        // day.
        const QString hoje = ui::formatShortDate(session::DataServidor().date());
        EXPECT_EQ(janela.sPeriodoContabil, hoje + QStringLiteral(" a ") + hoje);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ListagemTest, ALongDescriptionIsCutInTheGridAndPrintedWhole) {
    std::string longa;
    // Words 1 to 9 take 9 characters each and words 10 to 40 take 10, which makes 391; the 16 of
    // the closing mark bring the text to 407, well past the 250 shown in the grid. The text is
    // plain ASCII, so bytes and characters count alike.
    for (int i = 1; i <= 40; ++i) longa += "palavra" + std::to_string(i) + " ";
    longa += "fim-da-descricao";
    ASSERT_GT(longa.size(), 250u);
    banco.registra(1, "NF-e", longa);
    banco.grava();
    TF_ProcessarContabilizacaoInconsistencia janela;
    EXPECT_EQ(coluna(janela, 5), QStringList{QString::fromStdString(longa.substr(0, 250))});
    const QString texto = imprime(janela);
    // The space after the 1 keeps "palavra10" from matching. The closing mark lies wholly beyond
    // character 250, so finding it proves that the cut does not reach the print.
    EXPECT_TRUE(texto.contains(QStringLiteral("palavra1 "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("fim-da-descricao"))) << texto.toStdString();
}

TEST_F(ListagemTest, ThePrintedListingCarriesItsHeaderRowsAndFooter) {
    banco.host.addEmpresa(3, QStringLiteral("Frigorífico Serra Azul"));
    banco.host.setCurrentEmpresa(3);
    banco.registra(3, "NF-e", "Conta contábil não informada", QDate(2025, 3, 11), 77, "000777");
    banco.grava();
    TF_ProcessarContabilizacaoInconsistencia janela;
    const QString texto = imprime(janela);
    const QString hoje = ui::formatShortDate(session::DataServidor().date());
    // Each text is only searched for somewhere in the extracted text, so neither position nor
    // order on the page is checked.
    for (const QString& esperado :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("FRIGORíFICO SERRA AZUL"), QStringLiteral("Período:"),
          hoje + QStringLiteral(" a ") + hoje, QStringLiteral("Espécie"),
          QStringLiteral("Documento"), QStringLiteral("Descrição"), QStringLiteral("11/03/2025"),
          QStringLiteral("000777"), QStringLiteral("Conta contábil não informada"),
          QStringLiteral("Morva - Sistemas Corporativos - RB"), QStringLiteral("Emissão:"),
          QStringLiteral("Pag.:")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
}

// No row is registered, so the title and page label must print without any data behind them.
TEST_F(ListagemTest, AnEmptyListingPrintsAsAnOrdinaryListing) {
    TF_ProcessarContabilizacaoInconsistencia janela;
    EXPECT_EQ(janela.rowCount(), 0);
    EXPECT_EQ(janela.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:0"));
    const QString texto = imprime(janela);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pag.:")));
}

TEST_F(ListagemTest, EveryControlHasAnAccessibleName) {
    TF_ProcessarContabilizacaoInconsistencia janela;
    janela.show();
    // The casts give the list one element type, since the controls are of different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(janela.B_Sair), static_cast<QWidget*>(janela.B_Imprime),
          static_cast<QWidget*>(janela.cxGrid1),
          static_cast<QWidget*>(janela.cxGrid1DBTableView1Footer)}) {
        // A tool button without an accessible name is judged by its caption. The mnemonic mark is
        // removed first, so a caption of "&" alone would count as empty.
        const QString name = w->accessibleName().isEmpty()
                                 ? qobject_cast<QToolButton*>(w)->text().remove(u'&')
                                 : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
    }
}

}  // namespace
