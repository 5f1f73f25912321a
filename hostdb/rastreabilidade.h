// The traceability code of a box: the company, the inspection (SIF) code of the establishment and
// the slaughter date, printed in the layout of the company (MORVA_PCP.PKG_PARAMETROS).
//
// Stored form, as a production-order item keeps it (item_tabela_pcp.rastreabilidade): sixteen
// digits EEESSSSSAAAAMMDD, company (3), SIF code (5) and slaughter date (year, month, day).
// Printed form: the layout of "morva_pcp.parametros" for the company printing it, by default
// "EEE.SSSSS.AAMMDD". In a layout a run of E is the company, a run of S the SIF code, each
// zero-padded to the run's length (never cut); DD the day, MM the month, AA the year's last two
// digits and AAAA the whole year; text between double quotes and every other character stand for
// themselves. So company 1, SIF 3412 and slaughter on 15/05/2024 print "001.03412.240515" and are
// stored "0010341220240515".
// A stored code that is not of the stored form (codes typed by hand or received from a supplier)
// prints as it stands. Part of hostdb (DESIGN section 3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace hostdb {

inline constexpr std::string_view kDefaultRastreabilidadeLayout = "EEE.SSSSS.AAMMDD";

struct Rastreabilidade {
    std::int64_t empresa = 0;
    std::int64_t sif = 0;
    db::DateTime dataAbate;
};

// The code in a layout.
std::string formatRastreabilidade(std::string_view layout, const Rastreabilidade& code);
// The stored form; nothing when a part does not fit its digits.
std::optional<std::string> storedRastreabilidade(const Rastreabilidade& code);
// The parts of a stored code; nothing when the text is not of the stored form.
std::optional<Rastreabilidade> parseStoredRastreabilidade(std::string_view stored);

}  // namespace hostdb
