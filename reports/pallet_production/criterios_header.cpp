// The criteria block of the report header, from the bound criteria (DESIGN section 2).
#include "reports/pallet_production/criterios_header.h"

#include <QCoreApplication>

#include "platform/ui/regional_format.h"
#include "reports/pallet_production/report_run.h"
#include "session/query.h"

namespace pallet_production {

namespace {

// The header columns of the report statements, with their expressions as the statements have
// them, over DUAL: the same texts whether the report finds rows or not. The date ranges are
// left out: their open ends are the run's own (periodText).
const QStringList kCabecalho{
    QStringLiteral("SELECT /*PRG #8028*/"),
    QStringLiteral("       USER p_usuario"),
    QStringLiteral("     , decode(:codigo_empresa,0,'Todas', (select y.codigo_empresa || ' - ' || "
                   "y.razao_social from morva_fis.empresa y where y.codigo_empresa = "
                   ":codigo_empresa)) p_empresa"),
    QStringLiteral("     , decode(:id_pallet,     0,'Todos',:id_pallet) p_pallet"),
    QStringLiteral("     , decode(:ID_ENDERECO_ALMOXARIFADO,0,'Todos',:ID_ENDERECO_ALMOXARIFADO) "
                   "P_ID_ENDERECO_ALMOXARIFADO"),
    QStringLiteral("     , decode(:id_tabela_pcp, 0,'Todas',:id_tabela_pcp) p_ordem_producao"),
    QStringLiteral("     , decode(:codigo_produto,'0','Todos', (select y.codigo_produto || ' - ' "
                   "|| y.descricao from morva_ven.produto y where y.codigo_produto = "
                   ":codigo_produto)) p_produto"),
    QStringLiteral("     , decode(:codigo_pais,0,'Todos', (select codigo_pais || ' - ' || "
                   "descricao from morva_fis.pais where codigo_pais = :codigo_pais) ) p_destino"),
    QStringLiteral("     , :cabecalho_mix p_mix"),
    QStringLiteral("     , decode(:valida_palletizacao, 0, 'Todas', 1, 'Linhas Palletizadas') "
                   "p_valida_palletizacao"),
    QStringLiteral("  FROM dual"),
};

}  // namespace

// One guard settles the case where nothing was asked, so each later test needs to look at one
// side: a start of 26/06/2024 with no end falls through to "a partir de 26/06/2024", and the last
// line is reached with both dates valid.
QString periodText(const DateRange& range) {
    const bool from = range.start.isValid();
    const bool to = range.end.isValid();
    // A ticked box with neither date reads the same as a box that is off. "Todas" is left
    // untranslated because criteriosLine compares against that exact word to drop the criterion.
    if (!range.enabled || (!from && !to)) return QStringLiteral("Todas");
    // Either date may still be invalid here. Its text is then not used, because the branch taken
    // prints the valid side alone.
    const QString start = ui::formatShortDate(range.start);
    const QString end = ui::formatShortDate(range.end);
    if (!to) return QCoreApplication::translate("CriteriosHeader", "a partir de %1").arg(start);
    if (!from) return QCoreApplication::translate("CriteriosHeader", "até %1").arg(end);
    return QCoreApplication::translate("CriteriosHeader", "%1 à %2").arg(start, end);
}

// Both arguments are needed: the chamber, the label, the reference date and the synthetic option
// are read from `c`, the descriptions and date ranges from `h`. `h` must have been built from the
// same criteria, or the line would mix two runs.
QString criteriosLine(const ReportCriterios& c, const CriteriosHeader& h) {
    QStringList parts;
    const auto add = [&parts](const char* caption, const QString& value) {
        // The words for an open criterion are matched in Portuguese, as the header statement and
        // periodText give them. A criterion whose open form were any other word would appear in
        // the line although it narrows nothing.
        if (value.isEmpty() || value == QLatin1String("Todos") || value == QLatin1String("Todas"))
            return;
        // simplified() turns line breaks and runs of blanks into single spaces, so a description
        // from the database cannot break the single line of the subject.
        parts.append(QCoreApplication::translate("CriteriosHeader", caption) +
                     QStringLiteral(": ") + value.simplified());
    };
    // QT_TRANSLATE_NOOP marks the caption for the translation tools and yields the plain literal;
    // the lookup happens inside `add`, so both must name the context "CriteriosHeader".
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Empresa"), h.empresa);
    // CriteriosHeader has no chamber text, so the code itself is shown, without decimals: 3.0
    // becomes "3".
    if (c.camaraChecked && c.camara != 0)
        add(QT_TRANSLATE_NOOP("CriteriosHeader", "Câmara"), QString::number(c.camara, 'f', 0));
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Pallet"), h.pallet);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Endereço"), h.enderecoAlmoxarifado);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Ordem de Produção"), h.ordemProducao);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Produto"), h.produto);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Mix"), h.mix);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Destino"), h.destino);
    if (c.etiqueta != QLatin1String("0"))
        add(QT_TRANSLATE_NOOP("CriteriosHeader", "Etiqueta"), c.etiqueta);
    // One range serves both kinds of date, so the caption is what tells them apart.
    add(c.dateKind == DateKind::Embalagem
            ? QT_TRANSLATE_NOOP("CriteriosHeader", "Data de Embalagem")
            : QT_TRANSLATE_NOOP("CriteriosHeader", "Data de Produção"),
        h.dataProducao);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Data de Alocação"), h.dataAlocacao);
    add(QT_TRANSLATE_NOOP("CriteriosHeader", "Data Abate"), h.dataAbate);
    if (c.dataBaseChecked)
        add(QT_TRANSLATE_NOOP("CriteriosHeader", "Data Base"), ui::formatShortDate(c.dataBase));
    // This text goes in without a caption and bypasses `add`, so the test on the option is what
    // keeps the word "Todas" out of the line.
    if (c.validaPalletizacao) parts.append(h.linhasProduto);
    if (c.sintetico) parts.append(QCoreApplication::translate("CriteriosHeader", "Sintético"));
    return parts.join(QStringLiteral("; "));
}

CriteriosHeader criteriosHeader(const ReportCriterios& c, const QDate& today) {
    session::Query q;
    q.setSql(kCabecalho);
    // The whole parameter list of the run is bound, although this statement names only some of it,
    // such as :codigo_empresa and :cabecalho_mix. bindParameters therefore has to accept names the
    // statement does not use.
    bindParameters(q, reportParameters(c, today));
    q.open();
    // Oracle returns unquoted aliases in capitals, hence P_EMPRESA here for p_empresa in the
    // statement.
    const auto text = [&q](const char* column) {
        return q.field(QString::fromLatin1(column)).asText();
    };
    CriteriosHeader h;
    h.empresa = text("P_EMPRESA");
    h.enderecoAlmoxarifado = text("P_ID_ENDERECO_ALMOXARIFADO");
    h.ordemProducao = text("P_ORDEM_PRODUCAO");
    // The ranges come from the criteria and not from the bound values, where an open side is
    // already replaced by the earliest or latest date.
    h.dataProducao = periodText(c.dataProducao);
    h.produto = text("P_PRODUTO");
    h.dataAlocacao = periodText(c.dataAlocacao);
    h.linhasProduto = text("P_VALIDA_PALLETIZACAO");
    h.dataAbate = periodText(c.dataAbate);
    h.mix = text("P_MIX");
    h.pallet = text("P_PALLET");
    h.destino = text("P_DESTINO");
    h.usuario = text("P_USUARIO");
    return h;
}

}  // namespace pallet_production
