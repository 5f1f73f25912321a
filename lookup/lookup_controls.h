// The pieces every lookup dialog is built from (DESIGN sections 2 and 5, lookup/): the white tool
// strip and its flat buttons, the search strip's column list, operator list, search box and case
// options, the context-menu entries, the Enter key that a control takes for itself ahead of the
// window's shortcuts, and the grid that runs its statement under the busy dialog. Each dialog
// lays these out in its own way; what they do is the same in all.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "lookup/lookup_statement.h"

class QHBoxLayout;

namespace lookup {

class LookupGridModel;

// The widget given its objectName (the name tests and scripts find it by); the name a
// screen reader says comes with the dialog's texts.
template <class W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The white strip at the top of a lookup dialog; its buttons go into its row.
QFrame* toolStrip(QWidget* parent, QHBoxLayout** row);

// A flat tool button of the strip, of the lookups' size; its caption comes with the dialog's
// texts (setCaption).
QToolButton* toolButton(const QString& name, QWidget* parent);

// A button's caption and the name a screen reader says (the caption without its &).
void setCaption(QAbstractButton* button, const QString& caption);

// The dialogs' tool strip: OK, Cancela, Localizar (disabled until there is a column to search;
// only where the dialog has it) and the hidden Tabela.
struct ToolStripButtons {
    QFrame* strip = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;  // null without withLocaliza
    QToolButton* B_Tabela = nullptr;
};
ToolStripButtons dialogToolStrip(QWidget* parent, bool withLocaliza);

// A context-menu entry with its shortcuts; its caption comes with the dialog's texts.
QAction* menuAction(QMenu* menu, const QString& name, const QList<QKeySequence>& keys);

// The lookups' read-only grid: whole rows selected one at a time, lines, one-line cells of a
// fixed height, clickable titles that may be resized.
void setUpGrid(QTableView* grid);

// Shows menu at a position reported by owner's customContextMenuRequested.
void popUpOnRequest(QWidget* owner, QMenu* menu, QWidget* positionsFrom);

// The search strip's controls; a dialog that has them inherits them, creates them as children
// of its strip and lays them out. The lists show column titles and operators in the user's
// language and keep, as each entry's data, the column name and the operator the search is
// built from.
struct SearchControls {
    QComboBox* ComboBox1 = nullptr;          // the search column
    QComboBox* ComboBox2 = nullptr;          // the operator
    QLineEdit* Word_Search = nullptr;        // the search word
    QRadioButton* RadioMaiuscula = nullptr;  // selected at first
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

    // operators: the operator list in the dialog's order (all of them Predicado's).
    void createSearchControls(QWidget* strip, const QStringList& operators);
    // The controls' texts in the current language.
    void retranslateSearchControls();
    // Fills the column list with these column names, shown by their titles (columnTitle).
    void setSearchColumns(const QStringList& names);

    CaseOption caseOption() const;
    // The WHERE line for the chosen column, word, case option and operator.
    QString clause() const;
    // The comparison part of a search clause for an operator text and a word.
    QString Predicado(const QString& operador, const QString& valor) const;
};

// Selects entry number (from 1) of list; any other number selects none.
void selectNumber(QComboBox* list, int number);

// Makes Enter in each watched control run onEnter instead of reaching the window's shortcuts
// (OK1's Enter) or the control itself.
class EnterKeys : public QObject {
  public:
    EnterKeys(QObject* parent, std::function<void()> onEnter);
    void watch(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onEnter_;
};

bool isEnterKey(const QEvent* event);

// Opens the grid's query under the busy dialog, shown over `dialog` when it is visible, else
// over the window that opens it. A statement the user cancels ends quietly (ui::SilentAbort).
void openGrid(QWidget* dialog, LookupGridModel& model);

// Empties the grid and closes its query when a lookup ends, whichever way it ends.
class ClosesGrid {
  public:
    explicit ClosesGrid(LookupGridModel& model) : model_(model) {}
    ~ClosesGrid();
    ClosesGrid(const ClosesGrid&) = delete;
    ClosesGrid& operator=(const ClosesGrid&) = delete;

  private:
    LookupGridModel& model_;
};

}  // namespace lookup
