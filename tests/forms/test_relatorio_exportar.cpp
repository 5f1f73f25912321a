// The export destination dialog (forms/tf_relatorio_exportar.cpp) as a real window offscreen,
// over a real host database and a report: the empty path, the format, the path as typed, ".pdf"
// always appended, the save-file dialog, the workbook's sheets accumulating within one opening,
// Esc, and exportar_relatorio opening the dialog modally.
#include "forms/tf_relatorio_exportar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/tf_print_form5.h"
#include "platform/ui/scripted_messages.h"
#include "session/database.h"
#include "session/query.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/sample_report.h"
#include "tests/session/host_database.h"
#include "tests/xlsx_tools.h"

namespace {

using Kind = ui::ShownMessage::Kind;

const QString kNoPath =
    QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

class ExportDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        database.adopt(&host.session());
        query.setSql({QStringLiteral("select 7 pallet, 'Picanha' produto from dual")});
        query.open();
        dialog.Q_Registro = &query;
        dialog.ppRelatorio = sample.get();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void save(int format, const QString& target) {
        dialog.cxComboFormaExportar->setCurrentIndex(format);
        dialog.caminho->setText(target);
        dialog.B_Localiza->click();
    }

    testing_support::HostDatabase host;
    session::Database database{QStringLiteral("Data_Base")};
    session::Query query;
    std::unique_ptr<report::TableRowSource> rows = report::testing::sampleRows({});
    std::unique_ptr<report::Report> sample = report::testing::sampleReport(*rows);
    ui::ScriptedMessages messages;
    QTemporaryDir dir;
    TF_RelatorioExportar dialog;
};

TEST_F(ExportDialogTest, LooksAsLaidOut) {
    EXPECT_EQ(dialog.windowTitle(), "Exportar");
    EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
    EXPECT_EQ(dialog.B_Localiza->toolTip(), "Salvar");
    EXPECT_TRUE(dialog.B_Localiza->isVisible());
    EXPECT_TRUE(dialog.B_Sair->isVisible());
    for (QToolButton* hidden : {dialog.b_detalhe, dialog.b_imprime, dialog.b_grafico}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_EQ(dialog.cxComboFormaExportar->count(), 2);
    EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_TRUE(dialog.caminho->text().isEmpty());
    EXPECT_EQ(dialog.Label1->text(), "Formato");
    EXPECT_EQ(dialog.Label11->text(), "Caminho");
}

TEST_F(ExportDialogTest, AnEmptyPathExportsNothingAndFocusesThePath) {
    for (int format : {0, 1}) {
        messages.clear();
        dialog.cxComboFormaExportar->setFocus();
        save(format, QString());
        EXPECT_EQ(messages.shown(), (std::vector<ui::ShownMessage>{{Kind::Information, kNoPath}}));
        EXPECT_TRUE(dialog.caminho->hasFocus());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Excel writes the workbook at exactly the path typed, extension or none; each export of one
// opening adds one more empty sheet. The dialog stays open.
TEST_F(ExportDialogTest, ExcelWritesAtThePathAsTyped) {
    const QString withoutExtension = path(QStringLiteral("pallets"));
    save(0, withoutExtension);
    save(0, path(QStringLiteral("segunda.xlsx")));
    EXPECT_TRUE(dialog.isVisible());
    const auto first = xlsx_tools::read(withoutExtension);
    const auto second = xlsx_tools::read(path(QStringLiteral("segunda.xlsx")));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].name, QStringLiteral("Relatório"));
    ASSERT_EQ(second[0].rows.size(), 2u);
    EXPECT_EQ(second[0].rows[1][1].value.toString(), "Picanha");
    EXPECT_EQ(messages.shown().size(), 2u);  // the two offers to view, answered No
}

// PDF appends ".pdf" whatever the path ends with.
TEST_F(ExportDialogTest, PdfAlwaysAppendsTheExtension) {
    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Case& c : {Case{"relatorio", "relatorio.pdf"}, Case{"r.pdf", "r.pdf.pdf"},
                          Case{"r.xlsx", "r.xlsx.pdf"}}) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        save(1, path(QString::fromLatin1(c.typed)));
        const QString written = path(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFile::exists(written));
        EXPECT_TRUE(pdf_tools::text(written).contains(QStringLiteral("Relação de Caixas")));
        EXPECT_EQ(messages.shown(),
                  (std::vector<ui::ShownMessage>{{Kind::Information, kExported}}));
    }
}

