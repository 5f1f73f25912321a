// The base of the four lookup dialogs (DESIGN sections 2 and 5, lookup/): the window, its tool
// strip (OK, Cancela, Localizar where the dialog has it, the hidden Tabela), the search strip's
// frame Panel1 that each dialog fills in its own way, the grid on the dialog's statement, the
// grid's menu PopupMenu1 with its keys (Pesquisar1, OK1, Cancela1) and the search strip's menu
// PopupMenu2, the handlers every lookup has (OK, Cancela, the first showing), and the grid's
// statement run, searched and sorted under the busy dialog. A dialog builds its search strip
// into Panel1, then calls buildGrid and buildSearchEntry, then binds what is its own.
#pragma once

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "lookup/lookup_grid.h"
#include "session/query.h"

namespace lookup {

class LookupGridModel;

// What tells the dialogs apart where they are built the same way.
struct DialogShape {
    QString name;  // the window's objectName
    QSize size;
    bool withLocaliza = false;  // B_Localiza in the tool strip
    // Pesquisar1's entry in PopupMenu1: a source text of the context lookup::LookupDialog,
    // marked with QT_TRANSLATE_NOOP where the dialog names it.
    const char* pesquisar1Caption = nullptr;
    // PopupMenu1's keys work only in the grid, and the window has no menu of its own; else they
    // work anywhere in the window, whose menu is PopupMenu1 too.
    bool gridKeysOnly = false;
};

class LookupDialog : public QDialog {
    Q_OBJECT

  public:
    ~LookupDialog() override;

    session::Query Query;

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

  protected:
    LookupDialog(QWidget* parent, const DialogShape& shape);

    // The grid under the search strip, named gridName, on model (made on Query, with this
    // window as its parent), and the menus and handlers every lookup has.
    LookupGrid* buildGrid(const QString& gridName, LookupGridModel* model);

    // PopupMenu2's one entry, Return its key, popping up over menuOn; Enter in each of enterIn
    // runs onEnter, or else the entry, ahead of the window's OK1. caption is a source text of
    // the context lookup::LookupDialog, marked with QT_TRANSLATE_NOOP.
    QAction* buildSearchEntry(const QString& name, const char* caption, QWidget* menuOn,
                              std::initializer_list<QWidget*> enterIn,
                              std::function<void()> onEnter = {});

    // Runs Query's statement in the grid under the busy dialog, then QueryAfterOpen.
    void openQuery();
    // Closes the grid's last statement and runs sql in its place.
    void openStatement(const QStringList& sql);
    // By default fits the columns and makes the first row current, on its first shown column.
    virtual void QueryAfterOpen();
    // Query narrowed by a search clause, or ordered by a column of the grid, run again.
    void searchGrid(const QString& clause);
    void sortGrid(int column);
    // Column (from 0) of the grid's current row; null without one.
    QVariant currentValue(int column) const;

    void showEvent(QShowEvent* event) override;
    // A new language installed (ui::QtTranslation) shows every text in it again.
    void changeEvent(QEvent* event) override;
    // Sets the window's texts in the current language: the base's here; a dialog adds its own
    // and calls it at the end of its constructor.
    virtual void retranslate();

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    virtual void Pesquisar1Click() = 0;
    virtual void FormShow() = 0;

    QToolButton* B_Localiza = nullptr;  // the dialogs that have it make it public
    LookupGrid* grid_ = nullptr;
    LookupGridModel* model_ = nullptr;

  private:
    DialogShape shape_;
    QAction* searchEntry_ = nullptr;
    const char* searchEntryCaption_ = nullptr;
};

}  // namespace lookup
