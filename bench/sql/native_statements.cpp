// Hand-written native SQLite versions of the two report statements.
#include "native_statements.h"

#include "platform/db/sqlite/emitter.h"

namespace bench {

namespace {

// The traceability functions are the server's own, as the translated statement calls them.
const std::string kFormata =
    db::sql::packageFunctionName("MORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE");
// Both names are built during static initialisation, so nativeStatement must not run from another
// file's static initialiser, where they could still be empty. This one handles rows that already
// carry a rastreabilidade; kFormata handles those that have only a slaughter date.
const std::string kReformata =
    db::sql::packageFunctionName("MORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE");

const char* const kHeader = R"(
  'MORVA' AS p_usuario,
  CASE WHEN :codigo_empresa = 0 THEN 'Todas' ELSE (SELECT y.codigo_empresa || ' - ' || y.razao_social FROM "morva_fis.empresa" y WHERE y.codigo_empresa = :codigo_empresa) END AS p_empresa,
  CASE WHEN :id_pallet = 0 THEN 'Todos' ELSE CAST(CAST(:id_pallet AS INTEGER) AS TEXT) END AS p_pallet,
  CASE WHEN :codigo_camara = 0 THEN 'Todos' ELSE CAST(CAST(:codigo_camara AS INTEGER) AS TEXT) END AS p_camara,
  CASE WHEN :endereco = 0 THEN 'Todos' ELSE CAST(CAST(:endereco AS INTEGER) AS TEXT) END AS p_id_endereco_almoxarifado,
  CASE WHEN :id_tabela_pcp = 0 THEN 'Todas' ELSE CAST(CAST(:id_tabela_pcp AS INTEGER) AS TEXT) END AS p_ordem_producao,
  CASE WHEN :codigo_produto = '0' THEN 'Todos' ELSE (SELECT y.codigo_produto || ' - ' || y.descricao FROM "morva_ven.produto" y WHERE y.codigo_produto = :codigo_produto) END AS p_produto,
  CASE WHEN :data_producao = 'N' AND :data_etiqueta = 'N' THEN 'Todas' ELSE strftime('%d/%m/%Y', :ini) || ' à ' || strftime('%d/%m/%Y', :fim) END AS p_data_producao,
  CASE WHEN :data_alocacao = 'N' THEN 'Todas' ELSE strftime('%d/%m/%Y', :aloc_ini) || ' à ' || strftime('%d/%m/%Y', :aloc_fim) END AS p_data_alocacao,
  CASE WHEN :data_abate = 'N' THEN 'Todas' ELSE strftime('%d/%m/%Y', :abate_ini) || ' à ' || strftime('%d/%m/%Y', :abate_fim) END AS p_data_abate,
  CASE WHEN :codigo_pais = 0 THEN 'Todos' ELSE (SELECT codigo_pais || ' - ' || descricao FROM "morva_fis.pais" WHERE codigo_pais = :codigo_pais) END AS p_destino,
  :cabecalho_mix AS p_mix,
  CASE WHEN :valida = 0 THEN 'Todas' ELSE 'Linhas Palletizadas' END AS p_valida_palletizacao)";

// The filters every box branch shares.
const char* const kCaixaFilters = R"(
   AND l.expedido = 0 AND l.cancelado = 0
   AND (al.codigo_empresa IS NULL OR :codigo_empresa = 0 OR al.codigo_empresa = :codigo_empresa)
   AND (:codigo_produto = '0' OR p.codigo_produto = :codigo_produto)
   AND (:numero_caixa = '0' OR l.numero_caixa = :numero_caixa)
   AND (:id_tabela_pcp = 0 OR l.id_tabela_pcp = :id_tabela_pcp)
   AND (:data_abate = 'N' OR l.data_abate BETWEEN :abate_ini AND :abate_fim_dia)
   AND (:valida = 0 OR lh.valida_palletizacao_expedicao = 1)
   AND (:codigo_pais = 0 OR pais.codigo_pais = :codigo_pais)
   AND (i.sequencial_produto IN (SELECT numero FROM "morva.clausula_in" WHERE chave = 4)
        OR EXISTS (SELECT 1 FROM "morva.clausula_in" WHERE chave = 4 AND numero = 0))
   AND (:p_database = 0 OR ((l.data_movimentacao_saida > :data_base OR l.data_movimentacao_saida IS NULL)
                            AND l.data_etiqueta <= :data_base)))";

// To be placed after a FROM that already defines the aliases l and p. The join to item_tabela_pcp
// is an inner one, so a box without a matching item drops out; the sale order and the country hang
// from that item and may be missing. kCaixaFilters relies on the aliases lh, i and pais made here.
const char* const kCaixaJoins = R"(
  LEFT JOIN "morva_pcp.linha_producao" lp ON lp.id_linha_producao = l.id_linha_producao
  LEFT JOIN "morva_ven.linha" lh ON lh.sequencial_linha = p.sequencial_linha
  JOIN "morva_pcp.item_tabela_pcp" i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp
  LEFT JOIN "morva_ven.ordem_venda" ov ON ov.id_ordem_venda = i.id_ordem_venda
  LEFT JOIN "morva_fis.pais" pais ON pais.id_pais = ov.pais_destino)";

