// TF_Consult_Form5, the consultation-window base of the family (DESIGN section 2, forms/): the
// single-window base with a locate button, further toolbar buttons that derived windows give a
// handler, and the reordering of a grid's query by a clicked column title. The export dialog
// derives from it.
#pragma once

#include "forms/tf_single_form5.h"

class QAction;
class QToolButton;

namespace lookup {
class QueryGridModel;
}
namespace session {
class Query;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QAction* ToolButton1 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;  // hidden until a derived window shows it

  protected:
    // Commits the focused control (its exit rule runs); derived forms run it first, then search.
    virtual void B_LocalizaClick();

    // Reorders the grid's query by the clicked column, ascending, and reopens it through the
    // grid's model; for a derived window to bind to a grid's title click. dataSet is the query
    // behind grid. The wait cursor shows meanwhile. When the database refuses the new sort, the
    // error goes on and the statement keeps the sort lines.
    void CliqueTitulo(session::Query& dataSet, lookup::QueryGridModel& grid, int column);

    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
};
