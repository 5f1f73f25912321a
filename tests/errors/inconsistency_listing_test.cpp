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
#include "platform/report/generator.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/handlers.h"
#include "platform/ui/languages.h"
#include "platform/ui/regional_format.h"
#include "session/database.h"
#include "session/routines.h"
#include "tests/errors/inconsistency_database.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/print_to_file.h"

namespace {

using errors_test::InconsistencyDatabase;

// Drives the real listing window against a test database and checks what its grid, footer and
// printed page show. The fixture puts the test server's session behind the alias Data_Base, fixes
// Brazilian formats and collects exceptions that reach the interface handler. A test fills the
// table, through the queue and store or by direct SQL, before it builds the window, then reads the
// grid model or prints. Printing goes through the window's own button into a PDF whose text is
// read back, while the language test generates the pages in memory to measure each text run.
class ListagemTest : public ::testing::Test {
  protected:
    // The locale and date format are set before any window exists, so expected texts such as
    // "10/03/2025" and "1.234" do not depend on the machine's settings.
    ListagemTest() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        // From here a Query on Data_Base, including those in the session routines, runs on the
        // test server.
        dataBase.adopt(&server.host.session());
        // The handler writes to a member of this fixture, so a test can assert that nothing was
        // reported.
        ui::setExceptionHandler(
            [this](QObject*, const std::exception& e) { errors.emplace_back(e.what()); });
    }
    // The handler holds a pointer to this fixture and must go before the members are destroyed.
    // The default locale is global to the process, so it is put back for the tests that follow.
    ~ListagemTest() override {
        ui::setExceptionHandler({});
        QLocale::setDefault(QLocale::c());
    }

    // Returns the display text of one column from top to bottom, so a comparison checks the row
    // order as well as the content.
    QStringList column(const TF_ProcessarContabilizacaoInconsistencia& window, int c) {
        QStringList texts;
        const QAbstractItemModel& m = *window.cxGrid1->model();
        for (int r = 0; r < m.rowCount(); ++r) texts << m.index(r, c).data().toString();
        return texts;
    }

