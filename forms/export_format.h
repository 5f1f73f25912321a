// The forms a data export gives its values (DESIGN section 2, forms/), shared by the exports of
// a report's rows (report_rows_export.h) and of a query (tf_print_form5_exportar.cpp). A date
// never loses its year, whatever the report prints: "dd/mm/yyyy" for a date, "dd/mm/yyyy hh:mm"
// for a date and time, in a CSV file as in a workbook. A workbook column shows one date format
// and one number format, decided from what the column is (its display format, its field's type),
// not cell by cell.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

enum class DateShape : std::uint8_t {
    Date,      // the day alone
    DateTime,  // the day and the time to the minute
};

// "dd/mm/yyyy" or "dd/mm/yyyy hh:mm".
QString exportDateText(const QDateTime& value, DateShape shape);
// A value by itself: a date at midnight is a date.
DateShape dateShapeOf(const QDateTime& value);
// What a column printed with `displayFormat` shows of its dates: a date pattern with an hour
// or minutes shows the time, one without shows the day; no date pattern says nothing.
std::optional<DateShape> dateShapeOfFormat(const QString& displayFormat);
std::string_view workbookDateFormat(DateShape shape);
// The width a workbook column needs for its dates to show whole (a reader shows "###" instead
// of a number that does not fit), in characters.
double workbookDateWidth(DateShape shape);
// The workbook number format that shows numbers as a numeric display pattern does: its
// thousands separators and its decimals ("#,0.000;-#,0.000" gives "#,##0.000", "0;-0" gives
// "0"); empty, the general format, for no pattern or a date pattern.
std::string workbookNumberFormat(const QString& displayFormat);

// A date or date-and-time value as a date and time; nothing for any other value or a null.
std::optional<QDateTime> dateValue(const QVariant& value);

// Who the document of an export is by: the database user of the library's connection when it
// is open, else the login name of the user running the program.
QString exportAuthor();

}  // namespace forms
