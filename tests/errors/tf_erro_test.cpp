// TF_Erro and Translate on a real host database, offscreen (errors/tf_erro.h): the server's
// message in the memo, the technical information copied, two errors in a row, a null message,
// where the accounting marker counts, the inconsistency path with and without rows and with its
// blocks failing, and errors raised inside the preview and a lookup reaching the dialog once
// DBSync has installed it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/tf_erro.h"
#include "errors/tf_processar_contabilizacao_inconsistencia.h"
#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "library/library.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/db/error.h"
#include "platform/report/report.h"
#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"
#include "session/database.h"
#include "tests/errors/inconsistency_database.h"
#include "tests/errors/modal_watch.h"
#include "tests/session/host_database.h"

namespace {

using errors_test::InconsistencyDatabase;
using errors_test::ModalWatch;

// Follows a raw error text to the window it leads to: the error dialog, or the inconsistency
// listing when the text holds the accounting marker. TranslateTest calls Translate directly, while
// DialogReachedTest comes in through the handler that DBSync installs. These windows are modal and
// block the call that opens them, so a test queues its step on watch beforehand and checks results
// after the call returns. watch.seen then tells which windows opened and in what order, and the
// inconsistency database tells whether the table was emptied and the listing released.
class TranslateTest : public ::testing::Test {
  protected:
    TranslateTest() { dataBase.adopt(&server.host.session()); }

    // Translates a raw error text; what the dialog showed, copied while it was open.
    struct Shown {
        QString memo;
        QString clipboard;
    };
    // The step captures locals by reference, which holds because Translate returns only after the
    // dialog has closed, and so after the step has used them.
    Shown translate(const std::string& raw) {
        Shown shown;
        watch.then([&](QWidget* modal) {
            EXPECT_EQ(modal, &error);
            shown.memo = error.Memo1->toPlainText();
            // The menu action fills the application's clipboard, which is read at once, while the
            // dialog is still open. The click on OK afterwards ends the modal loop and lets
            // Translate return.
            error.Copiarinformaestcnicas1->trigger();
            shown.clipboard = QApplication::clipboard()->text();
            error.SpeedButton1->click();
        });
        error.Translate(nullptr, std::runtime_error(raw));
        return shown;
    }

    // The order matters on destruction: watch goes first and stops its timer, then the dialog, and
    // last the server whose session dataBase has adopted.
    InconsistencyDatabase server;
    session::Database dataBase{QStringLiteral("Data_Base")};
    TF_Erro error;
    ModalWatch watch;
};

TEST_F(TranslateTest, ShowsTheServersMessageAndCopiesItWithTheRawText) {
    const Shown shown = translate("ORA-01722: invalid number");
    EXPECT_EQ(watch.seen, QStringList{"F_Erro"});
    EXPECT_EQ(shown.memo, QStringLiteral("Número inválido."));
    EXPECT_EQ(error.sMensagemTecnica, QStringLiteral("ORA-01722: invalid number"));
    // The copy has the shown message, two blank lines, and then the raw text under its own
    // heading. Comparing as std::string makes a difference readable in the test output.
    EXPECT_EQ(shown.clipboard.toStdString(), std::string("****** Mensagem Exibida ******\n"
                                                         "Número inválido.\n"
                                                         "\n"
                                                         "\n"
                                                         "****** Mensagem Técnica ******\n"
                                                         "ORA-01722: invalid number\n"));
}

TEST_F(TranslateTest, ASecondErrorReplacesTheMemoAndTheTechnicalText) {
    translate("ORA-01722: invalid number");
    // The same dialog object serves both errors, so anything left from the first would show up
    // here. This message has two lines, and the line break must survive in the memo and in the
    // copy.
    const Shown second = translate("ORA-00001: unique constraint violated");
    EXPECT_EQ(watch.seen, QStringList({"F_Erro", "F_Erro"}));
    EXPECT_EQ(second.memo,
              QStringLiteral("Registro já cadastrado.\nVerifique os dados informados."));
    EXPECT_EQ(second.clipboard.toStdString(),
              std::string("****** Mensagem Exibida ******\n"
                          "Registro já cadastrado.\n"
                          "Verifique os dados informados.\n"
                          "\n"
                          "\n"
                          "****** Mensagem Técnica ******\n"
                          "ORA-00001: unique constraint violated\n"));
}

TEST_F(TranslateTest, ANullMessageOpensAnEmptyMemo) {
    // With the message table emptied, the lookup finds no text for the code; the dialog must still
    // open, because the technical text can still be copied from it.
    server.host.session().executeNative(R"(DELETE FROM "morva.mensagem_erro")");
    const Shown shown = translate("ORA-01722: invalid number");
    EXPECT_EQ(watch.seen, QStringList{"F_Erro"});
    EXPECT_EQ(shown.memo, QString());
    // An empty memo adds no line of its own: two line breaks follow the first heading's own one,
    // where a one-line message would have three.
    EXPECT_EQ(shown.clipboard.toStdString(), std::string("****** Mensagem Exibida ******\n"
                                                         "\n"
                                                         "\n"
                                                         "****** Mensagem Técnica ******\n"
                                                         "ORA-01722: invalid number\n"));
}

TEST_F(TranslateTest, EnterAndFecharCloseTheDialogLikeOK) {
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so both are tried.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        bool closed = false;
        // Whether the key closed the dialog is recorded inside the step, because ModalWatch closes
        // a window that is still open once the step is over. That close would also leave Rejected
        // as the result, not the Accepted checked below.
        watch.then([&](QWidget*) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            closed = !error.isVisible();
        });
        error.Translate(nullptr, std::runtime_error("ORA-01722: invalid number"));
        EXPECT_TRUE(closed) << key;
        EXPECT_EQ(error.result(), QDialog::Accepted);
    }
    EXPECT_EQ(error.Fechar1->text(), QStringLiteral("Fechar"));
}

