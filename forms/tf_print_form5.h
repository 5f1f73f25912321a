// TF_Print_Form5, the report form base (DESIGN section 2, forms/; section 5 for the look and the
// exit rules): a criteria window with the white toolbar Visualiza, Imprime, Exportar, Envia,
// Sair. A press of Visualiza or Imprime reaches the derived report's handler once at a time and
// only after the focused criterion has committed (its exit rule ran); Enter moves between
// criteria as Tab does; the texts follow the language of the translations installed
// (platform/ui/languages.h), also while the form is open.
//
// Derived forms give the two buttons their handler with setVisualizaHandler and
// setImprimeHandler (the handler receives the pressed button as sender); the base's own
// B_VisualizaClick and B_ImprimeClick do nothing, so a bare form runs nothing.
//
// The form also carries the exporters a report form calls with its own query and report
// (tf_print_form5_exportar.cpp): workbooks, a semicolon-separated file, a PDF file.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

#include "platform/xlsx/workbook.h"

class QAbstractItemView;
class QFrame;
class QToolBar;
class QToolButton;
class QWidget;
namespace report {
class Report;
}
namespace session {
class Query;
}

class TF_Print_Form5 : public QDialog {
    Q_OBJECT

  public:
    // The click callback of a toolbar button: takes the sender.
    using ClickHandler = std::function<void(QObject* Sender)>;

    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    // Shows `Report` in a new preview window, modally, and releases the window afterwards,
    // also when showing fails. Sender is not used.
    void Preview(QObject* Sender, report::Report& Report);

    // True exactly while a handler started by Visualiza or Imprime runs.
    bool runInProgress() const { return BotaoClicado; }

    // The rows of Q_Registro to a workbook at exactly `caminho`, fields 1 to
    // NumeroTotalColunas (0: all), cells typed by their text, columns widened to fit; asks before
    // overwriting a file; the header is written with the first record. Errors go to the caller.
    void exportar_excel(session::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The rows of Q_Registro to XLS, sheet "Relatório", cells typed by the field's type; offers
    // to open the workbook. Reports its own errors and raises none.
    void exportar_excel2(session::Query& Q_Registro, const QString& caminho);
    // As exportar_excel2, only the fields whose display name, enclosed in commas, occurs in
    // pFields (",PALLET,PRODUTO,").
    void exportar_excel_filtro_fields(session::Query& Q_Registro, const QString& pFields,
                                      const QString& caminho);
    // The rows of DataSet from its current one to a semicolon-separated file, the columns of
    // the JSON array pJsonArrayStr ([{"campo":"ID_PALLET","descricao":"Pallet"}]) in its order.
    void exportar_csv_filtro_fields(session::Query& DataSet, const QString& caminho,
                                    const QString& pJsonArrayStr);
    // The report to a PDF file at exactly `caminho`; asks before overwriting. The report keeps
    // the PDF file device afterwards.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);

    // Opens the export dialog (TF_RelatorioExportar) on the query and the report, modally, and
    // releases it when it closes.
    void exportar_relatorio(session::Query& Q_Registro, report::Report& ppRelatorio,
                            int NumeroTotalColunas);

    // The spreadsheet workbook of the exporters: its worksheets accumulate from one export to
    // the next, the data always going to the first.
    xlsx::Workbook XLS;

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
    // Envia runs `handler` guarded as Visualiza and Imprime are; the button shows only when the
    // library's settings name a mail server (forms/mail_report.h).
    void setEnviaHandler(ClickHandler handler);

    // The panel below the toolbar where derived forms lay out their criteria.
    QWidget* clientArea() const { return clientArea_; }
    // Sets the size of the client area below the toolbar, in pixels; the window is fixed-size.
    void setClientSize(int width, int height);

    // Runs on every showing of the form; derived forms run it first in their own FormShow.
    void FormShow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildToolBar();
    QToolButton* addButton(const char* name, const QIcon& glyph, bool visible);
    void retranslate();
    void FormCreate();
    // Enter-key navigation; true when the key was swallowed.
    bool FormKeyPress(QWidget* focused);
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    void runPress(QObject* Sender, const ClickHandler& handler);
    void B_VisualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick();
    // exportar_excel2 and exportar_excel_filtro_fields: the fields `chosen` takes (by display
    // name) into consecutive columns.
    void exportWorkbook(session::Query& Q_Registro, const QString& caminho,
                        const std::function<bool(const QString&)>& chosen);
    // Opens a written workbook for the user: the desktop's application for it, else
    // LibreOffice, else a warning. No error leaves it.
    void AbrirPlanilha(const QString& FileName);
    // Whether the user lets an existing file at `caminho` be replaced (true when there is none).
    bool mayOverwrite(const QString& caminho);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* clientArea_ = nullptr;
    QString caption_;  // the form's own caption as last shown

    bool BotaoClicado = false;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    ClickHandler EventoEnviaFilho;
};
