// TF_PesquisaGlobal5Report, the multi-selection lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global5_report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>

#include "lookup/lookup_statement.h"
#include "lookup/selection_grid_model.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"

// Lets the user choose one row, or mark several, from a statement described by parametrosPesquisa,
// and returns the choice as a list of texts. The caller fills that request and calls Open, which
// opens the plain statement to learn its columns, assigns their roles in bindColumns and shows the
// dialog; FormShow then runs the first real search. Each search starts again from the plain
// statement and adds the word and situation conditions. On OK, result reads the rows while the
// request is still set, and Open clears it afterwards, so a request serves one lookup only.
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

using lookup::named;

namespace {

// Compared with upper-cased column names, so it must stay in upper case, as must kAtivo.
constexpr QLatin1StringView kSelectionColumn{"SEL"};
constexpr QLatin1StringView kAtivo{"ATIVO"};
const QColor kSelectedBackground(10, 36, 106);

// The icon comes from the parent's style, so parent must not be null.
QToolButton* pictureButton(const QString& name, QStyle::StandardPixmap icon, QWidget* parent) {
    QToolButton* b = lookup::toolButton(name, parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setMinimumSize(32, 26);
    return b;
}

// A picture button says what it does in its hint, which a screen reader says too.
void setHint(QToolButton* button, const QString& hint) {
    button->setToolTip(hint);
    button->setAccessibleName(hint);
}

}  // namespace

// The model is made before the grid that shows it, and the handlers are bound after the controls
// have their starting state, so building the dialog starts no search. LimpaParametros comes last
// and leaves an empty request for the first caller to fill.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : LookupDialog(parent,
                   {.name = QStringLiteral("F_PesquisaGlobal5Report"),
                    .size = {526, 380},
                    .withLocaliza = true,
                    .pesquisar1Caption = QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Localizar")}) {
    buildSearchStrip();
    selectionModel_ = new lookup::SelectionGridModel(Query, this);
    cxGrid1 = buildGrid(QStringLiteral("cxGrid1"), selectionModel_);
    setUpGridLook();
    layout()->addWidget(buildSelectionStrip());
    Localizar1 = buildSearchEntry(QStringLiteral("Localizar1"),
                                  QT_TRANSLATE_NOOP("lookup::LookupDialog", "Localizar"),
                                  Word_Search, {Word_Search});
    bindHandlers();
    retranslate();
    LimpaParametros();  // FormCreate
}

void TF_PesquisaGlobal5Report::retranslate() {
    LookupDialog::retranslate();
    retranslateSearchControls();
    pnlAtivo->setAccessibleName(tr("Situação"));
    lookup::setCaption(chkAtivos, tr("Ativos"));
    lookup::setCaption(chkInativos, tr("Inativos"));
    Panel3->setAccessibleName(tr("Caixa"));
    pnlMultiplasSelecao->setAccessibleName(tr("Seleção"));
    setHint(b_SelecionarTodos, tr("Selecionar Todos"));
    setHint(b_DesmarcarTodos, tr("Desmarcar Todos"));
    setHint(b_InverterSelecao, tr("Inverter Seleção"));
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

// Column, operator and word on the upper row, the situation boxes under them, the case options
// at the right.
void TF_PesquisaGlobal5Report::buildSearchStrip() {
    createSearchControls(Panel1, lookup::operators());
    pnlAtivo = named(new QFrame(Panel1), QStringLiteral("pnlAtivo"));
    chkAtivos = named(new QCheckBox(pnlAtivo), QStringLiteral("chkAtivos"));
    chkInativos = named(new QCheckBox(pnlAtivo), QStringLiteral("chkInativos"));
    chkAtivos->setChecked(true);
    auto* situationRow = new QHBoxLayout(pnlAtivo);
    situationRow->setContentsMargins(0, 0, 0, 0);
    situationRow->addWidget(chkAtivos);
    situationRow->addWidget(chkInativos);
    situationRow->addStretch();
    Panel3 = named(new QFrame(Panel1), QStringLiteral("Panel3"));
    auto* options = new QVBoxLayout(Panel3);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        // All three buttons move to the same parent: Qt by default makes radio buttons exclusive
        // among siblings, so one left behind in Panel1 could stay checked beside another.
        r->setParent(Panel3);
        options->addWidget(r);
    }
    auto* upper = new QHBoxLayout;
    upper->addWidget(ComboBox1, 2);
    upper->addWidget(ComboBox2, 1);
    upper->addWidget(Word_Search, 3);
    auto* left = new QVBoxLayout;
    left->addLayout(upper);
    left->addWidget(pnlAtivo);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    // Only the left part has a stretch, so extra width goes to the lists and the word while Panel3
    // keeps its size.
    row->addLayout(left, 1);
    row->addWidget(Panel3);
}

QFrame* TF_PesquisaGlobal5Report::buildSelectionStrip() {
    pnlMultiplasSelecao = named(new QFrame(this), QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = pictureButton(QStringLiteral("b_SelecionarTodos"),
                                      QStyle::SP_DialogApplyButton, pnlMultiplasSelecao);
    b_DesmarcarTodos = pictureButton(QStringLiteral("b_DesmarcarTodos"),
                                     QStyle::SP_DialogDiscardButton, pnlMultiplasSelecao);
    b_InverterSelecao = pictureButton(QStringLiteral("b_InverterSelecao"), QStyle::SP_BrowserReload,
                                      pnlMultiplasSelecao);
    auto* row = new QHBoxLayout(pnlMultiplasSelecao);
    row->setContentsMargins(2, 2, 2, 2);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        row->addWidget(b);
    row->addStretch();
    return pnlMultiplasSelecao;
}

// The selected row is white on dark blue, also when the grid has no focus.
void TF_PesquisaGlobal5Report::setUpGridLook() {
    // No handler is bound to the titles, so this dialog offers no sorting by column; the header is
    // made unclickable to match.
    cxGrid1->horizontalHeader()->setSectionsClickable(false);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette colours = cxGrid1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, kSelectedBackground);
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(colours);
}

void TF_PesquisaGlobal5Report::bindHandlers() {
    ui::bindHandler(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::bindHandler(cxGrid1, &QTableView::doubleClicked, this,
                    [this] { cxGrid1DBTableView1DblClick(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::bindHandler(Word_Search, &QLineEdit::textChanged, this,
                    [this](const QString& text) { Word_SearchChange(text); });
    // Any change by the user, by a click, the keyboard or an assistive tool's toggle.
    ui::bindHandler(chkAtivos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    ui::bindHandler(chkInativos, &QCheckBox::toggled, this, [this] { chkInativosClick(); });
    ui::bindHandler(b_SelecionarTodos, &QToolButton::clicked, this,
                    [this] { b_SelecionarTodosClick(); });
    ui::bindHandler(b_DesmarcarTodos, &QToolButton::clicked, this,
                    [this] { b_DesmarcarTodosClick(); });
    ui::bindHandler(b_InverterSelecao, &QToolButton::clicked, this,
                    [this] { b_InverterSelecaoClick(); });
    // Only a cancel clears the request here. finished is emitted before exec returns, and after an
    // OK result still needs utilizaMultiplasSelecao and ResultField.
    ui::bindHandler(this, &QDialog::finished, this, [this](int result) {
        if (result != QDialog::Accepted) FormCloseQuery();
    });
}

// Whether or not B_Localiza is enabled.
void TF_PesquisaGlobal5Report::Pesquisar1Click() {
    B_LocalizaClick();
}

// Ends in one of three ways: no list after a cancel or a failure before OK, an empty list when an
// OK brings no texts, or the chosen texts. The check of nomeCampoAtivo is outside the large try
// block, so its exception reaches the caller, while later ones end inside Open.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty()) {
        try {
            lookup::requirePlainColumn(parametrosPesquisa.nomeCampoAtivo);
        } catch (...) {
            // The rethrow skips the clearing at the end of Open, so the refused request is dropped
            // here, before the next caller fills in its own.
            LimpaParametros();
            throw;
        }
    }
    const lookup::ClosesGrid closes(*selectionModel_);
    std::optional<QStringList> list;
    try {
        // A reference, not a copy: the default given to nomeCampoAtivo below is seen through p by
        // the test that follows.
        const TParametrosPesquisa& p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // A caller that names no flag column still gets the situation filter if its statement
        // mentions ATIVO in any letter case, as in "select nome, ativo from ...".
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(kAtivo))
            parametrosPesquisa.nomeCampoAtivo = kAtivo;
        const bool hasSituation = !p.nomeCampoAtivo.isEmpty();
        // The indices of the previous lookup mean nothing for the new statement; -1 stands for no
        // such column until bindColumns finds the new ones.
        selectionModel_->setSelectionColumn(-1);
        selectionModel_->setActiveColumn(-1, false);
        // The panel, not the boxes, decides whether the situation filter applies. With
        // EscondeCheckAtivoInativo the boxes disappear but the filter stays, and as FormShow
        // checks only chkAtivos, the lookup is limited to active rows.
        pnlAtivo->setVisible(hasSituation);
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        // Opened without conditions here because bindColumns needs the columns before the dialog
        // shows; the filtered rows come with the search in FormShow.
        MontaConsulta();
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        bindColumns();
        if (exec() != QDialog::Accepted) return list;
        // The list is created before result runs, so an exception there still returns an empty
        // list, which the caller can tell from a cancel.
        list = QStringList();
        *list = result();
    } catch (...) {
        // A faulty request shows no message; a list already begun is returned as it stands.
    }
    LimpaParametros();
    return list;
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

// Puts the statement back to its plain form and opens it. A search calls this first, so the
// conditions of the previous search never pile up under the new ones.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.setSql(lookup::reportBaseStatement(parametrosPesquisa.Sql));
    openQuery();
}

// The search-column list and the grid's columns from the statement's columns: the SEL column
// (multi-selection) becomes the check box, the active-flag column is hidden and left out of the
// list, and DefaultField counts over what remains.
void TF_PesquisaGlobal5Report::bindColumns() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    const int columns = selectionModel_->columnCount();
    // One of the kGridColumns places belongs to the check box, so a lookup without multi-selection
    // may bring one column fewer.
    if (columns > (multi ? kGridColumns : kGridColumns - 1))
        throw std::runtime_error(
            tr("A consulta tem mais colunas do que a grade da pesquisa mostra").toStdString());
    int active = -1;
    int selection = -1;
    for (int i = 0; i < columns; ++i) {
        const QString name = selectionModel_->columnName(i).toUpper();
        if (name == p.nomeCampoAtivo) active = i;
        // Without multi-selection a column named SEL is ordinary data: it stays visible and can be
        // searched.
        if (multi && name == kSelectionColumn) selection = i;
    }
    selectionModel_->setSelectionColumn(selection);
    // isHidden gives the choice Open made for the panel; isVisible would be false here, as the
    // dialog isn't on screen yet.
    selectionModel_->setActiveColumn(active, !pnlAtivo->isHidden());
    QStringList names;
    for (int i = 0; i < columns; ++i) {
        // For SEL, CODIGO, NOME, ATIVO with multi-selection the list holds CODIGO and NOME, so
        // DefaultField 2 selects NOME.
        if (i != active && i != selection) names << selectionModel_->columnName(i);
    }
    setSearchColumns(names);
    // Called directly because the layout depends on the two columns that have just been set.
    QueryAfterOpen();
    lookup::selectNumber(ComboBox1, p.DefaultField);
    lookup::selectNumber(ComboBox2, p.DefaultOperator);
}

// After every opening: the active-flag column hidden; the columns share the grid's width when
// they are few (SEL counted), else each follows the rows in view; the check box 41 wide, the
// first data column at least 50.
void TF_PesquisaGlobal5Report::QueryAfterOpen() {
    const int active = selectionModel_->activeColumn();
    const int selection = selectionModel_->selectionColumn();
    for (int i = 0; i < selectionModel_->columnCount(); ++i)
        cxGrid1->setColumnHidden(i, i == active);
    QHeaderView* titles = cxGrid1->horizontalHeader();
    // Four columns with one hidden flag count as 3 and share the width; four without a flag column
    // count as 4 and are fitted one by one.
    const bool few = selectionModel_->columnCount() - (active >= 0 ? 1 : 0) <= 3;
    titles->setSectionResizeMode(few ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (selection >= 0) {
        // Set after the mode for the whole header, which would otherwise overwrite the fixed mode
        // of this one section.
        titles->setSectionResizeMode(selection, QHeaderView::Fixed);
        cxGrid1->setColumnWidth(selection, 41);
    }
    // With SEL in column 0 the minimum goes to column 1, otherwise to column 0.
    cxGrid1->setMinimumColumnWidths({{selection == 0 ? 1 : 0, 50}});
    // In Stretch mode the header sets the widths itself, so fitting is left to the other mode.
    if (!few) cxGrid1->fitColumns();
}

// The list of an OK, as the mode and the number of rows say.
QStringList TF_PesquisaGlobal5Report::result() {
    const QModelIndex current = cxGrid1->currentIndex();
    if (!parametrosPesquisa.utilizaMultiplasSelecao)
        return selectionModel_->rowTexts(current.row());
    // The number of rows decides what is returned, so counting must reach the end of the rows
    // first.
    selectionModel_->countToEnd(this);
    const int rows = selectionModel_->count().value_or(0);
    // A lone row is the answer whether it is marked or not, and needs no SEL column; this is what
    // lets a search with one match confirm itself.
    if (rows == 1) return selectionModel_->rowTexts(0);
    if (rows > 1) requireSelectionColumn();
    return selectionModel_->markedTexts(parametrosPesquisa.ResultField);
}

void TF_PesquisaGlobal5Report::requireSelectionColumn() const {
    if (selectionModel_->selectionColumn() < 0) {
        throw std::runtime_error(
            tr("A consulta da pesquisa com seleção múltipla não tem a coluna SEL").toStdString());
    }
}

// Shared by the three picture buttons. The check for SEL comes before the one for an empty grid,
// so a statement without that column is reported even when it has no rows.
void TF_PesquisaGlobal5Report::markRows(Marking marking) {
    requireSelectionColumn();
    if (selectionModel_->rowCount() == 0) return;
    const QModelIndex current = cxGrid1->currentIndex();
    switch (marking) {
        case Marking::All:
            selectionModel_->markAll();
            break;
        case Marking::None:
            selectionModel_->unmarkAll();
            break;
        case Marking::Invert:
            selectionModel_->invertMarks();
            break;
    }
    // Puts the current cell back, so marking doesn't move the user to another row.
    cxGrid1->setCurrentIndex(current);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    // The test covers only a lookup with a situation filter. It returns before the statement is
    // touched, so the grid keeps the rows it had.
    if (!pnlAtivo->isHidden() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        // Shown when a search would have neither active nor inactive rows.
        ui::messages().inform(this, QMessageBox::Information, {},
                              tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        // The inner block ends the wait cursor once the rows are open, before anything is selected
        // or confirmed.
        const ui::WaitCursor waitCursor;
        MontaConsulta();
        // MontaConsulta has just reset Query, so lines holds the plain statement; the word is
        // added first and the situation on top of it.
        QStringList lines = lookup::withSearch(Query.lines(), clause());
        if (!pnlAtivo->isHidden()) {
            lines = lookup::withSituation(lines, parametrosPesquisa.nomeCampoAtivo,
                                          chkAtivos->isChecked(), chkInativos->isChecked());
        }
        Query.setSql(lines);
        openQuery();
    }
    if (selectionModel_->rowCount() == 0) return;
    // Column 0 may be the hidden flag column; the current cell then goes to column 1.
    cxGrid1->setCurrentIndex(selectionModel_->index(0, cxGrid1->isColumnHidden(0) ? 1 : 0));
    // Exactly one row confirms it. Queued, since the first search runs while the dialog shows.
    if (selectionModel_->count() == 1)
        QMetaObject::invokeMethod(this, &TF_PesquisaGlobal5Report::B_OKClick, Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::Localizar1Click() {
    B_LocalizaClick();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(const QString& text) {
    B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    {
        // Without the blockers each change would start a search of its own. If the last lookup
        // ended with only chkInativos checked, clearing it would leave neither box checked and
        // bring up the message before the dialog is ready.
        const QSignalBlocker quietAtivos(chkAtivos);
        const QSignalBlocker quietInativos(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // Runs even with an empty word, replacing the unfiltered rows opened by Open; a single row
    // confirms the dialog without any action by the user.
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::FormCloseQuery() {
    LimpaParametros();
}

// A change of situation searches again at once; clearing the last checked box leads to the message
// and leaves the rows as they are.
void TF_PesquisaGlobal5Report::chkAtivosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (selectionModel_->rowCount() == 0) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        requireSelectionColumn();
        // Marks the clicked row so that it is part of the list along with the rows marked earlier;
        // result returns marked rows, not the current one, when there are several.
        selectionModel_->mark(cxGrid1->currentIndex().row(), true);
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    markRows(Marking::All);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    markRows(Marking::None);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    markRows(Marking::Invert);
}
