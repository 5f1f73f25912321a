// The criteria of one run and their binding to the report statement (DESIGN section 2).
#include "reports/pallet_production/criterios.h"

#include <QLocale>
#include <stdexcept>

namespace pallet_production {

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

QDate orEmpty(const QDate& date) {
    return date.isValid() ? date : emptyDate();
}

}  // namespace

QDate emptyDate() {
    return {1899, 12, 30};
}

DateFlags dateFlags(const ReportCriterios& c) {
    if (!c.dataProducao.ativa) return {flag(false), flag(false)};
    const bool producao = c.tipoData == DateKind::Producao;
    return {flag(producao), flag(!producao)};
}

QString effectiveMix(const ReportCriterios& c) {
    return c.mixTexto.isEmpty() ? QStringLiteral("0") : c.mixTexto;
}

QString mixHeader(const ReportCriterios& c) {
    if (!c.mix) return QStringLiteral("Todos");
    return effectiveMix(c) + QStringLiteral(" - ") + c.mixDescricao;
}

std::vector<Parameter> reportParameters(const ReportCriterios& c, const QDate& hoje) {
    const DateFlags flags = dateFlags(c);
    const QDate dataBase = c.dataBaseMarcada ? orEmpty(c.dataBase) : hoje;
    return {
        {QStringLiteral("codigo_empresa"), c.empresa},
        {QStringLiteral("id_pallet"), c.pallet},
        {QStringLiteral("codigo_camara"), c.camara},
        {QStringLiteral("id_tabela_pcp"), c.ordemProducao},
        {QStringLiteral("codigo_produto"), c.produto},
        {QStringLiteral("numero_caixa"), c.etiqueta},
        {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), c.endereco},
        {QStringLiteral("data_producao_ini"), orEmpty(c.dataProducao.inicio)},
        {QStringLiteral("data_producao_fim"), orEmpty(c.dataProducao.fim)},
        {QStringLiteral("data_alocacao_ini"), orEmpty(c.dataAlocacao.inicio)},
        {QStringLiteral("data_alocacao_fim"), orEmpty(c.dataAlocacao.fim)},
        {QStringLiteral("data_producao"), flags.dataProducao},
        {QStringLiteral("data_etiqueta"), flags.dataEtiqueta},
        {QStringLiteral("data_alocacao"), flag(c.dataAlocacao.ativa)},
        {QStringLiteral("valida_palletizacao"), c.validaPalletizacao ? 1.0 : 0.0},
        {QStringLiteral("DATA_ABATE"), flag(c.dataAbate.ativa)},
        {QStringLiteral("data_abate_ini"), orEmpty(c.dataAbate.inicio)},
        {QStringLiteral("data_abate_fim"), orEmpty(c.dataAbate.fim)},
        {QStringLiteral("codigo_pais"), c.destino},
        {QStringLiteral("cabecalho_mix"), mixHeader(c)},
        {QStringLiteral("P_DATABASE"), qint64{c.dataBaseMarcada ? 1 : 0}},
        {QStringLiteral("DATA_BASE"), dataBase},
    };
}

double localNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        throw std::runtime_error(
            QStringLiteral("'%1' não é um valor numérico válido").arg(text).toStdString());
    }
    return value;
}

}  // namespace pallet_production
