// Writes the workbook model as an xlsx file (DESIGN section 2, platform/xlsx) through the
// workbook stream (workbook_stream.h), sheet after sheet, the cells of each in row order. Dates
// are real spreadsheet dates, with one format per column: "dd/mm/yyyy" when every date of the
// column falls on midnight, "dd/mm/yyyy hh:mm" when one has a time of day; integers show
// without decimals; numbers are numbers.
#pragma once

#include <QString>

namespace xlsx {

class Workbook;
class Worksheet;
class WorkbookStream;

// Throws std::runtime_error "cannot write PATH: REASON" (a sheet name the format refuses, a full
// disk, a folder that does not exist ...); an earlier file at the path is then left as it was.
void writeWorkbook(const Workbook& workbook, const QString& path);

// Adds `sheet` to `out` as its next worksheet, with its column entries and cells.
void writeSheet(WorkbookStream& out, const Worksheet& sheet);

}  // namespace xlsx