// Columns of each branch: pallet part, box part, address part.
struct Columns {
    // The three lists are matched by position in a UNION ALL, so they must have the same number of
    // columns in the same order. SQLite takes the result's names from the first SELECT, so the
    // aliases that the outer statements use must stand in onPallet.
    std::string onPallet, emptyPallet, withoutPallet;
};

// Each list comes to 24 columns: 5 of the pallet, 11 of the box, 2 of the address and 6 at the
// end. A column added to one piece needs its counterpart in the lists that spell that piece out as
// literals.
Columns detailedColumns() {
    // Needs the aliases t, p and l. The CASE tests come first because || with a NULL operand
    // yields NULL, which would blank the whole text. The gross weight follows the same rule: 20.5
    // plus a tare of 1.5 gives 22, but a NULL tare gives NULL.
    const std::string caixa = R"(t.id_tabela_pcp,
    CASE WHEN t.descricao IS NULL THEN 'SEM O.P.' ELSE t.id_tabela_pcp || '-' || t.descricao END AS descricao_tabela_pcp,
    p.codigo_produto, p.descricao AS descricao_produto,
    CASE WHEN p.codigo_produto IS NULL THEN ' ' ELSE p.codigo_produto || '-' || p.descricao END AS produto,
    l.numero_caixa, COALESCE(l.data_producao, l.data_impressa) AS data_producao, l.quantidade, l.peso AS peso_liquido,
    l.peso + l.tara_total AS peso_bruto, 1 AS quantidade_caixa)";
    // The item's company wins over the production table's; it later becomes the first data
    // argument of the traceability functions.
    const std::string tail =
        R"(l.data_abate, l.codigo_sif, i.id_ordem_venda, i.rastreabilidade, l.data_etiqueta,
    COALESCE(i.codigo_empresa, t.codigo_empresa) AS codigo_empresa)";
    // The id is cast to text because boxes without a pallet put 'SEM PALLET' in the same column.
    // Sorting is therefore textual too: pallet 10 comes before pallet 9.
    const std::string pallet =
        R"(CAST(pa.id_pallet AS TEXT) AS id_pallet, pa.data_alocacao, pa.usuario_alocacao, c.codigo_camara,
    COALESCE(c.codigo_camara, '') || '-' || COALESCE(c.descricao, '') AS descricao_camara,)";
    // A pallet without an address gets id 0, which sorts ahead of positive address ids within its
    // chamber.
    const std::string endereco =
        R"(COALESCE(e.id_endereco_almoxarifado, 0) AS id_endereco_almoxarifado,
    COALESCE(e.descricao, 'Sem Endereçamento do Almoxarifado') AS descricao,)";
    // An empty pallet has no box to read, so the box columns are NULL and the quantities and
    // weights 0. It still counts as one row, with quantidade_caixa 0, and takes its company from
    // the warehouse.
    return {pallet + caixa + "," + endereco + tail,
            pallet + R"(NULL, 'Pallet sem Etiquetas Alocadas', p.codigo_produto, p.descricao,
    CASE WHEN p.codigo_produto IS NULL THEN ' ' ELSE p.codigo_produto || '-' || p.descricao END,
    NULL, NULL, 0, 0, 0, 0,)" +
                endereco + "NULL, NULL, NULL, NULL, NULL, al.codigo_empresa",
            "'SEM PALLET', NULL, NULL, NULL, 'SEM CAMARA', " + caixa +
                ", 0, 'Sem Endereçamento do Almoxarifado ', " + tail};
}

// Each list has 12 columns. They are the keys the summary groups by, plus the production date and
// id_lote_entrada, which it aggregates.
Columns summaryColumns() {
    const std::string produto = R"(p.codigo_produto, p.descricao AS descricao_produto,
    CASE WHEN p.codigo_produto IS NULL THEN ' ' ELSE p.codigo_produto || '-' || p.descricao END AS produto,)";
    const std::string pallet = R"(CAST(pa.id_pallet AS TEXT) AS id_pallet, c.codigo_camara,
    COALESCE(c.codigo_camara, '') || '-' || COALESCE(c.descricao, '') AS descricao_camara, )";
    const std::string endereco =
        R"(COALESCE(e.id_endereco_almoxarifado, 0) AS id_endereco_almoxarifado,
    COALESCE(e.descricao, 'Sem Endereçamento do Almoxarifado') AS descricao,)";
    // id_lote_entrada keeps two otherwise equal boxes apart under the later DISTINCT. It is NULL
    // for an empty pallet, so COUNT(id_lote_entrada) gives 0 there, where COUNT(*) would give 1.
    return {pallet + produto +
                "COALESCE(l.data_producao, l.data_impressa) AS data_producao, l.id_lote_entrada," +
                endereco + "i.id_ordem_venda, i.id_item_tabela_pcp",
            pallet + produto + "NULL, NULL," + endereco + "NULL, NULL",
            "'SEM PALLET', NULL, 'SEM CAMARA', " + produto +
                "COALESCE(l.data_producao, l.data_impressa), l.id_lote_entrada, 0, "
                "'Sem Endereçamento do Almoxarifado', i.id_ordem_venda, i.id_item_tabela_pcp"};
}

