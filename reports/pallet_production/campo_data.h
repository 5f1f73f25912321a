// A date field of the criteria panel (DESIGN section 5, controls): a one-line field with the
// input mask of the library's short date format "dd/mm/yyyy", empty at start. A field left empty,
// or holding a date that does not exist, reads as an invalid date (the run binds it as the empty
// date, see criterios.h).
#pragma once

#include <QDate>
#include <QLineEdit>

namespace pallet_production {

class CampoData : public QLineEdit {
  public:
    explicit CampoData(QWidget* parent = nullptr);

    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);
    bool isEmpty() const;
};

// A date typed as dd/mm/yyyy; an invalid date for any other text.
QDate dataDigitada(const QString& text);

}  // namespace pallet_production
