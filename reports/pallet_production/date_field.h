// A date field of the criteria panel (DESIGN section 5, controls): a one-line field with the
// input mask of the library's short date format "dd/mm/yyyy", empty at start. A field left empty
// reads as an invalid date (the run binds it as the empty date, see criterios.h). Leaving an
// enabled field that holds an incomplete or impossible date warns "Data inválida: <the text>"
// and keeps the focus there, as the code fields' exit rules do; an empty field may be left.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace pallet_production {

class DateField : public QLineEdit {
  public:
    explicit DateField(QWidget* parent = nullptr);

    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);
    bool isEmpty() const;
    // Whether the field holds a date that exists, or nothing at all.
    bool holdsDateOrNothing() const { return isEmpty() || date().isValid(); }
    // The warning about what the field holds when that is not a date, with the text as shown.
    QString invalidDateWarning() const;
};

// A date typed as dd/mm/yyyy; an invalid date for any other text.
QDate typedDate(const QString& text);

}  // namespace pallet_production
