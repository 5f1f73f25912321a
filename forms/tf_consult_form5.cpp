// TF_Consult_Form5, the consultation-window base of the family (DESIGN sections 2 and 5).
#include "forms/tf_consult_form5.h"

#include <QEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "forms/glyphs.h"
#include "forms/title_sort.h"
#include "forms/tool_bar.h"
#include "lookup/query_grid_model.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/wait_cursor.h"
#include "session/query.h"

// Adds the consultation buttons to the toolbar that the base class built, and gives derived
// windows a locate step and a sort by clicked title to build on. The constructor creates the
// buttons without texts; retranslate then fills in captions and hints, and changeEvent runs it
// again when the language changes. A derived window that sets its own text on one of these buttons
// has to set it again after that.
TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    const auto glyph = [this](QStyle::StandardPixmap which) {
        return style()->standardIcon(which);
    };
    ToolButton1 = forms::addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    B_Localiza = forms::addToolBarButton(ToolBar1, QStringLiteral("B_Localiza"), {}, {},
                                         glyph(QStyle::SP_FileDialogContentsView));
    b_detalhe = forms::addToolBarButton(ToolBar1, QStringLiteral("b_detalhe"), {}, {},
                                        glyph(QStyle::SP_FileDialogDetailedView));
    b_imprime = forms::addToolBarButton(ToolBar1, QStringLiteral("b_imprime"), {}, {},
                                        forms::printerGlyph());
    b_grafico = forms::addToolBarButton(ToolBar1, QStringLiteral("b_grafico"), {}, {},
                                        glyph(QStyle::SP_FileDialogInfoView), false);
    // Runs after the last button exists, since retranslate uses their pointers unchecked.
    retranslate();
    // The lambda calls the virtual B_LocalizaClick, so a derived override runs without binding the
    // button again.
    ui::bindHandler(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::retranslate() {
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::changeEvent(QEvent* event) {
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TF_Consult_Form5::B_LocalizaClick() {
    ui::commitFocus(this);
}

void TF_Consult_Form5::CliqueTitulo(session::Query& dataSet, lookup::QueryGridModel& grid,
                                    int column) {
    const ui::WaitCursor waitCursor;
    // This rewrites only the statement's text, from its present lines and the clicked column's
    // name; the rows come in the new order when the grid is opened on the next line.
    dataSet.setSql(forms::sortedByTitle(dataSet.lines(), grid.columnName(column)));
    grid.open();
}
