// TF_PesquisaGlobal5, the lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global5.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/ui/handlers.h"
#include "platform/ui/wait_cursor.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using lookup::named;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setAccessibleName(QStringLiteral("Pesquisa"));
    resize(540, 438);
    model_ = new lookup::LookupGridModel(Query, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolStrip());
    layout->addWidget(buildSearchStrip());
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    buildMenus();
    bindHandlers();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QFrame* TF_PesquisaGlobal5::buildToolStrip() {
    const lookup::ToolStripButtons t = lookup::dialogToolStrip(this, true);
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    B_Localiza = t.B_Localiza;
    B_Tabela = t.B_Tabela;
    return t.strip;
}

QFrame* TF_PesquisaGlobal5::buildSearchStrip() {
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"), QStringLiteral("Pesquisa"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    search_ = lookup::SearchControls::create(Panel1, lookup::operators());
    ComboBox1 = search_.ComboBox1;
    ComboBox2 = search_.ComboBox2;
    Word_Search = search_.Word_Search;
    RadioMaiuscula = search_.RadioMaiuscula;
    RadioMinuscula = search_.RadioMinuscula;
    RadioIdentico = search_.RadioIdentico;
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) options->addWidget(r);
    row->addWidget(ComboBox1, 2);
    row->addWidget(ComboBox2, 1);
    row->addWidget(Word_Search, 3);
    row->addLayout(options);
    return Panel1;
}

void TF_PesquisaGlobal5::buildGrid() {
    DBGrid1 =
        named(new lookup::LookupGrid(this), QStringLiteral("DBGrid1"), QStringLiteral("Registros"));
    DBGrid1->setModel(model_);
    lookup::setUpGrid(DBGrid1);
}

void TF_PesquisaGlobal5::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = lookup::menuAction(PopupMenu1, QStringLiteral("Pesquisar1"),
                                    QStringLiteral("&Localizar"), {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator();
    OK1 = lookup::menuAction(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                             {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = lookup::menuAction(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                  {QKeySequence(Qt::Key_Escape)});
    addActions({Pesquisar1, OK1, Cancela1});  // their shortcuts work anywhere in the window
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Enter in the search box reaches Word_SearchKeyDown, ahead of the window's OK1.
    Localizar1 = lookup::menuAction(PopupMenu2, QStringLiteral("Localizar1"),
                                    QStringLiteral("Localizar"), {QKeySequence(Qt::Key_Return)});
    auto* enter = new lookup::EnterKeys(this, [this] { Word_SearchKeyDown(); });
    enter->watch(Word_Search);
}

void TF_PesquisaGlobal5::bindHandlers() {
    ui::bindHandler(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::bindHandler(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ui::bindHandler(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    ui::bindHandler(OK1, &QAction::triggered, this, [this] { OK1Click(); });
    ui::bindHandler(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });
    ui::bindHandler(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::bindHandler(Word_Search, &QLineEdit::textChanged, this,
                    [this](const QString& text) { Word_SearchChange(text); });
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
    lookup::popUpOnRequest(this, PopupMenu1, this);
    lookup::popUpOnRequest(DBGrid1, PopupMenu1, DBGrid1->viewport());  // viewport positions
    lookup::popUpOnRequest(Word_Search, PopupMenu2, Word_Search);
}

void TF_PesquisaGlobal5::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal5::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal5::Cancela1Click() {
    B_CancelaClick();
}

// Whether or not B_Localiza is enabled.
void TF_PesquisaGlobal5::Pesquisar1Click() {
    B_LocalizaClick();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    model_->close();
    Query.setSql(lookup::baseStatement(SQL, OrderField));
    const lookup::ClosesGrid closes(*model_);
    openQuery();
    prepareSearchStrip(Style == pgWordSearch, DefaultField, DefaultOperator);
    if (exec() != QDialog::Accepted) return {};
    return currentValue(ResultField - 1);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const {
    return lookup::Predicado(operador, valor);
}

void TF_PesquisaGlobal5::prepareSearchStrip(bool wordSearch, int DefaultField,
                                            int DefaultOperator) {
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    wordSearch_ = wordSearch;
    if (!wordSearch) return;
    fillColumnList(DefaultField);
    search_.selectOperator(DefaultOperator);
}

// The columns in query order, the last ROWID column left out; DefaultField counts over all of
// them, so a ROWID first column makes 2 the first visible one.
void TF_PesquisaGlobal5::fillColumnList(int DefaultField) {
    ComboBox1->clear();
    int rowId = -1;
    for (int i = 0; i < model_->columnCount(); ++i) {
        const QString name = model_->columnName(i);
        if (name.toUpper() == u"ROWID") rowId = i;
        ComboBox1->addItem(name);
    }
    int selected = DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1;
    if (rowId >= 0) {
        ComboBox1->removeItem(rowId);
        if (selected == rowId) selected = -1;
        if (selected > rowId) --selected;
    }
    ComboBox1->setCurrentIndex(selected);
}

// A long statement shows the cancellable busy dialog over the lookup, or over the window that
// opens it before it shows; a cancelled one ends quietly, as the report's run does.
void TF_PesquisaGlobal5::openQuery() {
    lookup::openGrid(this, *model_);
    QueryAfterOpen();
}

// Exactly one row confirms it at once; two or more stay, on the first row (QueryAfterOpen).
void TF_PesquisaGlobal5::confirmSingleRow() {
    if (model_->count() == 1) B_OKClick();
}

QVariant TF_PesquisaGlobal5::currentValue(int column) {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return {};
    return model_->value(current.row(), column);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::guarded(this, [this] { FormShow(); })();
}

void TF_PesquisaGlobal5::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    {
        const ui::WaitCursor waitCursor;
        Query.setSql(lookup::withSearch(Query.lines(), search_.clause()));
        openQuery();
    }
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
    Localizar1->trigger();
}

void TF_PesquisaGlobal5::FormShow() {
    if (!wordSearch_) {
        DBGrid1->setFocus();
        return;
    }
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    const ui::WaitCursor waitCursor;
    Query.setSql(lookup::withSort(Query.lines(), model_->columnName(column)));
    openQuery();
}

// Hides ROWID columns, fits the columns to their titles and the rows in view, and makes the
// first row the current one.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int i = 0; i < model_->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, model_->columnName(i).toUpper() == u"ROWID");
    DBGrid1->fitColumns();
    if (model_->rowCount() == 0) return;
    int column = 0;
    while (column + 1 < model_->columnCount() && DBGrid1->isColumnHidden(column)) ++column;
    DBGrid1->setCurrentIndex(model_->index(0, column));
}
