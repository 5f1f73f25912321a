// TF_PesquisaGlobal5, the lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global5.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "lookup/lookup_statement.h"
#include "lookup/query_grid_model.h"
#include "platform/ui/cursor_espera.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/handlers.h"
#include "session/progresso_consulta.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool isEnterKey(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QToolButton* toolButton(const QString& name, const QString& caption, QWidget* parent) {
    QToolButton* b = ui::flatButton(name, caption, parent);
    b->setMinimumSize(60, 26);
    return b;
}

template <class W>
W* named(W* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QAction* menuAction(QMenu* menu, const QString& name, const QString& caption,
                    const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcuts(keys);
    return action;
}

// Empties the grid and closes the query when a lookup ends, whichever way it ends.
class ClosesGrid {
  public:
    explicit ClosesGrid(lookup::QueryGridModel& model) : model_(model) {}
    ~ClosesGrid() { model_.close(); }
    ClosesGrid(const ClosesGrid&) = delete;
    ClosesGrid& operator=(const ClosesGrid&) = delete;

  private:
    lookup::QueryGridModel& model_;
};

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setAccessibleName(QStringLiteral("Pesquisa"));
    resize(540, 438);
    model_ = new lookup::QueryGridModel(Query, this);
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
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("ToolStrip"));
    strip->setAutoFillBackground(true);
    strip->setStyleSheet(QStringLiteral("#ToolStrip { background: white; }"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    B_OK = toolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), strip);
    B_Cancela = toolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), strip);
    B_Localiza = toolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), strip);
    B_Localiza->setAccessibleDescription(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = toolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), strip);
    B_Tabela->hide();
    for (QToolButton* b : {B_OK, B_Cancela, B_Localiza, B_Tabela}) row->addWidget(b);
    row->addStretch();
    return strip;
}

QFrame* TF_PesquisaGlobal5::buildSearchStrip() {
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"), QStringLiteral("Pesquisa"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    ComboBox1 = named(new QComboBox(Panel1), QStringLiteral("ComboBox1"),
                      QStringLiteral("Coluna da pesquisa"));
    ComboBox2 = named(new QComboBox(Panel1), QStringLiteral("ComboBox2"),
                      QStringLiteral("Operador da pesquisa"));
    ComboBox2->addItems(lookup::operadores());
    Word_Search = named(new QLineEdit(Panel1), QStringLiteral("Word_Search"),
                        QStringLiteral("Texto da pesquisa"));
    RadioMaiuscula = named(new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1),
                           QStringLiteral("RadioMaiuscula"), QStringLiteral("Maiúsculas"));
    RadioMinuscula = named(new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1),
                           QStringLiteral("RadioMinuscula"), QStringLiteral("Minúsculas"));
    RadioIdentico = named(new QRadioButton(QStringLiteral("&Idêntico"), Panel1),
                          QStringLiteral("RadioIdentico"), QStringLiteral("Idêntico"));
    RadioMaiuscula->setChecked(true);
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
    DBGrid1 = named(new QTableView(this), QStringLiteral("DBGrid1"), QStringLiteral("Registros"));
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setShowGrid(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* titles = DBGrid1->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMouseTracking(true);
}

void TF_PesquisaGlobal5::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuAction(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                            {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator();
    OK1 = menuAction(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                     {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = menuAction(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                          {QKeySequence(Qt::Key_Escape)});
    addActions({Pesquisar1, OK1, Cancela1});  // their shortcuts work anywhere in the window
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Enter in the search box reaches Word_SearchKeyDown, ahead of the window's OK1.
    Localizar1 = menuAction(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                            {QKeySequence(Qt::Key_Return)});
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(Word_Search)})
        w->setContextMenuPolicy(Qt::CustomContextMenu);
    Word_Search->installEventFilter(this);
}

void TF_PesquisaGlobal5::bindHandlers() {
    ui::bindHandler(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::bindHandler(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ui::bindHandler(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    ui::bindHandler(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    ui::bindHandler(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    ui::bindHandler(Pesquisar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    ui::bindHandler(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ui::bindHandler(Word_Search, &QLineEdit::textChanged, this,
                    [this](const QString& text) { Word_SearchChange(text); });
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
    const auto popupAt = [](QMenu* menu, QWidget* owner) {
        return [menu, owner](const QPoint& at) { menu->popup(owner->mapToGlobal(at)); };
    };
    connect(this, &QWidget::customContextMenuRequested, this, popupAt(PopupMenu1, this));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            popupAt(PopupMenu1, DBGrid1->viewport()));  // a grid reports viewport positions
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            popupAt(PopupMenu2, Word_Search));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    model_->close();
    Query.setSql(lookup::baseStatement(SQL, OrderField));
    const ClosesGrid closes(*model_);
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
    const bool known = DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count();
    ComboBox2->setCurrentIndex(known ? DefaultOperator - 1 : -1);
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
    QWidget* over = isVisible() ? this : QApplication::activeWindow();
    session::consultaComProgresso(over, [this] { model_->open(); });
    QueryAfterOpen();
}

// Exactly one row confirms it at once; two or more stay, on the first row (QueryAfterOpen).
void TF_PesquisaGlobal5::confirmSingleRow() {
    if (model_->rowCount() == 1 && !model_->canFetchMore({})) B_OKClick();
}

QVariant TF_PesquisaGlobal5::currentValue(int column) const {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return {};
    return model_->value(current.row(), column);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::guarded(this, [this] { FormShow(); })();
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Word_Search) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && isEnterKey(event)) {
        event->accept();  // the search box's own Enter, not the window's OK1
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    bool handled = false;
    ui::guarded(this, [&] { handled = Word_SearchKeyDown(static_cast<QKeyEvent*>(event)); })();
    return handled;
}

void TF_PesquisaGlobal5::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    {
        const ui::CursorEspera espera;
        const QString clause =
            lookup::searchClause(ComboBox1->currentText(), Word_Search->text(),
                                 RadioMaiuscula->isChecked()   ? lookup::CaseOption::Upper
                                 : RadioMinuscula->isChecked() ? lookup::CaseOption::Lower
                                                               : lookup::CaseOption::AsTyped,
                                 ComboBox2->currentText());
        Query.setSql(lookup::withSearch(Query.lines(), clause));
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

bool TF_PesquisaGlobal5::Word_SearchKeyDown(QKeyEvent* event) {
    if (!isEnterKey(event)) return false;
    Localizar1->trigger();
    return true;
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
    const ui::CursorEspera espera;
    Query.setSql(lookup::withSort(Query.lines(), model_->columnName(column)));
    openQuery();
}

// Hides ROWID columns, fits the columns to their titles and first rows, and makes the first row
// the current one.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int i = 0; i < model_->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, model_->columnName(i).toUpper() == u"ROWID");
    DBGrid1->resizeColumnsToContents();
    if (model_->rowCount() == 0) return;
    int column = 0;
    while (column + 1 < model_->columnCount() && DBGrid1->isColumnHidden(column)) ++column;
    DBGrid1->setCurrentIndex(model_->index(0, column));
}
