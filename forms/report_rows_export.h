// The rows of a report as a table (DESIGN section 2, forms/): what the preview's Exportar button
// and `pallet-report rows --xlsx` write besides the PDF. The columns are those the layout prints:
// the data texts of the group headers, titled by the label before them ("Câmara:" gives
// "Câmara"), then the detail band's from left to right, titled by the page-header label above
// them; a column without a label keeps its name, hidden elements are left out. Values keep their
// types in a workbook (numbers, dates, texts; a null is an empty cell), each column with the
// number and date format its display format asks for (export_format.h), the title row frozen
// and filtered, the report's title and the user as the document's; the rows are streamed, so
// memory stays flat however many. A CSV file (csv_writer.h) has them as the report prints them,
// through the element's display format, except that a date always carries its year.
#pragma once

#include <QString>
#include <vector>

namespace report {
class Report;
}

namespace forms {

struct ReportColumn {
    QString title;
    QString column;  // in the report's data source
    QString format;  // the element's display format
};

std::vector<ReportColumn> reportColumns(report::Report& report);

// Each reads the report's rows from the first (its data source is restarted) and throws
// std::runtime_error "cannot write PATH: REASON" when the file cannot be written, leaving an
// earlier file as it was.
void writeReportRowsXlsx(report::Report& report, const QString& path);
void writeReportRowsCsv(report::Report& report, const QString& path);

}  // namespace forms
