// TF_PesquisaGlobal5, the lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global5.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/ui/handlers.h"

// Runs a caller's SELECT in a modal dialog and returns one column of the chosen row. Open opens
// the statement, prepares the strip from its columns and waits in exec; the handlers then work on
// the same model until B_OKClick or a cancel ends the wait. Searches go through B_LocalizaClick,
// which also confirms a lone match without a further key. ROWID columns are hidden from the user
// but keep their place in the numbering, so a caller can still ask for one as the result.
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// The strip comes first because the search entry is built on Word_Search; the handlers are bound
// once the grid and Localizar1 exist.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : LookupDialog(parent,
                   {.name = QStringLiteral("F_PesquisaGlobal5"),
                    .size = {540, 438},
                    .withLocaliza = true,
                    .pesquisar1Caption = QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Localizar")}) {
    buildSearchStrip();
    DBGrid1 = buildGrid(QStringLiteral("DBGrid1"), new lookup::LookupGridModel(Query, this));
    // Enter in the search box reaches Word_SearchKeyDown.
    Localizar1 = buildSearchEntry(QStringLiteral("Localizar1"),
                                  QT_TRANSLATE_NOOP("lookup::LookupDialog", "Localizar"),
                                  Word_Search, {Word_Search}, [this] { Word_SearchKeyDown(); });
    bindHandlers();
    retranslate();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::buildSearchStrip() {
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    createSearchControls(Panel1, lookup::operators());
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) options->addWidget(r);
    row->addWidget(ComboBox1, 2);
    row->addWidget(ComboBox2, 1);
    row->addWidget(Word_Search, 3);
    row->addLayout(options);
}

void TF_PesquisaGlobal5::retranslate() {
    LookupDialog::retranslate();
    retranslateSearchControls();
}

void TF_PesquisaGlobal5::bindHandlers() {
    ui::bindHandler(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    // textChanged also fires when code sets the text, so the button follows the word however it
    // changes.
    ui::bindHandler(Word_Search, &QLineEdit::textChanged, this,
                    [this](const QString& text) { Word_SearchChange(text); });
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
}

void TF_PesquisaGlobal5::DBGrid1DblClick() {
    B_OKClick();
}

// Whether or not B_Localiza is enabled.
void TF_PesquisaGlobal5::Pesquisar1Click() {
    B_LocalizaClick();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    const lookup::ClosesGrid closes(*model_);
    // Must come before prepareSearchStrip, which reads the column names from the opened model.
    openStatement(lookup::baseStatement(SQL, OrderField));
    prepareSearchStrip(Style == pgWordSearch, DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted) return {};
    return currentValue(ResultField - 1);
}

void TF_PesquisaGlobal5::prepareSearchStrip(bool wordSearch, int DefaultField,
                                            int DefaultOperator) {
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    // Kept for FormShow, which runs later and has no access to Style.
    wordSearch_ = wordSearch;
    if (!wordSearch) return;
    fillColumnList(DefaultField);
    lookup::selectNumber(ComboBox2, DefaultOperator);
}

// The columns in query order, the last ROWID column left out; DefaultField counts over all of
// them, so a ROWID first column makes 2 the first visible one.
void TF_PesquisaGlobal5::fillColumnList(int DefaultField) {
    // Worked case: for ROWID, NOME, CIDADE and DefaultField 2, selected starts at 1 and rowId is
    // 0; removing the entry shifts NOME to 0, and selected follows to 0. DefaultField 1 points at
    // ROWID itself and ends with nothing selected.
    QStringList names;
    int rowId = -1;
    for (int i = 0; i < model_->columnCount(); ++i) {
        names << model_->columnName(i);
        if (names.last().toUpper() == u"ROWID") rowId = i;
    }
    setSearchColumns(names);
    // A number outside the list gives -1, no selection, instead of an invalid index.
    int selected = DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1;
    if (rowId >= 0) {
        ComboBox1->removeItem(rowId);
        // Once set to -1, selected can't pass the next test, so it is not lowered a second time.
        if (selected == rowId) selected = -1;
        if (selected > rowId) --selected;
    }
    ComboBox1->setCurrentIndex(selected);
}

// Exactly one row confirms it at once; two or more stay, on the first row (QueryAfterOpen).
void TF_PesquisaGlobal5::confirmSingleRow() {
    // No match leaves the dialog open, so the user can change the word and search again.
    if (model_->count() == 1) B_OKClick();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    searchGrid(clause());
    confirmSingleRow();
}

void TF_PesquisaGlobal5::Localizar1Click() {
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(const QString& text) {
    B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown() {
    // Goes through the action, so Enter and Localizar1 share one path, including the move of the
    // focus to the grid.
    Localizar1->trigger();
}

void TF_PesquisaGlobal5::FormShow() {
    if (!wordSearch_) {
        DBGrid1->setFocus();
        return;
    }
    Word_Search->setFocus();
    // The word of the previous lookup is still there; selecting it lets typing replace it at once.
    Word_Search->selectAll();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    sortGrid(column);
}

// Hides ROWID columns, then fits the columns to their titles and the rows in view and makes the
// first row the current one.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    // Sets the flag for each column, not only for ROWID, because the grid serves many statements
    // and a column hidden for one may be ordinary data in the next.
    for (int i = 0; i < model_->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, model_->columnName(i).toUpper() == u"ROWID");
    LookupDialog::QueryAfterOpen();
}
