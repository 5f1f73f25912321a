// The lookup statements of the report's criteria (see lookup_statements.h).
#include "lookup_statements.h"

namespace dbtest {

// The lookup statements exactly as the search buttons send them, with their conditions.
const char* const kLookups[kLookupCount] = {
    "SELECT /*PRG #8028*/ c.codigo_camara \"Código\", c.descricao \"Câmara\"   FROM "
    "morva_mat.camara c ",
    "SELECT /*PRG #8028*/ p.Id_Pallet \"Pallet\", nvl(c.descricao,'Nenhuma') \"Câmara\"   FROM "
    "morva_pcp.pallet p       "
    ",morva_mat.camara c  WHERE p.id_camara = c.id_camara(+)    AND c.codigo_camara = 5",
    " select nvl(e.busca, e.id_endereco_almoxarifado) \"Endereço Almoxarifado\"  ,e.descricao  "
    "\"Descrição Almoxarifado\"   "
    "from  morva_mat.endereco_almoxarifado e,        morva_mat.camara c  where e.id_camara = "
    "c.id_camara(+) and "
    "c.codigo_camara = 5 order by id_endereco_almoxarifado ",
    "SELECT /*PRG #8028*/ DISTINCT t.Id_Tabela_Pcp \"N° Ordem de Produção\", t.descricao "
    "\"Descrição\"   FROM "
    "morva_pcp.tabela_pcp t       ,morva_pcp.item_tabela_pcp it       ,morva_ven.produto p       "
    ",morva_pcp.linha_producao lp  "
    "WHERE t.id_tabela_pcp = it.id_tabela_pcp    AND it.sequencial_produto = p.sequencial_produto  "
    "  AND t.id_linha_producao   "
    "= lp.id_linha_producao(+)    AND p.codigo_produto      = 'P''1'   AND lp.codigo_empresa     = "
    "1",
    "SELECT /*PRG #8028*/ DISTINCT p.codigo_produto \"Código\", p.descricao \"Descrição\"   FROM "
    "morva_pcp.tabela_pcp t       "
    ",morva_pcp.item_tabela_pcp it       ,morva_ven.produto p       ,morva_pcp.linha_producao lp  "
    "WHERE t.id_tabela_pcp = "
    "it.id_tabela_pcp    AND it.sequencial_produto = p.sequencial_produto    AND "
    "t.id_linha_producao   = "
    "lp.id_linha_producao(+)    AND t.id_tabela_pcp     = 300   AND lp.codigo_empresa     = 1",
    "SELECT pm.id_produto_mix \"Código\",        pm.descricao \"Descrição\"    FROM "
    "morva_ven.produto_mix pm  ORDER BY "
    "pm.id_produto_mix ASC",
    " select p.codigo_pais \"Código\",           p.descricao  \"Descrição\"      from "
    "morva_fis.pais p             where "
    "exists (select 1                            from morva_ven.ordem_venda ov                "
    "where ov.pais_destino  = "
    "p.id_pais )   order by p.descricao     ",
};

}  // namespace dbtest
