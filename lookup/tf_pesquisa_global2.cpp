// TF_PesquisaGlobal2, the older lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/ui/handlers.h"

// Lets the user pick one row of a caller's SELECT and gives back one column of it. Open runs the
// statement first, because the search strip takes its column names from the opened model, then
// waits in exec until the dialog ends. The search button, the menu action and Localizar1 meet in
// B_PesquisaClick, which hands the clause built from the strip's controls to the grid.
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// The order matters: the search entry lists controls that buildSearchStrip creates, bindHandlers
// needs the grid and Localizar1, and retranslate needs B_Pesquisa to exist.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : LookupDialog(parent,
                   {.name = QStringLiteral("F_PesquisaGlobal2"),
                    .size = {705, 440},
                    .pesquisar1Caption = QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Pesquisar")}) {
    buildSearchStrip();
    DBGrid1 = buildGrid(QStringLiteral("DBGrid1"), new lookup::LookupGridModel(Query, this));
    // Enter anywhere in the search strip searches.
    Localizar1 = buildSearchEntry(
        QStringLiteral("Localizar1"), QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Localizar"),
        Panel1, {ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico});
    bindHandlers();
    retranslate();
}

void TF_PesquisaGlobal2::retranslate() {
    LookupDialog::retranslate();
    retranslateSearchControls();
    lookup::setCaption(B_Pesquisa, tr("&Pesquisar"));
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

// Column, operator and word on the upper row; the case options, then B_Pesquisa under the word,
// on the lower row.
void TF_PesquisaGlobal2::buildSearchStrip() {
    createSearchControls(Panel1, lookup::operatorsContainingFirst());
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    B_Pesquisa = lookup::toolButton(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2);
    auto* options = new QHBoxLayout;
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) options->addWidget(r);
    options->addStretch();
    // Row 1, column 0, spanning two columns: the options stay under both lists and leave column 2
    // free for B_Pesquisa.
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(B_Pesquisa, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
}

void TF_PesquisaGlobal2::bindHandlers() {
    ui::bindHandler(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
}

void TF_PesquisaGlobal2::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal2::Pesquisar1Click() {
    B_PesquisaClick();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    // Destroyed only after the return value is built, so currentValue still reads the row before
    // this guard acts.
    const lookup::ClosesGrid closes(*model_);
    openStatement(lookup::baseStatement(SQL, QString()));
    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        // Every column goes into the list, so DefaultField needs no shift: 2 selects the second
        // column of SQL.
        QStringList names;
        for (int i = 0; i < model_->columnCount(); ++i) names << model_->columnName(i);
        setSearchColumns(names);
        lookup::selectNumber(ComboBox1, DefaultField);
        lookup::selectNumber(ComboBox2, DefaultOperator);
    }
    // An empty QVariant, which is null, stands for any ending but OK.
    if (exec() != QDialog::Accepted) return {};
    // ResultField counts from 1 and the model from 0, so 3 reads column 2.
    return currentValue(ResultField - 1);
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    searchGrid(clause());
}

void TF_PesquisaGlobal2::Localizar1Click() {
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::FormShow() {
    // isHidden reads the flag Open set on the panel itself, whatever the state of the dialog
    // around it; a hidden strip must not get the focus.
    if (!Panel1->isHidden()) {
        Word_Search->setFocus();
        return;
    }
    DBGrid1->setFocus();
}

// The header reports the logical column index, counted from 0 like the model's columns.
void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
    sortGrid(column);
}
