// The two statements of the pallet and production report, exactly as the plant's database runs
// them: the detailed statement (one row per box, and one per empty pallet) and the summary
// statement (one row per pallet, product, sales order and production-order item). Both take the
// same 22 named parameters and read the product-mix list under key 4 of MORVA.CLAUSULA_IN.
#pragma once

#include <string>
#include <vector>

#include "platform/db/params.h"

namespace pallet_production {

// The statement texts, lines joined by line breaks.
extern const char* const kRelatorioAna;
extern const char* const kRelatorioSint;

// The same texts as lists of lines, as the query objects hold them.
std::vector<std::string> statementLines(const char* statement);

// The 22 parameters with every criterion off, typed as the report run binds them: codes as
// floats, "0" for the text codes, "N" for the date flags, 0 for the reference-date flag, and
// `day` for every date.
db::Params parametersAllOff(const db::DateTime& day);

}  // namespace pallet_production