// The save-file dialog opens with the extension xlsx, for either format; its choice lands in
// the path; a cancel leaves the path alone.
TEST_F(ExportDialogTest, TheFileButtonFillsThePath) {
    dialog.cxComboFormaExportar->setCurrentIndex(1);
    messages.chooseFile(path(QStringLiteral("escolhido.xlsx")));
    dialog.b_arquivo->click();
    EXPECT_EQ(dialog.caminho->text(), path(QStringLiteral("escolhido.xlsx")));
    dialog.b_arquivo->click();  // cancelled
    EXPECT_EQ(dialog.caminho->text(), path(QStringLiteral("escolhido.xlsx")));
    EXPECT_EQ(messages.fileDialogSuffixes(), (std::vector<QString>(2, QStringLiteral("xlsx"))));
    dialog.B_Localiza->click();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("escolhido.xlsx.pdf"))));
}

// The user's folders under `home` while it lives: HOME there and no XDG_CONFIG_HOME of the
// machine, so the documents folder is home/Documents.
class ScopedHome {
  public:
    explicit ScopedHome(const QString& home)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(home));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~ScopedHome() {
        qputenv("HOME", home_);
        if (!config_.isEmpty()) qputenv("XDG_CONFIG_HOME", config_);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

  private:
    QByteArray home_;
    QByteArray config_;
};

// The save-file dialog opens on the report's title and the day, in the user's documents folder,
// or the home folder where none was ever made.
TEST_F(ExportDialogTest, TheSaveDialogSuggestsTheTitleAndTheDayInTheDocumentsFolder) {
    const ScopedHome home(dir.path());
    sample->setTitle(QStringLiteral("Relação de Caixas"));
    const QString name =
        QStringLiteral("Relação de Caixas ") + QDate::currentDate().toString(Qt::ISODate);
    dialog.b_arquivo->click();
    QDir(dir.path()).mkdir(QStringLiteral("Documents"));
    dialog.b_arquivo->click();
    EXPECT_EQ(messages.fileDialogSuggestions(),
              (std::vector<QString>{path(name), path(QStringLiteral("Documents/") + name)}));
}

// The real save-file dialog as a user sees it, with no script in place: it opens on the documents
// folder with the suggested name, and the name chosen takes the dialog's extension.
TEST(ExportDialogRealFileDialog, OpensOnTheSuggestedFolderAndName) {
    QTemporaryDir dir;
    const ScopedHome home(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Documents"));
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    auto rows = report::testing::sampleRows({});
    auto sample = report::testing::sampleReport(*rows);
    sample->setTitle(QStringLiteral("Relação de Caixas"));
    const QString name =
        QStringLiteral("Relação de Caixas ") + QDate::currentDate().toString(Qt::ISODate);
    TF_RelatorioExportar dialog;
    dialog.ppRelatorio = sample.get();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QString folderShown;
    QString nameShown;
    QTimer::singleShot(0, &dialog, [&] {
        QFileDialog* save = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); },
            5000));
        if (!save) return;
        folderShown = save->directory().absolutePath();
        auto* edit = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) return save->reject();
        nameShown = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    dialog.b_arquivo->click();
    EXPECT_EQ(folderShown, documents);
    EXPECT_EQ(nameShown, name);
    EXPECT_EQ(dialog.caminho->text(), documents + u'/' + name + QStringLiteral(".xlsx"));
}

TEST_F(ExportDialogTest, EscClosesWithoutExporting) {
    dialog.caminho->setText(path(QStringLiteral("nada")));
    dialog.caminho->setFocus();
    QTest::keyClick(dialog.caminho, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

// The base's exportar_relatorio hands the query and the report to a modal dialog.
TEST_F(ExportDialogTest, ExportarRelatorioOpensTheDialogModally) {
    TF_Print_Form5 form;
    bool seen = false;
    // Polled, not posted once: creating the dialog lets waiting events run before it shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        TF_RelatorioExportar* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<TF_RelatorioExportar*>(w);
            if (found && found != &dialog && found->isVisible()) opened = found;
        }
        if (!opened) return;
        poll.stop();
        seen = true;
        EXPECT_TRUE(opened->isModal());
        EXPECT_EQ(opened->Q_Registro, &query);
        EXPECT_EQ(opened->ppRelatorio, sample.get());
        EXPECT_EQ(opened->NumeroTotalColunas, 2);
        opened->caminho->setText(path(QStringLiteral("modal")));
        opened->B_Localiza->click();
        opened->B_Sair->click();
    });
    poll.start(20);
    form.exportar_relatorio(query, *sample, 2);
    EXPECT_TRUE(seen);
    EXPECT_EQ(xlsx_tools::read(path(QStringLiteral("modal"))).size(), 2u);
}

}  // namespace
