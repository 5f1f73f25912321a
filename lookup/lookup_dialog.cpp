// The base of the four lookup dialogs (DESIGN sections 2 and 5, lookup/).
#include "lookup/lookup_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "lookup/lookup_controls.h"
#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/ui/handlers.h"
#include "platform/ui/wait_cursor.h"

namespace lookup {
namespace {

// A caption marked with QT_TRANSLATE_NOOP where a dialog names it.
QString text(const char* source) {
    // The context must be the one used in QT_TRANSLATE_NOOP, or the lookup misses and the source
    // text comes back.
    return QCoreApplication::translate("lookup::LookupDialog", source);
}

}  // namespace

LookupDialog::LookupDialog(QWidget* parent, const DialogShape& shape)
    : QDialog(parent), shape_(shape) {
    setObjectName(shape.name);
    resize(shape.size);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // t.B_Localiza stays null when the shape does not ask for it, so later uses must test it.
    const ToolStripButtons t = dialogToolStrip(this, shape.withLocaliza);
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    B_Localiza = t.B_Localiza;
    B_Tabela = t.B_Tabela;
    layout->addWidget(t.strip);
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"));
    layout->addWidget(Panel1);
}

LookupDialog::~LookupDialog() = default;

// Call this after Panel1 is filled and before buildSearchEntry, which adds to the PopupMenu2
// created here. The grid goes below Panel1 with stretch 1, so it takes the spare height when the
// window grows.
LookupGrid* LookupDialog::buildGrid(const QString& gridName, LookupGridModel* model) {
    model_ = model;
    grid_ = named(new LookupGrid(this), gridName);
    grid_->setModel(model_);
    setUpGrid(grid_);
    static_cast<QVBoxLayout*>(layout())->addWidget(grid_, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuAction(PopupMenu1, QStringLiteral("Pesquisar1"), {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator();
    OK1 = menuAction(PopupMenu1, QStringLiteral("OK1"),
                     {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = menuAction(PopupMenu1, QStringLiteral("Cancela1"), {QKeySequence(Qt::Key_Escape)});
    // A shortcut works through the widgets its action is added to. With WidgetShortcut and the
    // actions on the grid, the keys need the grid to have focus; otherwise the default window
    // context, with the actions on the dialog, lets them work from any control in it.
    if (shape_.gridKeysOnly) {
        for (QAction* a : {Pesquisar1, OK1, Cancela1}) a->setShortcutContext(Qt::WidgetShortcut);
        grid_->addActions({Pesquisar1, OK1, Cancela1});
    } else {
        addActions({Pesquisar1, OK1, Cancela1});
        popUpOnRequest(this, PopupMenu1, this);
    }
    popUpOnRequest(grid_, PopupMenu1, grid_->viewport());  // viewport positions
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    ui::bindHandler(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::bindHandler(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    ui::bindHandler(OK1, &QAction::triggered, this, [this] { OK1Click(); });
    ui::bindHandler(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });
    ui::bindHandler(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
    return grid_;
}

QAction* LookupDialog::buildSearchEntry(const QString& name, const char* caption, QWidget* menuOn,
                                        std::initializer_list<QWidget*> enterIn,
                                        std::function<void()> onEnter) {
    QAction* entry = menuAction(PopupMenu2, name, {QKeySequence(Qt::Key_Return)});
    // Only one entry is remembered for retranslate, so a second call would leave the first without
    // caption updates. The caption pointer is read again at each language change and must stay
    // valid.
    searchEntry_ = entry;
    searchEntryCaption_ = caption;
    // The default goes through trigger(), so Enter in a control and a click on the menu run the
    // same handler, which the caller binds to the returned action.
    if (!onEnter) onEnter = [entry] { entry->trigger(); };
    auto* enter = new EnterKeys(this, std::move(onEnter));
    for (QWidget* control : enterIn) enter->watch(control);
    popUpOnRequest(menuOn, PopupMenu2, menuOn);
    return entry;
}

// A long statement shows the cancellable busy dialog over the lookup, or over the window that
// opens it before it shows; a cancelled one ends quietly, as the report's run does.
void LookupDialog::openQuery() {
    // If this throws, as on a cancelled statement, QueryAfterOpen is skipped and no row is
    // selected.
    openGrid(this, *model_);
    QueryAfterOpen();
}

void LookupDialog::openStatement(const QStringList& sql) {
    // The grid lets go of the old result before the statement beneath it changes.
    model_->close();
    Query.setSql(sql);
    openQuery();
}

void LookupDialog::QueryAfterOpen() {
    grid_->fitColumns();
    if (model_->rowCount() == 0) return;
    // Finds the first visible column: with columns 0 and 1 hidden out of four, it stops at 2. If
    // all four are hidden it stops at 3, so the index stays valid and the row still becomes
    // current.
    int column = 0;
    while (column + 1 < model_->columnCount() && grid_->isColumnHidden(column)) ++column;
    grid_->setCurrentIndex(model_->index(0, column));
}

void LookupDialog::searchGrid(const QString& clause) {
    const ui::WaitCursor waitCursor;
    // The changed statement is stored back in Query, so a later sort or search starts from it
    // rather than from the one first opened.
    Query.setSql(withSearch(Query.lines(), clause));
    openQuery();
}

void LookupDialog::sortGrid(int column) {
    const ui::WaitCursor waitCursor;
    // The sort uses the model's column name, not the translated title on show.
    Query.setSql(withSort(Query.lines(), model_->columnName(column)));
    openQuery();
}

QVariant LookupDialog::currentValue(int column) const {
    const QModelIndex current = grid_->currentIndex();
    // Only the row comes from the current cell, so a hidden column can be read as well.
    return current.isValid() ? model_->value(current.row(), column) : QVariant();
}

void LookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown, so FormShow is not limited to once per
    // dialog.
    ui::guarded(this, [this] { FormShow(); })();
}

void LookupDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void LookupDialog::retranslate() {
    // The trailing space makes this a different source text from "Pesquisa" below; each needs its
    // own catalogue entry.
    setWindowTitle(QCoreApplication::translate("lookup::LookupDialog", "Pesquisa "));
    setAccessibleName(QCoreApplication::translate("lookup::LookupDialog", "Pesquisa"));
    Panel1->setAccessibleName(QCoreApplication::translate("lookup::LookupDialog", "Pesquisa"));
    setCaption(B_OK, QCoreApplication::translate("lookup::LookupDialog", "&OK"));
    setCaption(B_Cancela, QCoreApplication::translate("lookup::LookupDialog", "&Cancela"));
    if (B_Localiza) {
        setCaption(B_Localiza, QCoreApplication::translate("lookup::LookupDialog", "&Localizar"));
        B_Localiza->setAccessibleDescription(
            QCoreApplication::translate("lookup::LookupDialog", "Localiza um registro"));
    }
    setCaption(B_Tabela, QCoreApplication::translate("lookup::LookupDialog", "&Tabela"));
    // The grid, menu actions and search entry exist only after buildGrid and buildSearchEntry, so
    // each is tested before use.
    if (grid_)
        grid_->setAccessibleName(QCoreApplication::translate("lookup::LookupDialog", "Registros"));
    if (Pesquisar1) Pesquisar1->setText(text(shape_.pesquisar1Caption));
    if (OK1) OK1->setText(QCoreApplication::translate("lookup::LookupDialog", "OK"));
    if (Cancela1) Cancela1->setText(QCoreApplication::translate("lookup::LookupDialog", "Cancela"));
    if (searchEntry_) searchEntry_->setText(text(searchEntryCaption_));
}

void LookupDialog::B_OKClick() {
    accept();
}

void LookupDialog::B_CancelaClick() {
    reject();
}

void LookupDialog::OK1Click() {
    // The menu entry and its keys share the button's path, so a change to B_OKClick covers both.
    B_OKClick();
}

void LookupDialog::Cancela1Click() {
    B_CancelaClick();
}

}  // namespace lookup