// Joins four SELECTs: boxes on a pallet, pallets without boxes, and boxes without a pallet chosen
// once by production date and once by label date. UNION ALL keeps repeats, so the caller must
// apply DISTINCT: with both date flags 'S', a box inside both ranges comes out twice. The flag
// picks whose warehouse decides the company filter in the first SELECT, the pallet address's
// (true) or the box's own (false).
std::string branches(const Columns& cols, bool almoxarifadoOfEndereco) {
    // A filter on a left-joined table also drops rows without a match once it is active: with
    // :codigo_camara = 3, a pallet in no chamber fails, while with 0 it passes. A missing
    // warehouse is different, as the company filter lets NULL through.
    std::string sql =
        "SELECT " + cols.onPallet + R"(
  FROM "morva_pcp.lote_entrada" l
  JOIN "morva_pcp.pallet" pa ON pa.id_pallet = l.id_pallet
  LEFT JOIN "morva_ven.produto" p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN "morva_pcp.tabela_pcp" t ON t.id_tabela_pcp = l.id_tabela_pcp
  LEFT JOIN "morva_mat.camara" c ON c.id_camara = pa.id_camara
  LEFT JOIN "morva_mat.endereco_almoxarifado" e ON e.id_endereco_almoxarifado = pa.id_endereco_almoxarifado
  LEFT JOIN "morva_mat.almoxarifado" al ON al.codigo_almoxarifado = )" +
        std::string(almoxarifadoOfEndereco ? "e.codigo_almoxarifado" : "l.codigo_almoxarifado") +
        kCaixaJoins + R"(
 WHERE (:id_pallet = 0 OR pa.id_pallet = :id_pallet)
   AND (:codigo_camara = 0 OR c.codigo_camara = :codigo_camara)
   AND (:data_producao = 'N' OR COALESCE(l.data_producao, l.data_impressa) BETWEEN :ini AND :fim)
   AND (:data_etiqueta = 'N' OR l.data_etiqueta BETWEEN :ini AND :fim_dia)
   AND (:data_alocacao = 'N' OR pa.data_alocacao BETWEEN :aloc_ini AND :aloc_fim_dia)
   AND (:endereco = 0 OR COALESCE(e.busca, e.id_endereco_almoxarifado) = :endereco))" +
        kCaixaFilters;
    // Contributes rows only when a pallet or an address is asked for. NOT EXISTS looks at every
    // box of the pallet, shipped and cancelled ones included, so a pallet whose only box was
    // cancelled is not listed as empty. The product list is read from clausula_in under key 4: a
    // row with numero 0 admits all products, and no rows under that key admit none.
    sql += "\nUNION ALL\nSELECT " + cols.emptyPallet + R"(
  FROM "morva_pcp.pallet" pa
  LEFT JOIN "morva_ven.produto" p ON p.sequencial_produto = pa.sequencial_produto
  LEFT JOIN "morva_mat.camara" c ON c.id_camara = pa.id_camara
  LEFT JOIN "morva_mat.endereco_almoxarifado" e ON e.id_endereco_almoxarifado = pa.id_endereco_almoxarifado
  LEFT JOIN "morva_mat.almoxarifado" al ON al.codigo_almoxarifado = e.codigo_almoxarifado
 WHERE (:id_pallet > 0 OR :endereco > 0)
   AND (al.codigo_empresa IS NULL OR :codigo_empresa = 0 OR al.codigo_empresa = :codigo_empresa)
   AND (:id_pallet = 0 OR pa.id_pallet = :id_pallet)
   AND (:codigo_camara = 0 OR c.codigo_camara = :codigo_camara)
   AND (:codigo_produto = '0' OR p.codigo_produto = :codigo_produto)
   AND (:endereco = 0 OR COALESCE(e.busca, e.id_endereco_almoxarifado) = :endereco)
   AND p.sequencial_produto IS NOT NULL
   AND (p.sequencial_produto IN (SELECT numero FROM "morva.clausula_in" WHERE chave = 4)
        OR EXISTS (SELECT 1 FROM "morva.clausula_in" WHERE chave = 4 AND numero = 0))
   AND NOT EXISTS (SELECT 1 FROM "morva_pcp.lote_entrada" l WHERE l.id_pallet = pa.id_pallet))";
    // Each pass adds one SELECT, active only when its own flag is 'S' and no pallet is asked for.
    // With both flags 'N', boxes without a pallet do not appear.
    for (const char* flag : {"data_producao", "data_etiqueta"}) {
        // The conversion to std::string makes == compare characters; on two const char* it would
        // compare addresses. Production dates end at :fim, label dates at :fim_dia, so both must
        // be bound.
        const std::string range =
            std::string(flag) == "data_producao"
                ? "COALESCE(l.data_producao, l.data_impressa) BETWEEN :ini AND :fim"
                : "l.data_etiqueta BETWEEN :ini AND :fim_dia";
        // flag doubles as the parameter's name, giving for example "WHERE :data_etiqueta = 'S'".
        // The inner joins leave out boxes that lack a production table, product or warehouse.
        sql += "\nUNION ALL\nSELECT " + cols.withoutPallet + R"(
  FROM "morva_pcp.lote_entrada" l
  JOIN "morva_pcp.tabela_pcp" t ON t.id_tabela_pcp = l.id_tabela_pcp
  JOIN "morva_ven.produto" p ON p.sequencial_produto = l.sequencial_produto
  JOIN "morva_mat.almoxarifado" al ON al.codigo_almoxarifado = l.codigo_almoxarifado)" +
               std::string(kCaixaJoins) + "\n WHERE :" + flag +
               " = 'S' AND :id_pallet = 0 AND l.id_pallet IS NULL AND " + range + kCaixaFilters;
    }
    return sql;
}

}  // namespace