TEST_F(TranslateTest, TheDialogKeepsItsLayoutAndNames) {
    EXPECT_EQ(error.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_TRUE(error.windowFlags() & Qt::FramelessWindowHint);
    // The positions below count inside this fixed size: the memo ends at 71 + 90 = 161, eight
    // pixels above the button at 169, so enlarging one means moving the other.
    EXPECT_EQ(error.size(), QSize(479, 208));
    EXPECT_EQ(error.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
    EXPECT_EQ(error.Memo1->geometry(), QRect(159, 71, 305, 90));
    EXPECT_EQ(error.Image2->geometry(), QRect(164, 14, 53, 57));
    EXPECT_TRUE(error.Memo1->isReadOnly());
    EXPECT_EQ(error.SpeedButton1->text(), QStringLiteral("&OK"));
    for (QWidget* w :
         {static_cast<QWidget*>(error.SpeedButton1), static_cast<QWidget*>(error.Memo1),
          static_cast<QWidget*>(error.Image1), static_cast<QWidget*>(error.Image2)})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

// Where the marker stands decides the path: exact case, anywhere in the text.
TEST_F(TranslateTest, TheMarkerCountsAnywhereButOnlyInCapitals) {
    struct Case {
        const char* raw;
        bool accounting;
    };
    for (const Case& c : {Case{"ORA-20500: CTB_ONLINE: 2 inconsistências", true},
                          Case{"ORA-20500: falhaXCTB_ONLINEY na contabilização", true},
                          Case{"ORA-20500: ctb_online: 2 inconsistências", false},
                          Case{"ORA-20500: Ctb_Online", false}}) {
        // A row is queued for each case, so that a recognised marker has something to list. No
        // step is queued on watch, which then simply closes whatever window appears.
        server.queue(1, "NF", "documento de " + std::string(c.raw));
        watch.seen.clear();
        // A known value to start from: the accounting path must leave it alone, while the ordinary
        // path replaces it with the raw text.
        error.sMensagemTecnica = QStringLiteral("anterior");
        error.Translate(nullptr, std::runtime_error(c.raw));
        const QString expected =
            c.accounting ? QStringLiteral("F_ProcessarContabilizacaoInconsistencia") : "F_Erro";
        EXPECT_EQ(watch.seen, QStringList{expected}) << c.raw;
        EXPECT_EQ(error.sMensagemTecnica,
                  c.accounting ? QStringLiteral("anterior") : QString::fromUtf8(c.raw))
            << c.raw;
        // The cases without the marker leave their row in the queue, and it would count in the
        // next case if it stayed.
        server.clear();
    }
}

TEST_F(TranslateTest, AnAccountingErrorListsTheInconsistenciesThenEmptiesTheTable) {
    server.queue(1, "NF-e", "Conta contábil não informada");
    server.queue(1, "CT-e", "Centro de custo inativo");
    int rows = 0;
    watch.then([&](QWidget* modal) {
        auto* listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        // A failed ASSERT leaves only this step, not the test; rows then stays 0, the check below
        // fails too, and ModalWatch closes the window.
        ASSERT_NE(listing, nullptr);
        rows = listing->rowCount();
        QTest::keyClick(listing->cxGrid1, Qt::Key_Escape);
    });
    // There is no store() here: the rows are still in the package's list when the error is raised,
    // and Translate itself has them written to the table before the listing reads them.
    error.Translate(nullptr, server.check());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(server.tableRowCount(), 0) << "the reset block emptied the table";
    EXPECT_NO_THROW(server.checkPasses()) << "and the package's list";
    EXPECT_TRUE(server.listingWindows().empty()) << "the listing was released";
}

TEST_F(TranslateTest, WithoutInconsistencyRowsNothingShowsAndTheResetBlockStillRuns) {
    // Recording has to start before Translate. With nothing queued the table is empty before and
    // after, so only the recorded statements can show that the reset ran.
    server.recordStatements();
    error.Translate(nullptr, std::runtime_error("ORA-20500: CTB_ONLINE: nada"));
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_TRUE(server.emptiedTable()) << server.statements().join(u'\n').toStdString();
    EXPECT_TRUE(server.listingWindows().empty());
}

TEST_F(TranslateTest, AFailingResetBlockLeavesTranslateAfterTheListingWasReleased) {
    server.queue(1, "NF-e", "Conta contábil não informada");
    // SQLite fires this trigger for each row deleted, so the queued row is what makes the reset
    // fail; on an empty table the DELETE would pass.
    server.host.session().executeNative(R"(
        CREATE TRIGGER nao_apaga BEFORE DELETE ON "morva_fis.inconsistencia_contabilizacao"
        BEGIN SELECT RAISE(ABORT, 'ORA-20001: tabela protegida'); END;)");
    try {
        error.Translate(nullptr, server.check());
        ADD_FAILURE() << "the reset block's error should leave Translate";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("tabela protegida"), std::string::npos) << e.what();
    }
    // The listing had been shown before the reset failed, and it must be released even though the
    // exception leaves Translate.
    EXPECT_EQ(watch.seen, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_TRUE(server.listingWindows().empty());
}

TEST_F(TranslateTest, AFailingWriteOfTheInconsistenciesShowsNothingAndSkipsTheReset) {
    server.queue(1, "NF-e", "Conta contábil não informada");
    server.host.session().executeNative(R"(
        CREATE TRIGGER nao_grava BEFORE INSERT ON "morva_fis.inconsistencia_contabilizacao"
        BEGIN SELECT RAISE(ABORT, 'ORA-20002: sem espaço'); END;)");
    server.recordStatements();
    // The write comes before the listing and the reset, so its failure stops both. Skipping the
    // reset matters: it would also clear the package's list, the one place where the
    // inconsistencies still are.
    EXPECT_THROW(error.Translate(nullptr, server.check()), std::exception);
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_FALSE(server.emptiedTable()) << server.statements().join(u'\n').toStdString();
    EXPECT_THROW(server.checkPasses(), std::exception) << "the package still holds its list";
}

TEST_F(TranslateTest, AListingThatCannotOpenIsNotShownAndTheResetBlockStillRuns) {
    server.recordStatements();
    server.refuseReads();
    // The marker alone is enough, without an ORA code in front. Unlike a failed write, a listing
    // that fails to open does not stop the reset, and its exception still reaches the caller.
    EXPECT_THROW(error.Translate(nullptr, std::runtime_error("CTB_ONLINE")), std::exception);
    EXPECT_TRUE(server.listingWindows().empty());
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_TRUE(server.emptiedTable()) << server.statements().join(u'\n').toStdString();
}

// Once DBSync has run, errors of every window reach the dialog; before, a plain message.
class DialogReachedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The redirection comes before the library starts, so that user settings in INI format
        // opened from then on land in the temporary folder and not in the real profile.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        library::InicializaBiblioteca();
    }
    void TearDown() override {
        library::LibExit();
        // DBSync installs a process-wide handler that leads to the dialog; it is cleared so that
        // later tests do not run into it.
        ui::setExceptionHandler({});
    }

    QTemporaryDir settingsDir;
    ui::ScriptedMessages messages;
    InconsistencyDatabase server;
    ModalWatch watch;
};

TEST_F(DialogReachedTest, BeforeDBSyncAnErrorIsAPlainMessage) {
    // DBSync has not been called here, so the text arrives raw and untranslated in the scripted
    // messages. make_exception_ptr supplies the exception without a throw.
    ui::handleException(nullptr, std::make_exception_ptr(std::runtime_error("ORA-01722: x")));
    EXPECT_TRUE(watch.seen.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("ORA-01722: x"));
}

TEST_F(DialogReachedTest, ASilentAbortNeverReachesTheDialog) {
    library::DBSync(nullptr, &server.host.session(), nullptr);
    ui::handleException(nullptr, std::make_exception_ptr(ui::SilentAbort()));
    // Pending events are run before the checks, so that a window opened from a posted event would
    // be noticed as well.
    QApplication::processEvents();
    EXPECT_TRUE(watch.seen.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty());
}

TEST_F(DialogReachedTest, AnErrorInsideALookupReachesTheDialog) {
    library::DBSync(nullptr, &server.host.session(), nullptr);
    server.host.addEmpresa(1, QStringLiteral("Frigorífico Norte"));
    QString memo;
    // The last click opens the error dialog on top of the lookup, so this step is still inside
    // click() when the next one runs. It does not close the lookup; ModalWatch does that once the
    // step returns.
    watch.then([&](QWidget*) {
        // Searching a number column for a word the server cannot read as a number.
        F_PesquisaGlobal5->Word_Search->setText(QStringLiteral("abc"));
        F_PesquisaGlobal5->RadioIdentico->setChecked(true);
        F_PesquisaGlobal5->ComboBox2->setCurrentText(QStringLiteral("="));
        F_PesquisaGlobal5->B_Localiza->click();
    });
    watch.then([&](QWidget* modal) {
        EXPECT_EQ(modal, F_Erro);
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    F_PesquisaGlobal5->Open(
        QStringLiteral("select codigo_empresa \"Código\" from morva_fis.empresa"), 1, 1, 4,
        pgWordSearch, {});
    EXPECT_EQ(watch.seen, QStringList({"F_PesquisaGlobal5", "F_Erro"}));
    EXPECT_EQ(memo, QStringLiteral("Número inválido."));
    // The memo holds the translated message, while the raw server text with its code is kept here
    // for copying.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-01722")))
        << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DialogReachedTest, AnErrorInsideThePreviewReachesTheDialog) {
    library::DBSync(nullptr, &server.host.session(), nullptr);
    report::Report layout(QStringLiteral("vazio"));
    // A source with one column and no rows is enough, since the test needs just the preview's page
    // field. The layout gets its address, so it must last until Execute returns.
    report::TableRowSource rows({QStringLiteral("A")});
    layout.setDataSource(&rows);
    QString memo;
    watch.then([&](QWidget* preview) {
        // A page number too large for a whole number: the conversion error of the page field.
        auto* page = preview->findChild<TNumEdit*>(QStringLiteral("NumEdit1"));
        ASSERT_NE(page, nullptr);
        // Focus can arrive some events after the window becomes visible. The wait keeps the event
        // loop running and gives up after five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasFocus(); }, 5000));
        // 99999999999 is far beyond 2147483647, the largest 32-bit int, yet a double holds it
        // exactly.
        page->setValue(99999999999.0);
        QTest::keyClick(page, Qt::Key_Return);
    });
    watch.then([&](QWidget* modal) {
        EXPECT_EQ(modal, F_Erro);
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    TF_Preview preview;
    preview.Execute(layout);
    EXPECT_EQ(watch.seen, QStringList({"F_Preview", "F_Erro"}));
    // The wording is not fixed here, as the error comes from a conversion in the program and not
    // from a server code; it is enough that both texts arrive.
    EXPECT_FALSE(memo.isEmpty());
    EXPECT_FALSE(F_Erro->sMensagemTecnica.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
