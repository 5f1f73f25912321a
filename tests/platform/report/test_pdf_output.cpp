// PDF and printer output, read back as a user's tools read it: pdftotext for the text and its
// order, pdfinfo for the page count and paper size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/print_dialogs.h"
#include "sample_report.h"
#include "tests/pdf_tools.h"

namespace {

// Returns -1 when pdfinfo printed no "Pages:" line, so a comparison with the expected count fails
// rather than passing by accident. The check for problems does not stop the test, so the count is
// still read from a damaged file.
int pdfPages(const QString& path) {
    EXPECT_EQ(pdf_tools::problems(path), "");
    const QString info = pdf_tools::info(path);
    for (const QString& line : info.split('\n')) {
        // "Pages:" is six characters long, so mid(6) leaves the padded number: "Pages:   2" gives
        // 2.
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Asserts that each of `expected` occurs in `text`, in this order.
void expectInOrder(const QString& text, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& piece : expected) {
        const qsizetype at = text.indexOf(piece, from);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
        ASSERT_GE(at, 0) << "missing, or out of order: " << piece.toStdString();
        // The search resumes after the piece just found, so a piece listed twice, such as the
        // report's title, must occur twice.
        from = at + piece.size();
    }
}

// A print dialog that answers as a user would: to a file, or cancel.
class ScriptedDialogs final : public report::PrintDialogs {
  public:
    // An empty fileChosen, the initial state, stands for cancelling. The request and the offered
    // file are recorded before the answer, so a test can inspect them after a cancel too.
    bool choosePrinter(QPrinter& printer, const report::PrintRequest& request) override {
        seen = request;
        // Read before setOutputFileName below overwrites it.
        fileOffered = printer.outputFileName();
        ++shown;
        if (fileChosen.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileChosen);
        return true;
    }
    QString fileChosen;
    QString fileOffered;  // the file the dialog opened on; empty when it opened on a printer
    report::PrintRequest seen;
    int shown = 0;
};

class PdfOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = report::testing::sampleRows({2, 5, 12});
        layout = report::testing::sampleReport(*rows);
        // A fixed locale keeps the expected texts, such as the decimal comma in "1,500",
        // independent of the machine's settings.
        layout->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Declared before the layout, which is built on a reference to these rows, so that the layout
    // is destroyed first.
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
};

TEST_F(PdfOutput, ATwoGroupReportReadsBackInOrderWithTheRightPageCount) {
    const QString file = path("two-groups.pdf");
    report::writePdf(*layout, file);
    // Running the generator by itself checks the file's page count against the layout, not just
    // against a constant.
    const std::size_t generated = report::generateAll(*layout).size();
    ASSERT_EQ(generated, 2u);
    EXPECT_EQ(pdfPages(file), 2);
    const QString text = pdf_tools::text(file);
    // pdftotext ends each page with a form feed. The "\f" in the list therefore pins the page
    // break between the first page number and the second title.
    expectInOrder(text, {"Relação de Caixas",
                         "Câmara:",
                         "Camara A",
                         "101",
                         "01/05/2024",
                         "Produto X",
                         "1,500",
                         "Peso do pallet:",
                         "105",
                         "Peso da câmara:",
                         "VELANTIS Software",
                         "Página:",
                         "1",
                         "\f",
                         "Relação de Caixas",
                         "Câmara:",
                         "Camara B",
                         "201",
                         "Peso da câmara:",
                         "Peso Total Geral:",
                         "Página:",
                         "2"});
    // The ordered search would still find "Camara B" after the form feed if it also stood on page
    // one, so its absence there is checked separately.
    EXPECT_FALSE(text.section('\f', 0, 0).contains("Camara B"));
    EXPECT_TRUE(pdf_tools::info(file).contains("(A4)"));
}

TEST_F(PdfOutput, PrintingOffersAFileAndWritesThePdfChosen) {
    ScriptedDialogs dialogs;
    // The scripted dialog is used by reference, so it is declared first and outlives this object.
    report::ScopedPrintDialogs scoped(dialogs);
    dialogs.fileChosen = path("Report.pdf");
    layout->setDevice(report::Device::Printer);
    layout->setAllowPrintToFile(true);
    EXPECT_TRUE(report::print(*layout));
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(dialogs.seen.allowPrintToFile);
    EXPECT_EQ(pdfPages(dialogs.fileChosen), 2);
    // The dialog opens on the default printer; on the suggested file only where there is none.
    const bool hasPrinter = !QPrinterInfo::defaultPrinter().isNull();
    EXPECT_EQ(dialogs.fileOffered, hasPrinter ? QString() : dialogs.seen.suggestedFile);
}

// The suggested file lies in a folder that exists: the documents folder, or the home folder on a
// machine where no documents folder was ever made.
TEST_F(PdfOutput, TheSuggestedFileIsInAFolderThatExists) {
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    // On Linux, a user-dirs.dirs file found through this variable could name a documents folder
    // outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    // Asked while the temporary home is still empty. The same layout is asked again once Documents
    // exists, so an answer remembered from this call would fail the test.
    const QString withoutDocuments = layout->suggestedFile();
    QDir(dir.path()).mkdir("Documents");
    const QString withDocuments = layout->suggestedFile();
    qputenv("HOME", home);
    // An unset variable also reads as empty; it stays unset instead of being set to an empty
    // value.
    if (!config.isEmpty()) qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(withoutDocuments, path("Report.pdf"));
    EXPECT_EQ(withDocuments, path("Documents/Report.pdf"));
}

// fileChosen is left empty, so the dialog answers false. The count of one shows that print did ask
// and took the refusal, rather than giving up earlier.
TEST_F(PdfOutput, CancellingThePrintDialogPrintsNothing) {
    ScriptedDialogs dialogs;
    report::ScopedPrintDialogs scoped(dialogs);
    layout->setDevice(report::Device::Printer);
    EXPECT_FALSE(report::print(*layout));
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PdfOutput, ThePdfDeviceWithoutDialogWritesTheOutputFile) {
    // Installed although no dialog is expected: one asked for by mistake would be counted and
    // cancelled.
    ScriptedDialogs dialogs;
    report::ScopedPrintDialogs scoped(dialogs);
    layout->setDevice(report::Device::PdfFile);
    layout->setOutputFile(path("export.pdf"));
    layout->setShowPrintDialog(false);
    EXPECT_TRUE(report::print(*layout));
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(pdfPages(path("export.pdf")), 2);
}

TEST_F(PdfOutput, AFileThatCannotBeWrittenIsReportedByNameAndLeavesNothing) {
    const QString file = path("no-such-folder/export.pdf");
    // Caught by hand rather than with EXPECT_THROW, because the message must be read: it has to
    // name the file that could not be written.
    try {
        report::writePdf(*layout, file);
        FAIL() << "writing into a missing folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder/export.pdf"), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PdfOutput, TheScreenDeviceDoesNotPrint) {
    layout->setDevice(report::Device::Screen);
    // Printing with the screen device is a caller's mistake, hence logic_error, where an
    // unwritable file gives runtime_error.
    EXPECT_THROW(report::print(*layout), std::logic_error);
}

}  // namespace