    // Prints the listing to a PDF file and reads it back.
    QString print(TF_ProcessarContabilizacaoInconsistencia& window) {
        const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
        testing_support::PrintToFile toFile(path);
        // The replacement dialogs must be in place before the click and stay until it returns;
        // they answer with the file path in place of a user.
        report::ScopedPrintDialogs dialogs(toFile);
        window.B_Imprime->click();
        // The message after the check is evaluated only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        const QString folder = qEnvironmentVariable("PALLET_SHOTS_DIR");  // kept when asked for
        if (!folder.isEmpty()) {
            const QString kept = QDir(folder).filePath(QStringLiteral("listagem.pdf"));
            // QFile::copy refuses to overwrite, so a copy left by an earlier run is removed first.
            // Several tests print under this one name, and the last to run is the one kept.
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        return pdf_tools::text(path);
    }

    // Members are destroyed in reverse order, so the server declared first outlives the alias that
    // adopted its session.
    InconsistencyDatabase server;
    report::TextMetrics metrics;
    session::Database dataBase{QStringLiteral("Data_Base")};
    std::vector<std::string> errors;
    QTemporaryDir dir;
};

TEST_F(ListagemTest, TheGridShowsItsColumnsInOrderAndCountsTheRows) {
    // The rows are queued in the reverse of the expected order, so a listing that merely kept the
    // insertion order would fail.
    server.queue(1, "NF-e", "Conta contábil não informada", QDate(2025, 3, 11), 7, "000777");
    server.queue(2, "CT-e", "Centro de custo inativo", QDate(2025, 3, 10), 8, "000888");
    server.queue(1, "Boleto", "Histórico ausente", QDate(2025, 3, 10), 9, "000999");
    server.store();
    TF_ProcessarContabilizacaoInconsistencia window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    const QAbstractItemModel& m = *window.cxGrid1->model();
    QStringList titles;
    for (int c = 0; c < m.columnCount(); ++c) {
        titles << m.headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignCenter);
    }
    EXPECT_EQ(titles,
              QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Only the first five columns have a fixed width to compare; the sixth, the description,
    // stretches over what remains.
    const int widths[] = {76, 74, 69, 126, 146};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(window.cxGrid1->columnWidth(c), widths[c]) << c;
    EXPECT_TRUE(window.cxGrid1->horizontalHeader()->stretchLastSection());
    // Equal dates are listed by kind.
    EXPECT_EQ(column(window, 3), QStringList({"Boleto", "CT-e", "NF-e"}));
    EXPECT_EQ(column(window, 1), QStringList({"10/03/2025", "10/03/2025", "11/03/2025"}));
    EXPECT_EQ(window.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:3"));
}

TEST_F(ListagemTest, TheFooterCountsWithThousandsSeparators) {
    // The rows are written straight to the table in one statement instead of 1234 queue calls. The
    // recursion starts at 1 and adds a row while i is below 1234, so the last value is 1234
    // itself. The quoted name with its dot is a single table name in SQLite.
    server.host.session().executeNative(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234)
        INSERT INTO "morva_fis.inconsistencia_contabilizacao"
            (codigo_empresa, data, chave, especie, documento, descricao_erro)
        SELECT 1, '2025-03-10 00:00:00', i, 'NF-e', 'D' || i, 'linha ' || i FROM n)");
    TF_ProcessarContabilizacaoInconsistencia window;
    EXPECT_EQ(window.rowCount(), 1234);
    // The Brazilian locale groups thousands with a point, so 1234 reads "1.234".
    EXPECT_EQ(window.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:1.234"));
}

TEST_F(ListagemTest, CompanyAndPeriodLinesComeFromTheSession) {
    server.host.addEmpresa(3, QStringLiteral("Frigorífico Serra Azul"));
    struct Case {
        int empresa;
        QString line;
    };
    // Company 0 gives the fixed text without a lookup. Company 3 goes through NomeEmpresa, which
    // upper-cases only a to z, so the accented í stays small in the expected name.
    for (const Case& c :
         {Case{0, QStringLiteral("<Todas>")}, Case{3, QStringLiteral("FRIGORíFICO SERRA AZUL")}}) {
        // The company is set before the window is built, and each case builds a window of its own.
        server.host.setCurrentEmpresa(c.empresa);
        TF_ProcessarContabilizacaoInconsistencia window;
        EXPECT_EQ(window.sEmpresaContabil, c.line);
        // Today is taken from the server's clock, not from the local one, and both ends of the
        // period are that same day.
        const QString today = ui::formatShortDate(session::DataServidor().date());
        EXPECT_EQ(window.sPeriodoContabil, today + QStringLiteral(" a ") + today);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ListagemTest, ALongDescriptionIsCutInTheGridAndPrintedWhole) {
    std::string longText;
    // Words 1 to 9 take 9 characters each and words 10 to 40 take 10, which makes 81 + 310 = 391;
    // the 16 of the end marker bring the text to 407. The text is plain ASCII, so cutting it by
    // bytes equals cutting it by characters.
    for (int i = 1; i <= 40; ++i) longText += "palavra" + std::to_string(i) + " ";
    longText += "fim-da-descricao";
    ASSERT_GT(longText.size(), 250u);
    server.queue(1, "NF-e", longText);
    server.store();
    TF_ProcessarContabilizacaoInconsistencia window;
    // The first 250 characters end exactly after "palavra26", so the end marker cannot appear in
    // the grid.
    EXPECT_EQ(column(window, 5), QStringList{QString::fromStdString(longText.substr(0, 250))});
    const QString printed = print(window);
    EXPECT_TRUE(printed.contains(QStringLiteral("palavra1 "))) << printed.toStdString();
    // The marker is the last word of the description, so finding it shows that the print did not
    // stop at the grid's 250 characters.
    EXPECT_TRUE(printed.contains(QStringLiteral("fim-da-descricao"))) << printed.toStdString();
}

TEST_F(ListagemTest, ThePrintedListingCarriesItsHeaderRowsAndFooter) {
    server.host.addEmpresa(3, QStringLiteral("Frigorífico Serra Azul"));
    // The row and the current company are both 3, so the header line must show the name just
    // added, in the capitals that NomeEmpresa gives.
    server.host.setCurrentEmpresa(3);
    server.queue(3, "NF-e", "Conta contábil não informada", QDate(2025, 3, 11), 77, "000777");
    server.store();
    TF_ProcessarContabilizacaoInconsistencia window;
    const QString printed = print(window);
    const QString today = ui::formatShortDate(session::DataServidor().date());
    // The list mixes the page's fixed captions, the header values and the cells of the one row; a
    // failure prints the whole page text beside the missing piece.
    for (const QString& expected :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("FRIGORíFICO SERRA AZUL"), QStringLiteral("Período:"),
          today + QStringLiteral(" a ") + today, QStringLiteral("Espécie"),
          QStringLiteral("Documento"), QStringLiteral("Descrição"), QStringLiteral("11/03/2025"),
          QStringLiteral("000777"), QStringLiteral("Conta contábil não informada"),
          QStringLiteral("Morva - Sistemas Corporativos - RB"), QStringLiteral("Emissão:"),
          QStringLiteral("Pag.:")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                << printed.toStdString();
}

// In Spanish and English the window and the printed listing read in the language, and every
// caption of the page prints whole, inside the margins and clear of its neighbours.
TEST_F(ListagemTest, TheListingReadsInSpanishAndEnglishWithEveryCaptionWhole) {
    server.queue(1, "NF-e", "Conta contábil não informada", QDate(2025, 3, 11), 77, "000777");
    server.store();
    struct Case {
        int language;
        QStringList window;
        QStringList printed;
    };
    for (const Case& c :
         {Case{2,
               {"Inconsistencias Contables", "Empresa", "Fecha", "Clave", "Tipo", "Documento",
                "Descripción"},
               {"Relación de Inconsistencias Contables", "Empresa:", "Período:", "Fecha", "Clave",
                "Tipo", "Documento", "Descripción", "Emisión:", "Pág.:"}},
          Case{3,
               {"Accounting Inconsistencies", "Company", "Date", "Key", "Type", "Document",
                "Description"},
               {"Accounting Inconsistency List", "Company:", "Period:", "Date", "Key", "Type",
                "Document", "Description", "Issued:", "Page:"}}}) {
        SCOPED_TRACE(c.language);
        // The translation is declared before the window, so it is active when the window sets its
        // captions and is destroyed after it.
        ui::QtTranslation translation;
        translation.setLanguage(c.language);
        TF_ProcessarContabilizacaoInconsistencia window;
        // The expected list holds the window title first and then the six column titles, in grid
        // order.
        QStringList shown{window.windowTitle()};
        for (int i = 0; i < window.cxGrid1->model()->columnCount(); ++i)
            shown << window.cxGrid1->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(shown, c.window);
        // The pages are taken from the generator rather than from a PDF, because the checks below
        // need each run's box and font.
        const std::vector<report::Page> pages = report::generateAll(*window.Relatorio);
        // An assertion that stops the test is needed here, since front() on an empty list is
        // undefined.
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& page = pages.front();
        QStringList printed;
        for (const report::TextRun* run : page.texts()) {
            printed << run->text;
            // The cut flag alone is no failure: the run must also measure wider than its box. The
            // tiny tolerance absorbs floating-point rounding.
            EXPECT_FALSE(run->cut &&
                         metrics.widthMm(run->text, page.fontOf(*run)) > run->box.width() + 1e-9)
                << "cut: " << run->text.toStdString();
            EXPECT_GE(run->box.left(), 6.35 - 1e-9) << run->text.toStdString();
            // The right edge is the left edge plus the measured width of the text, not the edge of
            // its box. On a page 210 mm wide, text could reach at most 203.65 mm.
            EXPECT_LE(run->box.left() + metrics.widthMm(run->text, page.fontOf(*run)),
                      page.widthMm - 6.35 + 1e-9)
                << run->text.toStdString();
        }
        for (const QString& caption : c.printed)
            EXPECT_TRUE(printed.contains(caption)) << caption.toStdString();
    }
}

// Nothing is stored, so the table has no rows. The helper print also checks that no exception was
// reported on the way.
TEST_F(ListagemTest, AnEmptyListingPrintsAsAnOrdinaryListing) {
    TF_ProcessarContabilizacaoInconsistencia window;
    EXPECT_EQ(window.rowCount(), 0);
    EXPECT_EQ(window.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:0"));
    const QString printed = print(window);
    EXPECT_TRUE(printed.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Pag.:")));
}

TEST_F(ListagemTest, EveryControlHasAnAccessibleName) {
    TF_ProcessarContabilizacaoInconsistencia window;
    // The window is shown without a modal loop, so the checks go on at once.
    window.show();
    for (QWidget* w :
         {static_cast<QWidget*>(window.B_Sair), static_cast<QWidget*>(window.B_Imprime),
          static_cast<QWidget*>(window.cxGrid1),
          static_cast<QWidget*>(window.cxGrid1DBTableView1Footer)}) {
        // A tool button without an accessible name of its own is known by its caption, and the &
        // that marks its shortcut key is not part of that name. The cast gives null for other
        // widgets, so the grid and the footer must carry a name of their own.
        const QString name = w->accessibleName().isEmpty()
                                 ? qobject_cast<QToolButton*>(w)->text().remove(u'&')
                                 : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
    }
}

}  // namespace
