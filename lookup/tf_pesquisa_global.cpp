// TF_PesquisaGlobal, the oldest lookup dialog (DESIGN sections 2 and 5, lookup/).
#include "lookup/tf_pesquisa_global.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "lookup/ordena_por_coluna.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"

// Null until a dialog is assigned to it; the constructor does not do so.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using lookup::named;

namespace {

// The parameter's name as the query takes it, without the colon it carries in the statement.
constexpr QLatin1StringView kWordSearch{"WordSearch"};

// A mode's caption, and its hint, which this window does not display but a screen reader says.
void setOptionTexts(QRadioButton* option, const QString& caption, const QString& hint) {
    lookup::setCaption(option, caption);
    option->setAccessibleDescription(hint);
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : LookupDialog(parent,
                   {.name = QStringLiteral("F_PesquisaGlobal"),
                    .size = {426, 336},
                    .pesquisar1Caption = QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Pesquisar"),
                    .gridKeysOnly = true}) {
    // The strip is built first because the Pesquisar2 entry below is given its search box and mode
    // buttons, which must already exist.
    buildSearchStrip();
    DBGrid1 = buildGrid(QStringLiteral("DBGrid1"), new lookup::LookupGridModel(Query, this));
    // The grid's menu keys work in the grid only; in the search strip Enter searches and F3 and
    // Esc do nothing.
    Pesquisar2 = buildSearchEntry(QStringLiteral("Pesquisar2"),
                                  QT_TRANSLATE_NOOP("lookup::LookupDialog", "&Localizar"), Panel1,
                                  {Word_Search, RadioButton1, RadioButton2, RadioButton3});
    // Binding needs the grid, the button and the action in place, and retranslate() writes to the
    // labels and buttons, so both come last.
    bindHandlers();
    retranslate();
}

void TF_PesquisaGlobal::retranslate() {
    LookupDialog::retranslate();
    // The visible label ends in a colon; the accessible name drops it, so a screen reader gets the
    // plain words.
    Label1->setText(tr("Modo de Pesquisa:"));
    Label1->setAccessibleName(tr("Modo de Pesquisa"));
    setOptionTexts(RadioButton1, tr("Conteúdo"),
                   tr("Considera o conteúdo do campo para executar a pesquisa"));
    setOptionTexts(RadioButton2, tr("Iniciado por"),
                   tr("Considera o início do campo para executar a pesquisa"));
    setOptionTexts(RadioButton3, tr("Finalizado por"),
                   tr("Considera o final do campo para executar a pesquisa"));
    Word_Search->setAccessibleName(tr("Texto da pesquisa"));
    lookup::setCaption(B_Pesquisa, tr("&Pesquisar"));
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// The label and the three options on one row; the search box and B_Pesquisa on the row below.
void TF_PesquisaGlobal::buildSearchStrip() {
    Label1 = named(new QLabel(Panel1), QStringLiteral("Label1"));
    RadioButton1 = named(new QRadioButton(Panel1), QStringLiteral("RadioButton1"));
    RadioButton2 = named(new QRadioButton(Panel1), QStringLiteral("RadioButton2"));
    RadioButton3 = named(new QRadioButton(Panel1), QStringLiteral("RadioButton3"));
    // The three options share Panel1 as parent, so Qt lets only one of them be checked at a time.
    // Starting with one checked means there is always a mode, which setWordSearch() relies on.
    RadioButton1->setChecked(true);
    Word_Search = named(new QLineEdit(Panel1), QStringLiteral("Word_Search"));
    B_Pesquisa = lookup::toolButton(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) modes->addWidget(r);
    modes->addStretch();
    auto* word = new QHBoxLayout;
    // The stretch of 1 gives the search box all the spare width, while the button keeps its own
    // size.
    word->addWidget(Word_Search, 1);
    word->addWidget(B_Pesquisa);
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->addLayout(modes);
    rows->addLayout(word);
}

void TF_PesquisaGlobal::bindHandlers() {
    ui::bindHandler(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    ui::bindHandler(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    ui::bindHandler(Pesquisar2, &QAction::triggered, this, [this] { Pesquisar2Click(); });
    // The header reports the section's logical index, which is the model's column number, so it
    // can be passed on as it is.
    ui::bindHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int column) { DBGrid1TitleClick(column); });
}

void TF_PesquisaGlobal::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal::Pesquisar1Click() {
    B_PesquisaClick();
}

QVariant TF_PesquisaGlobal::Open() {
    const lookup::ClosesGrid closes(*model_);
    if (exec() != QDialog::Accepted) return {};
    // The current row is copied out while the dialog's rows are still open; GetResults() reads
    // this copy and not the grid. A cancelled dialog returns an invalid variant before this point
    // and leaves the earlier results_ as they were.
    results_.clear();
    for (int column = 0; column < model_->columnCount(); ++column) results_ << currentValue(column);
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // The index counts from 1: with three columns, 1 to 3 give a value, while 0 and 4 give an
    // invalid variant.
    return index >= 1 && index <= results_.size() ? results_[index - 1] : QVariant();
}

void TF_PesquisaGlobal::OrdenaPorColuna(QTableView* grid, int column) {
    const ui::WaitCursor waitCursor;
    auto* model = qobject_cast<lookup::LookupGridModel*>(grid->model());
    // A grid that shows some other kind of model is left as it is.
    if (!model) return;
    session::Query& query = model->query();
    QString old;
    // Each line gets its line break, the form lookup::ordenaPorColuna() expects. The joined text
    // also serves as the copy to go back to if the new statement fails.
    for (const QString& line : query.lines()) old += line + u'\n';
    // The column's name is read here, while the model is still open, because reopen() closes it. A
    // second click on the same title finds the ascending order in this text and turns it to
    // descending.
    query.setSql({lookup::ordenaPorColuna(old, model->columnName(column))});
    try {
        reopen();
    } catch (const ui::SilentAbort&) {
        // This must be caught ahead of std::exception, so that a silent abort reaches the caller
        // without a message and without the old statement being run.
        throw;
    } catch (const std::exception&) {
        ui::messages().error(this, tr("Erro no filtro!"));
        // The grid goes back to the statement it had before the click and runs it again, so the
        // user still has rows to choose from. If that fails too, the error goes to the caller.
        query.setSql({old});
        reopen();
    }
}

// Runs the statement again, with the parameters as they stand, on the first row.
void TF_PesquisaGlobal::reopen() {
    // The model is closed first so that the statement starts afresh, with no rows of the previous
    // run left in it.
    model_->close();
    openQuery();
}

// The word upper-cased and trimmed, with % where the chosen mode leaves the field open. A
// statement without the parameter is refused, rather than searched by a word it never reads.
void TF_PesquisaGlobal::setWordSearch() {
    // The word boundary keeps a longer name such as :WordSearch2 from passing for the parameter,
    // and case is ignored, so :wordsearch is accepted. Being static, the expression is compiled
    // only once.
    static const QRegularExpression parameter(QStringLiteral(":WordSearch\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!parameter.match(Query.text()).hasMatch())
        throw std::runtime_error(
            tr("A consulta da pesquisa não tem o parâmetro :WordSearch").toStdString());
    const QString word = lookup::trimmedOfControls(Word_Search->text().toUpper());
    // For the word casa the modes give CASA% for RadioButton2, %CASA for RadioButton3 and %CASA%
    // otherwise. An empty word leaves only % signs, which as a LIKE pattern match any text.
    const QString value = RadioButton2->isChecked()   ? word + u'%'
                          : RadioButton3->isChecked() ? u'%' + word
                                                      : u'%' + word + u'%';
    Query.setText(kWordSearch, value);
}

// Esc cancels in the grid only (Cancela1); closing the window still cancels.
void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event) {
    // QDialog::keyPressEvent() would reject the dialog on Esc, so the key is dropped before it
    // gets there.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    // The parameter must be set before the statement runs. If setWordSearch() refuses the
    // statement, reopen() is not reached and the rows on show stay.
    setWordSearch();
    reopen();
}

void TF_PesquisaGlobal::Pesquisar2Click() {
    B_PesquisaClick();
    // The focus moves to the grid only after a search that did not throw, so the user can go on to
    // pick a row from the keyboard.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    // The box is emptied before setWordSearch() reads it, so each showing starts with a search for
    // any text and not with the last word typed. The chosen mode is not reset.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Set before reopen() so that the first run already has a value for its parameter. Without
        // WordSearch this is skipped, since setWordSearch() would throw on a statement that lacks
        // the parameter.
        setWordSearch();
    } else {
        DBGrid1->setFocus();
    }
    reopen();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    OrdenaPorColuna(DBGrid1, column);
}
