// Display formats of data texts and totals (DESIGN section 6, layout model): how a value of the
// current row becomes the text a report prints. Dates take day/month/year patterns such as
// "dd/mm/yyyy" or "dd/mm hh:mm" ("mm" right after an hour is minutes); numbers take patterns such
// as "#,0.000;-#,0.000", "0;-0" or "Total:,0" (a comma asks for thousands separators, zeros after
// the point fix the decimals, a second section after ';' is used for negative values, other
// characters print as they stand). Separators are those of the given locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace report {

// The text of `value` under `format`. An empty format prints numbers with as many decimals as
// they need and dates as "dd/mm/yyyy" (with " hh:mm:ss" when there is a time of day). A null
// value prints as the empty text.
QString formatValue(const QVariant& value, const QString& format,
                    const QLocale& locale = QLocale());

// Whether `value` is a number, which a display format prints as one.
bool isNumeric(const QVariant& value);

// The number alone under a numeric pattern (exposed for the totals, which are plain sums).
QString formatNumberByPattern(double value, const QString& format,
                              const QLocale& locale = QLocale());

}  // namespace report
