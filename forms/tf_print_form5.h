// TF_Print_Form5, the report form base (DESIGN section 2, forms/; section 5 for the look and the
// exit rules): a criteria window with the white toolbar Visualiza, Imprime, Exportar, Envia,
// Sair. A press of Visualiza or Imprime reaches the derived report's handler once at a time and
// only after the focused criterion has committed (its exit rule ran); Enter moves between
// criteria as Tab does; the texts follow the language dispatcher of the session data module.
//
// Derived forms give the two buttons their handler with setVisualizaHandler and
// setImprimeHandler (the handler receives the pressed button as sender); the base's own
// B_VisualizaClick and B_ImprimeClick do nothing, so a bare form runs nothing.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

class QAbstractItemView;
class QFrame;
class QToolBar;
class QToolButton;
class QWidget;
namespace report {
class Report;
}
namespace ui {
class LanguageDispatcher;
}

class TF_Print_Form5 : public QDialog {
    Q_OBJECT

  public:
    // The click callback of a toolbar button: takes the sender.
    using ClickHandler = std::function<void(QObject* Sender)>;

    // languages: the dispatcher the form's texts follow (siLangDispatcher_Main); none keeps the
    // Portuguese texts.
    explicit TF_Print_Form5(ui::LanguageDispatcher* languages = nullptr, QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    // Shows `Report` in a new preview window, modally, and releases the window afterwards,
    // also when showing fails. Sender is not used.
    void Preview(QObject* Sender, report::Report& Report);

    // True exactly while a handler started by Visualiza or Imprime runs.
    bool runInProgress() const { return BotaoClicado; }

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr;
    QToolButton* B_Envia = nullptr;
    QToolButton* B_Sair = nullptr;

    // Free for derived forms; the base neither reads nor writes them.
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

  protected:
    void setVisualizaHandler(ClickHandler handler) { EventoVisualizaFilho = std::move(handler); }
    void setImprimeHandler(ClickHandler handler) { EventoImprimeFilho = std::move(handler); }

    // The panel below the toolbar where derived forms lay out their criteria.
    QWidget* clientArea() const { return clientArea_; }
    // Sets the size of the client area below the toolbar, in pixels; the window is fixed-size.
    void setClientSize(int width, int height);

    // Runs on every showing of the form; derived forms run it first in their own FormShow.
    void FormShow();
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolBar();
    QToolButton* addButton(const char* name, const QString& caption, const QString& hint,
                           const QIcon& glyph, bool visible);
    void FormCreate();
    // Enter-key navigation; true when the key was swallowed.
    bool FormKeyPress(QWidget* focused);
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    void Executa(QObject* Sender, const ClickHandler& handler);
    void B_VisualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick();
    void followLanguages(ui::LanguageDispatcher& languages);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* clientArea_ = nullptr;

    bool BotaoClicado = false;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
};
