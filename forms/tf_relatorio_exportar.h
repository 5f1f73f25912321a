// TF_RelatorioExportar, the export destination dialog (DESIGN section 2, forms/): the user picks
// the format, Excel (the query's rows as a workbook) or PDF (the report itself), and a path typed
// or chosen with the save-file dialog; Salvar exports through a hidden report form base, whose
// exporters ask and report for themselves. The dialog stays open after an export; Sair or Esc
// leave it. A consultation window whose locate button is its Salvar.
#pragma once

#include <memory>

#include "forms/tf_consult_form5.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;
namespace report {
class Report;
}
namespace session {
class Query;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT

  public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    // Releases F_Print_Form5.
    ~TF_RelatorioExportar() override;

    // Set by the opener before the dialog is shown.
    session::Query* Q_Registro = nullptr;   // the rows exported to Excel
    report::Report* ppRelatorio = nullptr;  // the report exported to PDF
    int NumeroTotalColunas = 0;             // handed on by the opener; not used

    QLabel* Label1 = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* caminho = nullptr;
    QToolButton* b_arquivo = nullptr;

  protected:
    void FormShow() override;
    void B_LocalizaClick() override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void b_arquivoClick();
    void hideToolBarButton(QToolButton* button);

    // The hidden report form base whose exporters Salvar calls; it lives as long as the dialog,
    // so the Excel exports of one opening share its workbook.
    std::unique_ptr<TF_Print_Form5> F_Print_Form5;
};
