// TF_PesquisaGlobal5, the lookup dialog through which a report's criterion is filled from the
// database (DESIGN sections 2 and 5, lookup/). Open wraps a caller's SELECT, shows its rows in a
// read-only grid, narrows them by a search word on one column, sorts them by a clicked title, and
// returns one column of the row the user confirms, or null. One shared instance, F_PesquisaGlobal5,
// lives from the library's start-up to LibExit; the search word, the case option and whether
// B_Localiza is enabled stay from one lookup to the next.
#pragma once

#include <QString>
#include <QVariant>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_dialog.h"
#include "lookup/lookup_grid.h"

// How a lookup shows itself; shared with the other lookup dialogs.
enum pgStyle {
    pgSingle,      // the grid alone
    pgWordSearch,  // the grid with the search strip
};

class TF_PesquisaGlobal5 : public lookup::LookupDialog, public lookup::SearchControls {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Runs SQL as an inline view and shows the dialog modally. ResultField, DefaultField and
    // DefaultOperator count from 1 (fields over all columns of SQL, a ROWID column included).
    // Returns the value of column ResultField in the confirmed row; null on cancel, on an empty
    // grid or a null value. A statement the database refuses is thrown before the dialog shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

    using LookupDialog::B_Localiza;
    lookup::LookupGrid* DBGrid1 = nullptr;
    QAction* Localizar1 = nullptr;

  private:
    void buildSearchStrip();
    void bindHandlers();

    void prepareSearchStrip(bool wordSearch, int DefaultField, int DefaultOperator);
    void fillColumnList(int DefaultField);
    void confirmSingleRow();

    void B_LocalizaClick();
    void DBGrid1DblClick();
    void Pesquisar1Click() override;
    void Localizar1Click();
    void Word_SearchChange(const QString& text);
    void Word_SearchKeyDown();  // Enter: as Localizar1
    void FormShow() override;
    void DBGrid1TitleClick(int column);
    void QueryAfterOpen() override;
    void retranslate() override;

    bool wordSearch_ = false;
};

// The shared instance; null before the library's start-up and after LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
