// The library's date and number texts (DESIGN sections 4 and 5). The short date format is the
// library's own setting ("dd/mm/yyyy" once the library has started, whatever the machine's
// regional settings: a plant reads 28/06/2024, never "28 06 2024" or "06/28/2024"); the decimal
// and thousands separators are those of the user's locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ui {

// Chooses the locale of numbers for the whole process: `name` when given ("pt_BR", "en_US");
// otherwise the user's, except where the machine's locale is not configured (C or POSIX), where a
// Brazilian would read 7.407 kg as seven thousand: there Brazilian Portuguese, the report's own
// language. False, changing nothing, for a name that is no locale.
bool chooseRegionalLocale(const QString& name = {});

// Sets the short date format from d, dd, m, mm, yy and yyyy ("dd/mm/yyyy").
void setShortDateFormat(const QString& pattern);

// A date in the short date format.
QString formatShortDate(const QDate& date);

// A date and time: the short date, then the time ("hh:mm:ss") unless it is midnight.
QString formatDateTime(const QDateTime& dateTime);

// A number with the regional decimal separator, no group separators, as few digits as give it
// back exactly ("10", "0,5" under a comma locale).
QString formatRegionalNumber(double value);

}  // namespace ui
