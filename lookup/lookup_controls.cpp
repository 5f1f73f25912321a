// The pieces every lookup dialog is built from (DESIGN sections 2 and 5, lookup/).
#include "lookup/lookup_controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "lookup/lookup_grid_model.h"
#include "lookup/statement_texts.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/handlers.h"
#include "session/statement_progress.h"

namespace lookup {

// Builds the shared parts of the lookup dialogs and gives them their common behaviour. Widgets are
// created without captions, which come later from the retranslate step, so a language change can
// run that step again. The search controls keep the untranslated column name and operator as item
// data, and clause() builds the search from that data. EnterKeys, openGrid and ClosesGrid cover
// the keyboard, the running of the statement and its closing.
QFrame* toolStrip(QWidget* parent, QHBoxLayout** row) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("ToolStrip"));
    strip->setAutoFillBackground(true);
    // The selector matches the objectName set above and limits the white background to the strip;
    // a bare rule would pass down to its buttons.
    strip->setStyleSheet(QStringLiteral("#ToolStrip { background: white; }"));
    *row = new QHBoxLayout(strip);
    (*row)->setContentsMargins(2, 2, 2, 2);
    return strip;
}

QToolButton* toolButton(const QString& name, QWidget* parent) {
    QToolButton* b = ui::flatButton(name, QString(), parent);
    b->setMinimumSize(60, 26);
    return b;
}

void setCaption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);
    // The caption keeps its mnemonic while the spoken name loses every ampersand: "Mi&núsculas" is
    // read as "Minúsculas".
    button->setAccessibleName(QString(caption).remove(u'&'));
}

ToolStripButtons dialogToolStrip(QWidget* parent, bool withLocaliza) {
    ToolStripButtons t;
    QHBoxLayout* row = nullptr;
    t.strip = toolStrip(parent, &row);
    t.B_OK = toolButton(QStringLiteral("B_OK"), t.strip);
    t.B_Cancela = toolButton(QStringLiteral("B_Cancela"), t.strip);
    row->addWidget(t.B_OK);
    row->addWidget(t.B_Cancela);
    if (withLocaliza) {
        t.B_Localiza = toolButton(QStringLiteral("B_Localiza"), t.strip);
        t.B_Localiza->setEnabled(false);
        row->addWidget(t.B_Localiza);
    }
    t.B_Tabela = toolButton(QStringLiteral("B_Tabela"), t.strip);
    t.B_Tabela->hide();
    row->addWidget(t.B_Tabela);
    row->addStretch();
    return t;
}

QAction* menuAction(QMenu* menu, const QString& name, const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    action->setShortcuts(keys);
    return action;
}

void setUpGrid(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    // Row height follows the font: a 16-pixel font gives 20-pixel rows. Fixed mode then stops the
    // user from resizing them.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* titles = grid->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMouseTracking(true);
}

void popUpOnRequest(QWidget* owner, QMenu* menu, QWidget* positionsFrom) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection ends with it. positionsFrom
    // must be the widget whose coordinates the signal uses; for a scroll area such as the grid
    // that is the viewport, not the owner.
    QObject::connect(
        owner, &QWidget::customContextMenuRequested, menu,
        [menu, positionsFrom](const QPoint& at) { menu->popup(positionsFrom->mapToGlobal(at)); });
}

namespace {

// An operator as the list shows it; the comparison signs read the same in every language.
QString operatorCaption(const QString& operador) {
    // QT_TRANSLATE_NOOP only marks the words for the catalogues; the array keeps the source text,
    // which is what operador is compared with.
    static const char* const kWords[] = {QT_TRANSLATE_NOOP("lookup::SearchControls", "Iniciado"),
                                         QT_TRANSLATE_NOOP("lookup::SearchControls", "Finalizado"),
                                         QT_TRANSLATE_NOOP("lookup::SearchControls", "Contendo")};
    for (const char* word : kWords)
        if (operador == QLatin1StringView(word))
            return QCoreApplication::translate("lookup::SearchControls", word);
    return operador;
}

// The entry's data: the column name or the operator; the text where an entry has none.
QString currentData(const QComboBox* list) {
    const QVariant data = list->currentData();
    return data.isValid() ? data.toString() : list->currentText();
}

}  // namespace

