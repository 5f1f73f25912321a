// TF_Erro, the library's error dialog and its exception translator (DESIGN sections 2 and 5,
// errors/). Once DBSync has installed Translate as the application-wide handler, every error that
// escapes a window's handler is turned into the user's message by the server
// (morva.pkg_erro.mensagem_erro) and shown in a small borderless dialog, the raw text kept as
// technical information the user can copy. An error of the server's online accounting check
// (its text holds "CTB_ONLINE") shows the inconsistency listing instead. One shared instance,
// F_Erro, lives from the library's start-up to LibExit.
#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT

  public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The application-wide exception handler; Sender is not read. Errors of its own statements
    // leave it (the dialog is then not shown).
    void Translate(QObject* Sender, const std::exception& E);

    // The text the copy menu item puts on the clipboard.
    QString technicalInformation() const;

    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QString sMensagemTecnica;

  protected:
    // A new language installed (ui::QtTranslation) shows the dialog's texts in it.
    void changeEvent(QEvent* event) override;

  private:
    void buildDialog();
    void retranslate();
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    void showMessage(const QString& technicalMessage);
    void showInconsistencies();
};

// The shared instance; null before start-up and after LibExit.
extern TF_Erro* F_Erro;
