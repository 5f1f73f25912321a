// TF_PesquisaGlobal5Report, the lookup dialog for report criteria that take several values or
// only active records (DESIGN sections 2 and 5, lookup/). The caller fills the request
// parametrosPesquisa and calls Open; the dialog runs the statement, may let the user tick rows in
// a check-box column, filters by the active flag (Ativos, Inativos), draws inactive rows in red,
// and returns the chosen values as texts. The request is reset after every use. One shared
// instance, F_PesquisaGlobal5Report, lives from the library's start-up to LibExit; the search
// word, the case option and the situation boxes stay from one lookup to the next.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <optional>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_dialog.h"
#include "lookup/lookup_grid.h"
#include "lookup/tf_pesquisa_global5.h"

namespace lookup {
class SelectionGridModel;
}

// The lookup request; LimpaParametros puts every field back to the default shown.
struct TParametrosPesquisa {
    QString Sql;                   // in multi-selection mode its first column is SEL (0 or 1)
    int ResultField = 1;           // multi-selection: returned column, from 0 over all columns
    int DefaultField = 2;          // search column, from 1 over the list (no SEL, no flag column)
    int DefaultOperator = 3;       // from 1 over the operators; 3 is "Contendo"
    QString nomeCampoAtivo;        // active-flag column (1 active, 0 inactive), upper case
    pgStyle Style = pgWordSearch;  // carried along; the search strip always shows
    bool utilizaMultiplasSelecao = false;   // check-box column and marking buttons
    bool EscondeCheckAtivoInativo = false;  // situation stays at active rows only
};

class TF_PesquisaGlobal5Report : public lookup::LookupDialog, public lookup::SearchControls {
    Q_OBJECT

  public:
    // The most columns the grid shows: the check box, nine data columns and the active flag.
    static constexpr int kGridColumns = 11;

    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Runs parametrosPesquisa.Sql and shows the dialog modally. On OK: single selection, every
    // column of the current row; multi-selection, column ResultField of each marked row (or
    // every column of the only row). No list on cancel or when the statement could not be
    // opened; a faulty statement shows no message. A flag column that is not a plain name is
    // refused with std::invalid_argument before anything runs.
    std::optional<QStringList> Open();

    void LimpaParametros();

    TParametrosPesquisa parametrosPesquisa;

    using LookupDialog::B_Localiza;
    QFrame* Panel3 = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    lookup::LookupGrid* cxGrid1 = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QAction* Localizar1 = nullptr;

  private:
    enum class Marking { All, None, Invert };

    void buildSearchStrip();
    QFrame* buildSelectionStrip();
    void setUpGridLook();
    void bindHandlers();
    void retranslate() override;

    void MontaConsulta();
    void QueryAfterOpen() override;
    void bindColumns();
    QStringList result();
    void markRows(Marking marking);
    void requireSelectionColumn() const;

    void B_LocalizaClick();
    void Pesquisar1Click() override;
    void Localizar1Click();
    void Word_SearchChange(const QString& text);
    void FormShow() override;
    void FormCloseQuery();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    lookup::SelectionGridModel* selectionModel_ = nullptr;
};

// The shared instance; null before the library's start-up and after LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