void SearchControls::createSearchControls(QWidget* strip, const QStringList& operators) {
    ComboBox1 = named(new QComboBox(strip), QStringLiteral("ComboBox1"));
    ComboBox2 = named(new QComboBox(strip), QStringLiteral("ComboBox2"));
    for (const QString& operador : operators)
        ComboBox2->addItem(operatorCaption(operador), operador);
    Word_Search = named(new QLineEdit(strip), QStringLiteral("Word_Search"));
    RadioMaiuscula = named(new QRadioButton(strip), QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = named(new QRadioButton(strip), QStringLiteral("RadioMinuscula"));
    RadioIdentico = named(new QRadioButton(strip), QStringLiteral("RadioIdentico"));
    // The three buttons share one parent, so Qt makes them mutually exclusive, and one is checked
    // from the start.
    RadioMaiuscula->setChecked(true);
}

void SearchControls::retranslateSearchControls() {
    ComboBox1->setAccessibleName(
        QCoreApplication::translate("lookup::SearchControls", "Coluna da pesquisa"));
    // Titles are rebuilt from the item data, not from the text on show, so a second language
    // change does not try to translate a translation. The selected entry stays selected.
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemText(i, columnTitle(ComboBox1->itemData(i).toString()));
    ComboBox2->setAccessibleName(
        QCoreApplication::translate("lookup::SearchControls", "Operador da pesquisa"));
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, operatorCaption(ComboBox2->itemData(i).toString()));
    Word_Search->setAccessibleName(
        QCoreApplication::translate("lookup::SearchControls", "Texto da pesquisa"));
    setCaption(RadioMaiuscula,
               QCoreApplication::translate("lookup::SearchControls", "&Maiúsculas"));
    setCaption(RadioMinuscula,
               QCoreApplication::translate("lookup::SearchControls", "Mi&núsculas"));
    setCaption(RadioIdentico, QCoreApplication::translate("lookup::SearchControls", "&Idêntico"));
}

void SearchControls::setSearchColumns(const QStringList& names) {
    // Clearing drops the previous choice; Qt then makes the first name added the current one.
    ComboBox1->clear();
    for (const QString& name : names) ComboBox1->addItem(columnTitle(name), name);
}

CaseOption SearchControls::caseOption() const {
    if (RadioMaiuscula->isChecked()) return CaseOption::Upper;
    if (RadioMinuscula->isChecked()) return CaseOption::Lower;
    return CaseOption::AsTyped;
}

QString SearchControls::clause() const {
    // With a column shown as "Code" but stored as "Código", the clause gets "Código".
    return searchClause(currentData(ComboBox1), Word_Search->text(), caseOption(),
                        currentData(ComboBox2));
}

QString SearchControls::Predicado(const QString& operador, const QString& valor) const {
    // The qualifier is needed: unqualified, the name would find this member and recurse without
    // end.
    return lookup::Predicado(operador, valor);
}

void selectNumber(QComboBox* list, int number) {
    // In a list of five, 1 selects index 0 and 5 selects index 4, while 0 and 6 give -1, no
    // selection. An empty list always gives -1.
    const bool known = number >= 1 && number <= list->count();
    list->setCurrentIndex(known ? number - 1 : -1);
}

bool isEnterKey(const QEvent* event) {
    // The cast is unchecked, so callers must pass a key event. Key_Return is the main key and
    // Key_Enter the keypad's.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

EnterKeys::EnterKeys(QObject* parent, std::function<void()> onEnter)
    : QObject(parent), onEnter_(std::move(onEnter)) {}

void EnterKeys::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool EnterKeys::eventFilter(QObject* watched, QEvent* event) {
    // Qt first offers a key as ShortcutOverride; accepting that makes it arrive as an ordinary
    // KeyPress instead of firing a shortcut. Only the KeyPress runs onEnter_, so one press runs it
    // once. The type is tested before isEnterKey because that function casts to QKeyEvent.
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!override && event->type() != QEvent::KeyPress) || !isEnterKey(event))
        return QObject::eventFilter(watched, event);
    event->accept();  // the control's own Enter, not the window's shortcut
    if (!override) ui::guarded(watched, onEnter_)();
    return true;
}

void openGrid(QWidget* dialog, LookupGridModel& model) {
    // A statement may run before the dialog is first shown, when it cannot yet carry the progress
    // window.
    QWidget* over = dialog->isVisible() ? dialog : QApplication::activeWindow();
    session::runWithProgress(over, [&model] { model.open(); });
}

ClosesGrid::~ClosesGrid() {
    // Being a destructor, this runs on a normal return and on an exception alike. The model is
    // held by reference and must outlive this object.
    model_.close();
}

}  // namespace lookup
