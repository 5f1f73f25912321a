// The printed listing of accounting inconsistencies (DESIGN sections 2 and 6, errors/): an A4
// portrait layout whose header names the company and the period, one detail row per
// inconsistency with the whole description wrapped, and a footer with the date of printing and
// the page number. The window fills pplbEmpresa and pplbPeriodo before each printing.
#pragma once

#include <memory>

namespace report {
class Report;
}

namespace errors {

std::unique_ptr<report::Report> inconsistencyReport();

}  // namespace errors
