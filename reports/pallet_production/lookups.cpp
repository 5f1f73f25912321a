// The statements of the report's criteria lookups (DESIGN section 2).
#include "reports/pallet_production/lookups.h"

#include <QLocale>

#include "lookup/lookup_statement.h"

namespace pallet_production {

namespace {

// A code as condition text: its shortest decimal form with a full stop, whatever the locale.
QString codeText(double value) {
    // Shortest form means 1234.0 gives 1234 and 12.5 gives 12.5, with no padding zeros.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Shared by the order and the product lookups, which put their own SELECT DISTINCT in front
// because the join gives a row per order item. It has to end inside the WHERE clause, since both
// callers append further AND conditions. The outer join to lp keeps orders without a production
// line.
const QString kOrderProdutosFrom = QStringLiteral(
    "   FROM morva_pcp.tabela_pcp t       ,morva_pcp.item_tabela_pcp it       ,morva_ven.produto p "
    "      ,morva_pcp.linha_producao lp  WHERE t.id_tabela_pcp = it.id_tabela_pcp    AND "
    "it.sequencial_produto = p.sequencial_produto    AND t.id_linha_producao   = "
    "lp.id_linha_producao(+) ");

// The titles of the columns below and the text the pallet lookup writes for a pallet without a
// chamber, as the lookups show them (lookup/statement_texts.h).
[[maybe_unused]] constexpr const char* kShownTexts[] = {
    QT_TRANSLATE_NOOP("LookupValues", "Nenhuma"),
    QT_TRANSLATE_NOOP("LookupColumns", "Código"),
    QT_TRANSLATE_NOOP("LookupColumns", "Câmara"),
    QT_TRANSLATE_NOOP("LookupColumns", "Endereço Almoxarifado"),
    QT_TRANSLATE_NOOP("LookupColumns", "Descrição Almoxarifado"),
    QT_TRANSLATE_NOOP("LookupColumns", "N° Ordem de Produção"),
    QT_TRANSLATE_NOOP("LookupColumns", "Descrição")};

// Company 0 adds nothing. Any other number tests lp without an outer-join marker, so orders that
// have no production line drop out as soon as a company is chosen.
QString empresaCondition(double empresa) {
    return empresa != 0 ? QStringLiteral("   AND lp.codigo_empresa     = ") + codeText(empresa)
                        : QString();
}

}  // namespace

QString camaraLookup() {
    return QStringLiteral(
        "SELECT /*PRG #8028*/ c.codigo_camara \"Código\", c.descricao \"Câmara\"   FROM "
        "morva_mat.camara c ");
}

QString palletLookup(double camara) {
    QString sql = QStringLiteral(
        "SELECT /*PRG #8028*/ p.Id_Pallet \"Pallet\", nvl(c.descricao,'Nenhuma') \"Câmara\"   "
        "FROM morva_pcp.pallet p       ,morva_mat.camara c  WHERE p.id_camara = c.id_camara(+) ");
    // The join keeps pallets without a chamber, shown as Nenhuma, but this condition removes them:
    // with camara 5 only pallets whose chamber has code 5 remain.
    if (camara != 0) sql += QStringLiteral("   AND c.codigo_camara = ") + codeText(camara);
    return sql;
}

// The chamber goes in as its value, not as the text the field shows, so text pasted into the
// field never reaches the statement.
QString enderecoLookup(double camara) {
    // The first column takes e.busca before the identifier, the same expression the report
    // statements compare with :ID_ENDERECO_ALMOXARIFADO. Change both together, or a chosen address
    // finds no rows.
    QString sql = QStringLiteral(
        " select nvl(e.busca, e.id_endereco_almoxarifado) \"Endereço Almoxarifado\"  ,e.descricao "
        " \"Descrição Almoxarifado\"   from  morva_mat.endereco_almoxarifado e,        "
        "morva_mat.camara c  where e.id_camara = c.id_camara(+) ");
    if (camara != 0) sql += QStringLiteral("and c.codigo_camara = ") + codeText(camara);
    // The ordering is added last because the chamber condition still belongs to the WHERE clause.
    return sql + QStringLiteral(" order by id_endereco_almoxarifado ");
}

QString ordemProducaoLookup(const QString& produto, double empresa) {
    QString sql = QStringLiteral(
                      "SELECT /*PRG #8028*/ DISTINCT t.Id_Tabela_Pcp \"N° Ordem de Produção\", "
                      "t.descricao \"Descrição\"") +
                  kOrderProdutosFrom;
    const QString codigo = produto.trimmed();
    // Trimming comes first, so " 0 " also counts as any product.
    if (codigo != QStringLiteral("0")) {
        sql += QStringLiteral("   AND p.codigo_produto      = ") + lookup::characterLiteral(codigo);
    }
    return sql + empresaCondition(empresa);
}

QString produtoLookup(double ordemProducao, double empresa) {
    QString sql = QStringLiteral(
                      "SELECT /*PRG #8028*/ DISTINCT p.codigo_produto \"Código\", p.descricao "
                      "\"Descrição\"") +
                  kOrderProdutosFrom;
    if (ordemProducao != 0)
        sql += QStringLiteral("   AND t.id_tabela_pcp     = ") + codeText(ordemProducao);
    return sql + empresaCondition(empresa);
}

QString mixLookup() {
    return QStringLiteral(
        "SELECT pm.id_produto_mix \"Código\",        pm.descricao \"Descrição\"    FROM "
        "morva_ven.produto_mix pm  ORDER BY pm.id_produto_mix ASC");
}

// The exists test gives a country once, however many sales orders go there; a join would repeat
// it.
QString destinoLookup() {
    return QStringLiteral(
        " select p.codigo_pais \"Código\",           p.descricao  \"Descrição\"      from "
        "morva_fis.pais p             where exists (select 1                            from "
        "morva_ven.ordem_venda ov                where ov.pais_destino  = p.id_pais )   order by "
        "p.descricao     ");
}

}  // namespace pallet_production
