// TF_PesquisaGlobal2, the older lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/ui/handlers.h"
#include "platform/ui/wait_cursor.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

using lookup::named;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setAccessibleName(QStringLiteral("Pesquisa"));
    resize(705, 440);
    model_ = new lookup::LookupGridModel(Query, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolStrip());
    layout->addWidget(buildSearchStrip());
    DBGrid1 =
        named(new lookup::LookupGrid(this), QStringLiteral("DBGrid1"), QStringLiteral("Registros"));
    DBGrid1->setModel(model_);
    lookup::setUpGrid(DBGrid1);
    layout->addWidget(DBGrid1, 1);
    buildMenus();
    bindHandlers();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QFrame* TF_PesquisaGlobal2::buildToolStrip() {
    const lookup::ToolStripButtons t = lookup::dialogToolStrip(this, false);
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    B_Tabela = t.B_Tabela;
    return t.strip;
}

// Column, operator and word on the upper row; the case options, then B_Pesquisa under the word,
// on the lower row.
QFrame* TF_PesquisaGlobal2::buildSearchStrip() {
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"), QStringLiteral("Pesquisa"));
    search_ = lookup::SearchControls::create(Panel1, lookup::operatorsContainingFirst());
    ComboBox1 = search_.ComboBox1;
    ComboBox2 = search_.ComboBox2;
    Word_Search = search_.Word_Search;
    RadioMaiuscula = search_.RadioMaiuscula;
    RadioMinuscula = search_.RadioMinuscula;
    RadioIdentico = search_.RadioIdentico;
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    B_Pesquisa =
        lookup::toolButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), Panel1);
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
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(B_Pesquisa, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
    return Panel1;
}

void TF_PesquisaGlobal2::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = lookup::menuAction(PopupMenu1, QStringLiteral("Pesquisar1"),
                                    QStringLiteral("&Pesquisar"), {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator();
    OK1 = lookup::menuAction(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                             {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = lookup::menuAction(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                  {QKeySequence(Qt::Key_Escape)});
    addActions({Pesquisar1, OK1, Cancela1});  // their shortcuts work anywhere in the window
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = lookup::menuAction(PopupMenu2, QStringLiteral("Localizar1"),
                                    QStringLiteral("&Localizar"), {QKeySequence(Qt::Key_Return)});
    // Enter anywhere in the search strip searches, ahead of the window's OK1.
    auto* enter = new lookup::EnterKeys(this, [this] { Localizar1->trigger(); });
    for (QWidget* control : std::initializer_list<QWidget*>{
             ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico})
        enter->watch(control);
}

void TF_PesquisaGlobal2::bindHandlers() {
    ui::bindHandler(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::bindHandler(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ui::bindHandler(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    ui::bindHandler(OK1, &QAction::triggered, this, [this] { OK1Click(); });
    ui::bindHandler(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });
    ui::bindHandler(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
    lookup::popUpOnRequest(this, PopupMenu1, this);
    lookup::popUpOnRequest(DBGrid1, PopupMenu1, DBGrid1->viewport());  // viewport positions
    lookup::popUpOnRequest(Panel1, PopupMenu2, Panel1);
}

void TF_PesquisaGlobal2::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal2::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal2::Cancela1Click() {
    B_CancelaClick();
}

void TF_PesquisaGlobal2::Pesquisar1Click() {
    B_PesquisaClick();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    model_->close();
    Query.setSql(lookup::baseStatement(SQL, QString()));
    const lookup::ClosesGrid closes(*model_);
    openQuery();
    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ComboBox1->clear();
        for (int i = 0; i < model_->columnCount(); ++i) ComboBox1->addItem(model_->columnName(i));
        const bool known = DefaultField >= 1 && DefaultField <= ComboBox1->count();
        ComboBox1->setCurrentIndex(known ? DefaultField - 1 : -1);
        search_.selectOperator(DefaultOperator);
    }
    if (exec() != QDialog::Accepted) return {};
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? model_->value(current.row(), ResultField - 1) : QVariant();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return lookup::Predicado(operador, valor);
}

// Opens the statement and makes the first row the current one.
void TF_PesquisaGlobal2::openQuery() {
    lookup::openGrid(this, *model_);
    DBGrid1->fitColumns();
    if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::guarded(this, [this] { FormShow(); })();
}

void TF_PesquisaGlobal2::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal2::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    const ui::WaitCursor waitCursor;
    Query.setSql(lookup::withSearch(Query.lines(), search_.clause()));
    openQuery();
}

void TF_PesquisaGlobal2::Localizar1Click() {
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::FormShow() {
    if (!Panel1->isHidden()) {
        Word_Search->setFocus();
        return;
    }
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
    const ui::WaitCursor waitCursor;
    Query.setSql(lookup::withSort(Query.lines(), model_->columnName(column)));
    openQuery();
}
