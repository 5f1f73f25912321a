// A small two-group report for the engine and preview tests: boxes listed per chamber and pallet,
// with pallet and chamber totals, a grand total, a page header and a page footer with the page
// number and the print date-time. Rows are made in memory.
#pragma once

#include <QString>
#include <memory>
#include <ostream>

#include "platform/report/report.h"
#include "platform/report/row_source.h"

// Lets GoogleTest print Qt strings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace report::testing {

struct SampleShape {
    int camaras = 2;
    int palletsPerCamara = 2;
    int caixasPerPallet = 3;
};

// Columns CAMARA, PALLET, PRODUTO, PESO (kg, 1.5 + box number / 10), CAIXAS (1), DATA, OBS.
std::unique_ptr<TableRowSource> sampleRows(const SampleShape& shape);

// Element names: ppTitulo, ppCamara, ppPallet, ppData, ppProduto, ppPeso, ppObs, ppTotPallet,
// ppTotCamara, ppTotGeral, ppEmissao, ppPagina. Group names: grpCamara (keeps together) and
// grpPallet; footers rodapeCamara and rodapePallet.
std::unique_ptr<Report> sampleReport(RowSource& rows);

}  // namespace report::testing
