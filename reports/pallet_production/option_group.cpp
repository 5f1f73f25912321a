// A radio group of the criteria panel (DESIGN section 5, controls).
#include "reports/pallet_production/option_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace pallet_production {

// Builds a titled box of exclusive radio buttons whose ids in the button group are their item
// indexes, so captions, reading and selection all look a button up by that id. Item 0 starts
// checked. Only a user's click reaches clicked(); setItemIndex() changes the choice silently.
OptionGroup::OptionGroup(int items, int columns, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items; ++i) {
        auto* button = new QRadioButton(this);
        buttons_->addButton(button, i);
        // Fills row by row: with 2 columns, item 3 lands in row 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
    }
    setItemIndex(0);
    connect(buttons_, &QButtonGroup::idClicked, this, &OptionGroup::clicked);
}

void OptionGroup::setTexts(const QString& title, const QStringList& items) {
    setTitle(title);
    for (int i = 0; i < items.size(); ++i) {
        // A caption beyond the last item finds no button and is dropped.
        if (QAbstractButton* b = buttons_->button(i)) b->setText(items[i]);
    }
}

int OptionGroup::itemIndex() const {
    return buttons_->checkedId();
}

void OptionGroup::setItemIndex(int index) {
    if (QAbstractButton* b = buttons_->button(index)) b->setChecked(true);
}

QAbstractButton* OptionGroup::item(int index) const {
    return buttons_->button(index);
}

}  // namespace pallet_production
