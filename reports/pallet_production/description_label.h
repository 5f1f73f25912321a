// The description label beside a code criterion of the criteria panel (DESIGN section 4,
// accessible names): a label whose accessible name is the criterion's and the description it
// shows, "Descrição de Câmara: Câmara 5", kept with the text however the text is set. A plain
// name would hide the description from a screen reader; the text alone leaves an empty label
// (an unknown code) without a name.
#pragma once

#include <QLabel>

namespace pallet_production {

class DescriptionLabel : public QLabel {
    Q_OBJECT

  public:
    explicit DescriptionLabel(QWidget* parent);

    // The criterion's name as people read it, in the language shown.
    void setCriterio(const QString& criterio) { criterio_ = criterio; }

    // "Descrição de <criterion>", then ": " and the text when there is one.
    QString accessibleText() const;

  private:
    QString criterio_;
};

}  // namespace pallet_production
