// The library's date and number texts (DESIGN sections 4 and 5). The short date format is the
// library's own setting ("dd/mm/yyyy" once the library has started, whatever the machine's
// regional format names); the date separator and the decimal separator are the machine's own.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ui {

// Sets the short date format from d, dd, m, mm, yy and yyyy, with "/" standing for the
// regional date separator ("dd/mm/yyyy").
void setShortDateFormat(const QString& pattern);

// A date in the short date format.
QString formatShortDate(const QDate& date);

// A date and time: the short date, then the time ("hh:mm:ss") unless it is midnight.
QString formatDateTime(const QDateTime& dateTime);

// A number with the regional decimal separator, no group separators, as few digits as give it
// back exactly ("10", "0,5" under a comma locale).
QString formatNumber(double value);

}  // namespace ui
