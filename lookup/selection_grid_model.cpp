// The grid model of the multi-selection lookup (DESIGN section 2, lookup/).
#include "lookup/selection_grid_model.h"

#include <QColor>

#include "lookup/grid_cells.h"

namespace lookup {
namespace {

// SEL as the marks made it, as the grid would show the number.
QString selText(Marks::Sel sel, const session::Field& own) {
    // A SEL that is neither of the marks' two values keeps the text the statement gave it. The
    // other two are formatted as numbers through session::Field, so they read like any number from
    // the query.
    if (sel == Marks::Sel::Other) return own.asText();
    return session::Field(db::Value(sel == Marks::Sel::One ? 1.0 : 0.0)).asText();
}

}  // namespace

SelectionGridModel::SelectionGridModel(session::Query& query, QObject* parent, int windowRows)
    : LookupGridModel(query, parent, windowRows) {
    // The marks go before the reset, not after it, so views that read the new rows find no marks
    // left from the old ones.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { marks_.clear(); });
}

void SelectionGridModel::setSelectionColumn(int column) {
    selectionColumn_ = column;
    // Ticks are stored under keys that leave out the SEL column, so keys made with another column
    // left out would no longer match.
    marks_.clear();
}

void SelectionGridModel::setActiveColumn(int column, bool marksInactive) {
    activeColumn_ = column;
    // No change is signalled here; cells pick up the new setting when they are next asked for
    // their colour.
    marksInactive_ = marksInactive;
}

bool SelectionGridModel::isMarked(int row) {
    const Row* r = rowAt(row);
    // A row that cannot be had counts as unmarked.
    return r && marks_.marked(selOf(*r), tickedKey(*r));
}

void SelectionGridModel::mark(int row, bool marked) {
    const Row* r = rowAt(row);
    if (!r || selectionColumn_ < 0) return;
    // The tick is stored under the row's key and not its number, so it still holds after the row
    // has left memory and been read again.
    marks_.tick(keyOf(*r), marked);
    const QModelIndex changed = index(row, selectionColumn_);
    emit dataChanged(changed, changed);
}

void SelectionGridModel::markAll() {
    // No row is visited: the marks object takes the change as a whole, and each row's state is
    // worked out when it is asked for.
    marks_.markAll();
    marksChanged();
}

void SelectionGridModel::unmarkAll() {
    marks_.unmarkAll();
    marksChanged();
}

void SelectionGridModel::invertMarks() {
    marks_.invert();
    marksChanged();
}

void SelectionGridModel::marksChanged() {
    // Only rows in memory need a repaint. The others get their state from marks_ in cell() once
    // they are brought in.
    if (selectionColumn_ >= 0) rowsInMemoryChanged(selectionColumn_);
}

QStringList SelectionGridModel::rowTexts(int row) {
    const Row* r = rowAt(row);
    QStringList texts;
    for (int column = 0; column < columnCount(); ++column) {
        // A missing row still gives one empty text per column, so the list is always columnCount()
        // long and callers may index it by column.
        if (!r)
            texts << QString();
        else if (column == selectionColumn_)
            texts << selText(marks_.effective(selOf(*r), tickedKey(*r)), (*r)[column]);
        else
            texts << (*r)[column].asText();
    }
    return texts;
}

QStringList SelectionGridModel::markedTexts(int column) {
    QStringList marked;
    // Goes through forEachRow() and not the rows in memory, so marked rows the grid never showed
    // are returned too. A column out of range gives an empty list.
    forEachRow([&](const Row& row) {
        if (marks_.marked(selOf(row), tickedKey(row)) && column >= 0 && column < columnCount())
            marked << row[column].asText();
    });
    return marked;
}

QString SelectionGridModel::tickedKey(const Row& row) const {
    // Building a key joins the texts of a whole row, and this runs for every cell painted in the
    // SEL column, so it is skipped while no single row has been ticked.
    return marks_.anyTicked() ? keyOf(row) : QString();
}

QString SelectionGridModel::keyOf(const Row& row) const {
    QString key;
    for (int column = 0; column < static_cast<int>(row.size()); ++column) {
        // SEL is left out so that the key does not depend on the mark itself.
        if (column == selectionColumn_) continue;
        // A null and an empty text get different prefixes, and each column ends with a separator,
        // so "ab", "c" and "a", "bc" give different keys. A row of 12 and null becomes \x02, 12,
        // \x1f, \x01, \x1f. Rows equal in every column but SEL share one key.
        key += row[column].isNull() ? QStringLiteral("\x01") : u'\x02' + row[column].asText();
        key += u'\x1f';
    }
    return key;
}

QVariant SelectionGridModel::selOf(const Row& row) const {
    // Without a SEL column the marks get an invalid variant, as they would for a null.
    if (selectionColumn_ < 0 || selectionColumn_ >= static_cast<int>(row.size())) return {};
    return row[selectionColumn_].asVariant();
}

// A row is inactive unless its flag reads 1, as the grid shows it; a row of no flag column is
// never inactive.
bool SelectionGridModel::isInactive(const Row& row) const {
    return activeColumn_ >= 0 && activeColumn_ < static_cast<int>(row.size()) &&
           row[activeColumn_].asText() != u"1";
}

QVariant SelectionGridModel::cell(const Row& row, int rowIndex, int column, int role) const {
    if (column == selectionColumn_) {
        const bool marked = marks_.marked(selOf(row), tickedKey(row));
        if (role == Qt::CheckStateRole) return marked ? Qt::Checked : Qt::Unchecked;
        // The display text is blanked so that the number does not appear beside the check box.
        // Roles not handled in this block go on to the code below.
        if (role == Qt::DisplayRole) return {};
    }
    if (role == Qt::ForegroundRole)
        return QColor(marksInactive_ && isInactive(row) ? Qt::red : Qt::black);
    return LookupGridModel::cell(row, rowIndex, column, role);
}

QVariant SelectionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == selectionColumn_ && role == Qt::DisplayRole)
        return QString();
    return LookupGridModel::headerData(section, orientation, role);
}

bool SelectionGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The check box is the only thing that can be edited; any other edit is refused.
    if (!index.isValid() || index.column() != selectionColumn_ || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked, which is 2, ticks the row; 0 and the partial state 1 both untick it.
    // mark() signals the change.
    mark(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags SelectionGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = LookupGridModel::flags(index);
    // Without this flag Qt's item delegate would draw the box but ignore clicks on it.
    if (index.isValid() && index.column() == selectionColumn_) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace lookup
