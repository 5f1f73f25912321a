// A radio group of the criteria panel (DESIGN section 5, controls): a titled box of exclusive
// options laid out in columns, read and set by item index, as rdgTipoData and rgTipoImpressao
// are. Its title and captions are given apart, so that they can follow the language.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace pallet_production {

class OptionGroup : public QGroupBox {
    Q_OBJECT

  public:
    OptionGroup(int items, int columns, QWidget* parent);

    // The title and the captions of the items, in their order.
    void setTexts(const QString& title, const QStringList& items);

    int itemIndex() const;
    void setItemIndex(int index);
    // The option button of an item, from 0.
    QAbstractButton* item(int index) const;

  signals:
    // The user picked an item.
    void clicked(int index);

  private:
    QButtonGroup* buttons_;
};

}  // namespace pallet_production
