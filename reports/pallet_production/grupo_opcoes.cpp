// A radio group of the criteria panel (DESIGN section 5, controls).
#include "reports/pallet_production/grupo_opcoes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace pallet_production {

// Button ids equal positions in items, so the id that idClicked hands to clicked is also the item
// index. The grid fills row by row and columns must be at least 1: with 2 columns, item 3 lands in
// row 1, column 1.
GrupoOpcoes::GrupoOpcoes(const QString& title, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
    setItemIndex(0);
    connect(buttons_, &QButtonGroup::idClicked, this, &GrupoOpcoes::clicked);
}

int GrupoOpcoes::itemIndex() const {
    return buttons_->checkedId();
}

// An index without a button leaves the selection unchanged; with an empty list itemIndex()
// therefore returns -1.
void GrupoOpcoes::setItemIndex(int index) {
    if (QAbstractButton* b = buttons_->button(index)) b->setChecked(true);
}

QAbstractButton* GrupoOpcoes::item(int index) const {
    return buttons_->button(index);
}

}  // namespace pallet_production
