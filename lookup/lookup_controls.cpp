// The pieces every lookup dialog is built from (DESIGN sections 2 and 5, lookup/).
#include "lookup/lookup_controls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "lookup/lookup_grid_model.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/handlers.h"
#include "session/statement_progress.h"

namespace lookup {

QFrame* toolStrip(QWidget* parent, QHBoxLayout** row) {
    auto* strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("ToolStrip"));
    strip->setAutoFillBackground(true);
    strip->setStyleSheet(QStringLiteral("#ToolStrip { background: white; }"));
    *row = new QHBoxLayout(strip);
    (*row)->setContentsMargins(2, 2, 2, 2);
    return strip;
}

QToolButton* toolButton(const QString& name, const QString& caption, QWidget* parent) {
    QToolButton* b = ui::flatButton(name, caption, parent);
    b->setMinimumSize(60, 26);
    return b;
}

ToolStripButtons dialogToolStrip(QWidget* parent, bool withLocaliza) {
    ToolStripButtons t;
    QHBoxLayout* row = nullptr;
    t.strip = toolStrip(parent, &row);
    t.B_OK = toolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), t.strip);
    t.B_Cancela = toolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), t.strip);
    row->addWidget(t.B_OK);
    row->addWidget(t.B_Cancela);
    if (withLocaliza) {
        t.B_Localiza =
            toolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), t.strip);
        t.B_Localiza->setAccessibleDescription(QStringLiteral("Localiza um registro"));
        t.B_Localiza->setEnabled(false);
        row->addWidget(t.B_Localiza);
    }
    t.B_Tabela = toolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), t.strip);
    t.B_Tabela->hide();
    row->addWidget(t.B_Tabela);
    row->addStretch();
    return t;
}

QAction* menuAction(QMenu* menu, const QString& name, const QString& caption,
                    const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(caption);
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
    QObject::connect(
        owner, &QWidget::customContextMenuRequested, menu,
        [menu, positionsFrom](const QPoint& at) { menu->popup(positionsFrom->mapToGlobal(at)); });
}

void SearchControls::createSearchControls(QWidget* strip, const QStringList& operators) {
    ComboBox1 = named(new QComboBox(strip), QStringLiteral("ComboBox1"),
                      QStringLiteral("Coluna da pesquisa"));
    ComboBox2 = named(new QComboBox(strip), QStringLiteral("ComboBox2"),
                      QStringLiteral("Operador da pesquisa"));
    ComboBox2->addItems(operators);
    Word_Search = named(new QLineEdit(strip), QStringLiteral("Word_Search"),
                        QStringLiteral("Texto da pesquisa"));
    RadioMaiuscula = named(new QRadioButton(QStringLiteral("&Maiúsculas"), strip),
                           QStringLiteral("RadioMaiuscula"), QStringLiteral("Maiúsculas"));
    RadioMinuscula = named(new QRadioButton(QStringLiteral("Mi&núsculas"), strip),
                           QStringLiteral("RadioMinuscula"), QStringLiteral("Minúsculas"));
    RadioIdentico = named(new QRadioButton(QStringLiteral("&Idêntico"), strip),
                          QStringLiteral("RadioIdentico"), QStringLiteral("Idêntico"));
    RadioMaiuscula->setChecked(true);
}

CaseOption SearchControls::caseOption() const {
    if (RadioMaiuscula->isChecked()) return CaseOption::Upper;
    if (RadioMinuscula->isChecked()) return CaseOption::Lower;
    return CaseOption::AsTyped;
}

QString SearchControls::clause() const {
    return searchClause(ComboBox1->currentText(), Word_Search->text(), caseOption(),
                        ComboBox2->currentText());
}

QString SearchControls::Predicado(const QString& operador, const QString& valor) const {
    return lookup::Predicado(operador, valor);
}

void selectNumber(QComboBox* list, int number) {
    const bool known = number >= 1 && number <= list->count();
    list->setCurrentIndex(known ? number - 1 : -1);
}

bool isEnterKey(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

EnterKeys::EnterKeys(QObject* parent, std::function<void()> onEnter)
    : QObject(parent), onEnter_(std::move(onEnter)) {}

void EnterKeys::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool EnterKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!override && event->type() != QEvent::KeyPress) || !isEnterKey(event))
        return QObject::eventFilter(watched, event);
    event->accept();  // the control's own Enter, not the window's shortcut
    if (!override) ui::guarded(watched, onEnter_)();
    return true;
}

void openGrid(QWidget* dialog, LookupGridModel& model) {
    QWidget* over = dialog->isVisible() ? dialog : QApplication::activeWindow();
    session::runWithProgress(over, [&model] { model.open(); });
}

ClosesGrid::~ClosesGrid() {
    model_.close();
}

}  // namespace lookup
