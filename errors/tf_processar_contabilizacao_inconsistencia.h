// TF_ProcessarContabilizacaoInconsistencia, the listing of the inconsistencies a failed online
// accounting check found (DESIGN section 2, errors/): the rows of
// morva_fis.inconsistencia_contabilizacao in a grid with a row count under it, and the same rows
// as a printable listing headed by the company and the period. Created, refreshed, shown and
// released by TF_Erro::Translate for one such error.
#pragma once

#include <QString>
#include <memory>

#include "forms/tf_single_form5.h"
#include "session/query.h"

class QAction;
class QLabel;
class QTableView;
class QToolButton;

namespace errors {
class GridFields;
class GridRows;
}  // namespace errors
namespace lookup {
class QueryGridModel;
}
namespace report {
class Report;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

  public:
    // Opens Q_Inconsistencia (a refused statement leaves the constructor: no window), then fills
    // the company and period lines (an error there goes to the application's handler and leaves
    // the line empty).
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Closes and reopens Q_Inconsistencia, reading every row, so the grid shows what the table
    // holds now; a refused statement leaves the grid empty and goes on to the caller.
    void reopen();
    // How many rows the grid shows.
    int rowCount() const;

    session::Query Q_Inconsistencia;
    lookup::QueryGridModel* DS_Inconsistencia = nullptr;
    QAction* ToolButton1 = nullptr;
    QToolButton* B_Imprime = nullptr;
    QTableView* cxGrid1 = nullptr;
    QLabel* cxGrid1DBTableView1Footer = nullptr;
    std::unique_ptr<report::Report> Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

  private:
    void buildGrid();
    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint(report::Report& report);
    void showTotal();

    errors::GridFields* columns_ = nullptr;
    std::unique_ptr<errors::GridRows> Q_Relatorio;
};
