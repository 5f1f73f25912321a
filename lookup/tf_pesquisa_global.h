// TF_PesquisaGlobal, the oldest lookup dialog (DESIGN sections 2 and 5, lookup/). The caller
// writes its own SELECT into Query, with a text parameter :WordSearch where the search applies,
// sets ResultField and WordSearch, and calls Open; the search word fills that parameter (as a
// bound value, never as statement text) and a title click sorts by its column, ascending then
// descending. Open returns one column of the confirmed row, or null; GetResults reads any column
// of the last confirmed row. One shared instance, F_PesquisaGlobal, lives from the library's
// start-up to LibExit.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVariant>
#include <QVector>

#include "lookup/lookup_dialog.h"
#include "lookup/lookup_grid.h"

class TF_PesquisaGlobal : public lookup::LookupDialog {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Shows the dialog modally on Query's statement. Returns column ResultField of the confirmed
    // row and keeps every column of it for GetResults; null on any other ending.
    QVariant Open();
    // Column index (from 1) of the row confirmed by the last Open that ended with OK; null for an
    // index outside that row or before any confirmed Open.
    QVariant GetResults(int index) const;

    // The grid's statement ordered by the clicked column, ascending or, on a repeated click,
    // descending; a statement the database refuses is put back, with the message
    // "Erro no filtro!".
    void OrdenaPorColuna(QTableView* grid, int column);

    int ResultField = 1;
    bool WordSearch = false;

    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    lookup::LookupGrid* DBGrid1 = nullptr;
    QAction* Pesquisar2 = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildSearchStrip();
    void bindHandlers();
    void retranslate() override;
    void reopen();
    void setWordSearch();

    void B_PesquisaClick();
    void DBGrid1DblClick();
    void Pesquisar1Click() override;
    void Pesquisar2Click();
    void FormShow() override;
    void DBGrid1TitleClick(int column);

    QVector<QVariant> results_;
};

// The shared instance; null before the library's start-up and after LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
