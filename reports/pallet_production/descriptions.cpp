// The descriptions of the report's code criteria (DESIGN section 2).
#include "reports/pallet_production/descriptions.h"

#include <QCoreApplication>

#include "session/query.h"
#include "session/routines.h"

namespace pallet_production {

// The empty fourth argument means no extra condition; describeDestino shows one in use.
QVariant describeCamara(double codigo) {
    return session::BuscaCampo(QStringLiteral("MORVA_MAT.CAMARA"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_CAMARA"), {}, codigo);
}

// The column read is the key itself, so the description of a pallet that exists is its own number.
QVariant describePallet(double idPallet) {
    return session::BuscaCampo(QStringLiteral("MORVA_PCP.PALLET"), QStringLiteral("id_pallet"),
                               QStringLiteral("ID_PALLET"), {}, idPallet);
}

QVariant describeOrdemProducao(double idTabelaPcp) {
    return session::BuscaCampo(QStringLiteral("MORVA_PCP.TABELA_PCP"), QStringLiteral("descricao"),
                               QStringLiteral("ID_TABELA_PCP"), {}, idTabelaPcp);
}

// The product code is passed as text, unlike the numeric keys of the other criteria.
QVariant describeProduto(const QString& codigo) {
    return session::BuscaCampo(QStringLiteral("MORVA_VEN.PRODUTO"), QStringLiteral("descricao"),
                               QStringLiteral("CODIGO_PRODUTO"), {}, codigo);
}

// NVL makes the search code take precedence: an address with BUSCA 120 and identifier 7 is found
// by 120 and not by 7, while one without a search code is found by its identifier.
QVariant describeEndereco(double endereco, double camara) {
    if (camara == 0) {
        return session::BuscaCampo(
            QStringLiteral("MORVA_MAT.ENDERECO_ALMOXARIFADO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("NVL(BUSCA, ID_ENDERECO_ALMOXARIFADO)"), {}, endereco);
    }
    // With a chamber the search needs a second table, so it runs its own statement. The condition
    // on c.codigo_camara also discards addresses without a chamber, despite the outer join,
    // because their chamber code is null.
    session::Query q;
    q.setSql({QStringLiteral("  select e.descricao "),
              QStringLiteral("   from  morva_mat.endereco_almoxarifado e "),
              QStringLiteral("        ,morva_mat.camara c "),
              QStringLiteral("   where nvl(e.busca, e.id_endereco_almoxarifado) = :endereco "),
              QStringLiteral("   and c.codigo_camara  = :camara "),
              QStringLiteral("   and e.id_camara  = c.id_camara(+)")});
    q.setFloat(QStringLiteral("endereco"), endereco);
    q.setFloat(QStringLiteral("camara"), camara);
    q.open();
    // No row means the address does not exist or lies in another chamber; both give an empty text.
    if (q.isEmpty()) return QString();
    return q.field(QStringLiteral("descricao")).asVariant();
}

QVariant describeMix(double idProdutoMix) {
    return session::BuscaCampo(QStringLiteral("MORVA_VEN.PRODUTO_MIX"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("ID_PRODUTO_MIX"), {}, idProdutoMix);
}

// The table argument carries the alias p so that the extra condition can refer to it. The orders
// are matched on id_pais while the user types codigo_pais, and EXISTS keeps one row per country
// however many orders go there.
QVariant describeDestino(double codigoPais) {
    return session::BuscaCampo(
        QStringLiteral("morva_fis.pais p "), QStringLiteral("p.descricao"),
        QStringLiteral("p.codigo_pais"),
        QStringLiteral("exists (select 1                            from morva_ven.ordem_venda "
                       "ov                where ov.pais_destino  = p.id_pais )"),
        codigoPais);
}

// The text is looked up at each call, so a change of language applies to the next warning; a
// constant would keep the language of its first use.
QString mixNotFound() {
    return QCoreApplication::translate(
        "pallet_production::Descriptions",
        "Mix de Produto não encontrado ou não cadastrado no sistema!");
}

QString destinoNotFound() {
    return QCoreApplication::translate("pallet_production::Descriptions",
                                       "Destino não encontrado no Sistema!");
}

}  // namespace pallet_production
