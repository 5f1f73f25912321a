// Writes the workbook model as an xlsx file (DESIGN section 2, platform/xlsx) with libxlsxwriter
// in its constant-memory mode: each sheet goes out row by row, so memory stays flat however many
// rows. Dates are real spreadsheet dates, shown "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when they
// carry a time of day, with literal slashes (a bare "/" in a spreadsheet format is the reader's
// own date separator, and LibreOffice even reorders such a format to its locale's); numbers are
// numbers. The file is assembled in a private temporary folder
// and then written through io::OutputFile, so a regular file appears complete or not at all and
// a device or pipe is written straight into.
#pragma once

#include <QString>

namespace xlsx {

class Workbook;

// Throws std::runtime_error "cannot write PATH: REASON" (a sheet name the format refuses, a full
// disk, a folder that does not exist ...); an earlier file at the path is then left as it was.
void writeWorkbook(const Workbook& workbook, const QString& path);

}  // namespace xlsx
