// The criteria block of the report's page header and the user of its page footer (DESIGN section
// 2, reports/pallet_production/): what both layouts print beside "Empresa:", "Produto:", "Data
// Abate:" ... and "Usuário:". They come from the criteria bound for the run and the session's
// user, not from the first row the report statement returns, so a report that selects nothing
// still says what was asked, and a date range open on one side reads as such.
#pragma once

#include <QDate>
#include <QString>

#include "reports/pallet_production/criterios.h"

namespace pallet_production {

struct CriteriosHeader {
    QString empresa;
    QString enderecoAlmoxarifado;
    QString ordemProducao;
    QString dataProducao;
    QString produto;
    QString dataAlocacao;
    QString linhasProduto;  // the palletisation option
    QString dataAbate;
    QString mix;
    QString pallet;
    QString destino;
    QString usuario;
};

// A date range as the header prints it: "Todas" while its box is off (the word the criteria
// statement answers for an open criterion, translated where the layouts print it),
// "26/06/2024 à 27/06/2024", "a partir de 26/06/2024" without an end, "até 27/06/2024" without a
// start, in the language installed.
QString periodText(const DateRange& range);

// The criteria that narrow the report, in one line for a mail's subject: "Câmara: 3; Produto:
// 1234 - Picanha; Data Abate: a partir de 26/06/2024; Sintético", in the language installed.
// Empty for the whole plant.
QString criteriosLine(const ReportCriterios& c, const CriteriosHeader& h);

// The texts for criteria `c`: the session's user and the descriptions of company, product and
// destination read on the alias Data_Base with the report statements' own expressions; the
// dates from periodText. `today` as for reportParameters.
CriteriosHeader criteriosHeader(const ReportCriterios& c, const QDate& today);

}  // namespace pallet_production