// Returns the text only; the caller binds the parameters. A name used many times is one parameter
// in SQLite. One left unbound reads as NULL, and since NULL = 0 is not true, its filter rejects
// the rows instead of being switched off.
std::string nativeStatement(Report report) {
    if (report == Report::Detailed) {
        // The code is reformatted from rastreabilidade when there is one, otherwise built from the
        // slaughter date, and NULL when both are missing. SQLite sorts NULL first by default, so
        // NULLS LAST is what sends rows without a chamber, boxes without a pallet among them, to
        // the end.
        return std::string("SELECT ") + kHeader +
               ", x.*,\n  CASE WHEN x.rastreabilidade IS NULL THEN CASE WHEN x.data_abate IS NULL "
               "THEN NULL ELSE " +
               kFormata + "('--D', x.codigo_empresa, x.codigo_sif, x.data_abate) END ELSE " +
               kReformata +
               "('--', x.codigo_empresa, x.rastreabilidade) END AS codigo_rastreabilidade\nFROM "
               "(SELECT DISTINCT * FROM (\n" +
               branches(detailedColumns(), false) +
               "\n)) x\nORDER BY codigo_camara NULLS LAST, id_endereco_almoxarifado, id_pallet, "
               "id_tabela_pcp NULLS LAST, "
               "codigo_produto, numero_caixa NULLS LAST";
    }
    // The inner query counts boxes per group and the window sum then totals them per pallet
    // without merging rows. A pallet with 30 boxes of one product and 12 of another gives two
    // rows, with quantidade_caixa 30 and 12 and quantidade_caixa_pallet 42 on both. Boxes without
    // a pallet share 'SEM PALLET' and so one total. A group without production dates shows a blank
    // period.
    return std::string("SELECT ") + kHeader +
           R"(, x.*, SUM(x.quantidade_caixa) OVER (PARTITION BY id_pallet) AS quantidade_caixa_pallet
FROM (SELECT id_pallet, codigo_camara, id_endereco_almoxarifado, descricao, descricao_camara, codigo_produto,
             descricao_produto, produto, id_item_tabela_pcp, id_ordem_venda,
             CASE WHEN MIN(data_producao) IS NULL THEN ' '
                  ELSE strftime('%d/%m/%Y', MIN(data_producao)) || ' à ' || strftime('%d/%m/%Y', MAX(data_producao)) END AS periodo_producao,
             MIN(data_producao) AS minima_data_producao, MAX(data_producao) AS maxima_data_producao,
             COUNT(id_lote_entrada) AS quantidade_caixa
        FROM (SELECT DISTINCT * FROM (
)" + branches(summaryColumns(), true) +
           R"(
        ))
       GROUP BY id_pallet, id_endereco_almoxarifado, descricao, codigo_camara, descricao_camara, codigo_produto,
                descricao_produto, produto, id_ordem_venda, id_item_tabela_pcp) x
ORDER BY x.codigo_camara NULLS LAST, x.id_endereco_almoxarifado, x.id_pallet, x.codigo_produto, x.id_ordem_venda NULLS LAST)";
}

}  // namespace bench
