// The criteria of one run and their binding to the report statement (DESIGN section 2).
#include "reports/pallet_production/criterios.h"

#include <QCoreApplication>
#include <QLocale>
#include <stdexcept>

namespace pallet_production {

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// Looks only at the date, not at whether the criterion is enabled. A range with no start and an
// end of 31/12/2024 runs from 01/01/0001 to 31/12/2024.
QDate startOf(const DateRange& range) {
    return range.start.isValid() ? range.start : earliestDate();
}

QDate endOf(const DateRange& range) {
    return range.end.isValid() ? range.end : latestDate();
}

}  // namespace

// QDate has no year 0, so this is the first day of the first year it counts after that gap.
QDate earliestDate() {
    return {1, 1, 1};
}

QDate latestDate() {
    return {9999, 12, 31};
}

// At most one flag is "S": a disabled criterion gives N and N, the production date S and N, any
// other kind N and S.
DateFlags dateFlags(const ReportCriterios& c) {
    if (!c.dataProducao.enabled) return {flag(false), flag(false)};
    const bool byProductionDate = c.dateKind == DateKind::Producao;
    return {flag(byProductionDate), flag(!byProductionDate)};
}

QString effectiveMix(const ReportCriterios& c) {
    return c.mixCode.isEmpty() ? QStringLiteral("0") : c.mixCode;
}

// With the mix on, an empty code and the description "X", the header reads "0 - X".
QString mixHeader(const ReportCriterios& c) {
    if (!c.mix) return QStringLiteral("Todos");
    return effectiveMix(c) + QStringLiteral(" - ") + c.mixDescription;
}

// The list has the same entries whatever is switched off: a disabled range still binds its dates,
// and its flag tells the statement "N". The production range is bound under the same two names for
// either date kind. With the reference date box checked but no valid date, P_DATABASE is 1 and
// DATA_BASE is today; unchecked, they are 0 and today, even if a date was given.
std::vector<Parameter> reportParameters(const ReportCriterios& c, const QDate& today) {
    const DateFlags flags = dateFlags(c);
    // The window and the tool refuse a reference date box without its date; today stands in.
    const QDate dataBase = c.dataBaseChecked && c.dataBase.isValid() ? c.dataBase : today;
    return {
        {QStringLiteral("codigo_empresa"), c.empresa},
        {QStringLiteral("id_pallet"), c.pallet},
        {QStringLiteral("codigo_camara"), c.camara},
        {QStringLiteral("id_tabela_pcp"), c.ordemProducao},
        {QStringLiteral("codigo_produto"), c.produto},
        {QStringLiteral("numero_caixa"), c.etiqueta},
        {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), c.endereco},
        {QStringLiteral("data_producao_ini"), startOf(c.dataProducao)},
        {QStringLiteral("data_producao_fim"), endOf(c.dataProducao)},
        {QStringLiteral("data_alocacao_ini"), startOf(c.dataAlocacao)},
        {QStringLiteral("data_alocacao_fim"), endOf(c.dataAlocacao)},
        {QStringLiteral("data_producao"), flags.dataProducao},
        {QStringLiteral("data_etiqueta"), flags.dataEtiqueta},
        {QStringLiteral("data_alocacao"), flag(c.dataAlocacao.enabled)},
        {QStringLiteral("valida_palletizacao"), c.validaPalletizacao ? 1.0 : 0.0},
        {QStringLiteral("DATA_ABATE"), flag(c.dataAbate.enabled)},
        {QStringLiteral("data_abate_ini"), startOf(c.dataAbate)},
        {QStringLiteral("data_abate_fim"), endOf(c.dataAbate)},
        {QStringLiteral("codigo_pais"), c.destino},
        {QStringLiteral("cabecalho_mix"), mixHeader(c)},
        {QStringLiteral("P_DATABASE"), qint64{c.dataBaseChecked ? 1 : 0}},
        {QStringLiteral("DATA_BASE"), dataBase},
    };
}

// Reads by the default locale: "1,5" gives 1.5 where the decimal separator is a comma. Blanks
// around the number are ignored, but an empty text is no number and throws.
double localNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        // The message quotes the text as given, before trimming.
        throw std::runtime_error(QCoreApplication::translate("pallet_production::Criterios",
                                                             "'%1' não é um valor numérico válido")
                                     .arg(text)
                                     .toStdString());
    }
    return value;
}

}  // namespace pallet_production
