// TF_PesquisaGlobal2, the older lookup dialog that TF_PesquisaGlobal5 grew from (DESIGN sections
// 2 and 5, lookup/). Open wraps a caller's SELECT, shows every column of its rows (ROWID
// included), narrows them by a word on one column and sorts them by a clicked title; it returns
// one column of the confirmed row, or null. A search never confirms a row by itself. One shared
// instance, F_PesquisaGlobal2, lives from the library's start-up to LibExit; the search word and
// the case option stay from one lookup to the next.
#pragma once

#include <QString>
#include <QToolButton>
#include <QVariant>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_dialog.h"
#include "lookup/lookup_grid.h"
#include "lookup/tf_pesquisa_global5.h"

class TF_PesquisaGlobal2 : public lookup::LookupDialog, public lookup::SearchControls {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // As TF_PesquisaGlobal5::Open with no OrderField; DefaultOperator counts over this dialog's
    // list, where 1 is "Contendo". A statement the database refuses is thrown before the dialog
    // shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    QToolButton* B_Pesquisa = nullptr;
    lookup::LookupGrid* DBGrid1 = nullptr;
    QAction* Localizar1 = nullptr;

  private:
    void buildSearchStrip();
    void bindHandlers();
    void retranslate() override;

    void B_PesquisaClick();
    void DBGrid1DblClick();
    void Pesquisar1Click() override;
    void Localizar1Click();
    void FormShow() override;
    void DBGrid1TitleClick(int column);
};

// The shared instance; null before the library's start-up and after LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
