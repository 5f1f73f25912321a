// The run of the pallet and production report up to its output (DESIGN section 2): the product
// mix written under key 4 of MORVA.CLAUSULA_IN, the detailed or summary statement copied into the
// run query Q_Relatorio, its 22 parameters bound from the criteria, the layouts' captions set and
// the query opened. The report window and the command-line tool both run it; each then sends the
// report to its own output and closes the query.
#pragma once

#include <QDate>

#include "reports/pallet_production/criterios.h"
#include "reports/pallet_production/layouts.h"
#include "reports/pallet_production/query_rows.h"
#include "session/query.h"

namespace pallet_production {

// The queries of the report on the alias Data_Base: Q_RelatorioAna and Q_RelatorioSint only hold
// the two statement texts; Q_Relatorio is the one that runs, read by the pipeline pp_Relatorio.
struct ReportQueries {
    ReportQueries();
    ReportQueries(const ReportQueries&) = delete;
    ReportQueries& operator=(const ReportQueries&) = delete;

    session::Query Q_RelatorioAna;
    session::Query Q_RelatorioSint;
    session::Query Q_Relatorio;
    QueryRows pp_Relatorio{Q_Relatorio};
};

// Key 4 of the key table: cleared, then the items of the chosen mix, or the single number 0 for
// every product. A mix text that is not a number fails after the key was cleared.
void writeMixList(const ReportCriterios& c);

// Binds the parameters to the query, each by its kind.
void bindParameters(session::Query& query, const std::vector<Parameter>& parameters);

// On a hot standby, the sentence the page footers print of how far its data is behind the
// primary's; an empty text on any other server and on a file. Throws std::runtime_error, before
// anything runs, when the lag passes the limit of the connection Data_Base
// (session::Database::maxStandbyLag), or cannot be told while there is one.
QString checkFreshness();

// Every step before the output: the freshness check, key 4, statement, parameters, captions, open,
// packing columns. Returns the report to output (ppRelatorioAna or ppRelatorioSint), reading
// queries.pp_Relatorio. `today` is the local date.
report::Report& prepareRun(ReportQueries& queries, ReportLayouts& layouts, const ReportCriterios& c,
                           const QDate& today);

}  // namespace pallet_production
