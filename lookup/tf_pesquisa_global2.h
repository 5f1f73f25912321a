// TF_PesquisaGlobal2, the older lookup dialog that TF_PesquisaGlobal5 grew from (DESIGN sections
// 2 and 5, lookup/). Open wraps a caller's SELECT, shows every column of its rows (ROWID
// included), narrows them by a word on one column and sorts them by a clicked title; it returns
// one column of the confirmed row, or null. A search never confirms a row by itself. One shared
// instance, F_PesquisaGlobal2, lives from the library's start-up to LibExit; the search word and
// the case option stay from one lookup to the next.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVariant>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_grid.h"
#include "lookup/tf_pesquisa_global5.h"
#include "session/query.h"

class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // As TF_PesquisaGlobal5::Open with no OrderField; DefaultOperator counts over this dialog's
    // list, where 1 is "Contendo". A statement the database refuses is thrown before the dialog
    // shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    QString Predicado(const QString& operador, const QString& valor) const;

    session::Query Query;

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    lookup::LookupGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* buildToolStrip();
    QFrame* buildSearchStrip();
    void buildMenus();
    void bindHandlers();
    void openQuery();

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void DBGrid1DblClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void FormShow();
    void DBGrid1TitleClick(int column);

    lookup::LookupGridModel* model_ = nullptr;
    lookup::SearchControls search_;
};

// The shared instance; null before the library's start-up and after LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
