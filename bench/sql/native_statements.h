// The report statements as a SQLite developer would write them by hand for the same results:
// ANSI joins, COALESCE and "parameter = 0 OR column = parameter" filters, DISTINCT for the
// grouping by every column. The baseline of bench_sql; named parameters are SQLite's own.
#pragma once

#include <string>

namespace bench {

enum class Report { Detailed, Summary };

std::string nativeStatement(Report report);

}  // namespace bench
