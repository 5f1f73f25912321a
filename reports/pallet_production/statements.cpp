// The report statements. The texts below are the plant's own and are kept verbatim: their quirks
// (the reversed outer-join marker, the production-date range without the end-of-day fraction,
// the grouping by every column) are part of the report's results.
#include "reports/pallet_production/statements.h"

#include <sstream>

namespace pallet_production {

// Holds the two SQL texts behind the report, a set of neutral parameter values and a splitter into
// lines. The detailed text gives a row per box and the summary text counts boxes; both gather rows
// from four branches, remove duplicates by grouping and take the same 22 parameters. The product
// mix is not one of them: both texts read it from key 4 of morva.clausula_in, so that key has to
// be filled before either runs. statementLines turns a text into a list of lines, and
// parametersAllOff gives the values that switch the criteria off.
const char* const kRelatorioAna = R"sql(SELECT /*PRG #8028*/
       USER p_usuario
     , decode(:codigo_empresa,0,'Todas', (select y.codigo_empresa || ' - ' || y.razao_social from morva_fis.empresa y where y.codigo_empresa = :codigo_empresa)) p_empresa
     , decode(:id_pallet,     0,'Todos',:id_pallet) p_pallet
     , decode(:codigo_camara,     0,'Todos',:codigo_camara) p_camara
     , decode(:ID_ENDERECO_ALMOXARIFADO,0,'Todos',:ID_ENDERECO_ALMOXARIFADO) P_ID_ENDERECO_ALMOXARIFADO
     , decode(:id_tabela_pcp, 0,'Todas',:id_tabela_pcp) p_ordem_producao
     , decode(:codigo_produto,'0','Todos', (select y.codigo_produto || ' - ' || y.descricao from morva_ven.produto y where y.codigo_produto = :codigo_produto)) p_produto
     , decode(:data_producao,'N',decode(:data_etiqueta,'N','Todas', to_char(:data_producao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_producao_fim,'DD/MM/YYYY')),to_char(:data_producao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_producao_fim,'DD/MM/YYYY')) p_data_producao
     , decode(:data_alocacao,'N','Todas',to_char(:data_alocacao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_alocacao_fim,'DD/MM/YYYY')) p_data_alocacao
     , decode(:data_abate,'N','Todas',to_char(:data_abate_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_abate_fim,'DD/MM/YYYY')) p_data_abate
     , decode(:codigo_pais,0,'Todos', (select codigo_pais || ' - ' || descricao from morva_fis.pais where codigo_pais = :codigo_pais) ) p_destino
     , :cabecalho_mix p_mix
     , decode(:valida_palletizacao, 0, 'Todas', 1, 'Linhas Palletizadas') p_valida_palletizacao
     , X.*
     , decode(X.rastreabilidade,null,decode(X.data_abate, NULL, NULL, morva_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(x.codigo_empresa, x.codigo_sif, x.data_abate)),morva_pcp.pkg_parametros.REFORMATA_COD_RASTREABILIDADE(x.codigo_empresa, X.rastreabilidade)) codigo_rastreabilidade

 FROM(
      SELECT
               x.id_pallet
             , x.data_alocacao
             , x.usuario_alocacao
             , x.codigo_camara
             , x.descricao_camara
             , x.id_tabela_pcp
             , x.descricao_tabela_pcp
             , x.codigo_produto
             , x.descricao_produto
             , x.produto
             , x.numero_caixa
             , x.data_producao
             , x.quantidade
             , x.peso_liquido
             , x.peso_bruto
             , x.quantidade_caixa
             , x.id_endereco_almoxarifado
             , x.descricao
             , x.data_abate
             , x.codigo_sif
             , x.id_ordem_venda
             , x.rastreabilidade
             , x.data_etiqueta
             , x.codigo_empresa
             FROM(
                    --Pallets e caixas relacionadas--
                    SELECT
                           to_char(pa.id_pallet) id_pallet
                         , pa.data_alocacao
                         , pa.usuario_alocacao
                         , c.codigo_camara
                         , (c.codigo_camara || '-' || c.descricao) descricao_camara
                         , t.id_tabela_pcp
                         , decode(t.descricao,null,'SEM O.P.', t.id_tabela_pcp || '-' || t.descricao) descricao_tabela_pcp
                         , p.codigo_produto
                         , p.descricao descricao_produto
                         , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                         , l.numero_caixa
                         , nvl(l.data_producao, l.data_impressa) data_producao
                         , l.quantidade
                         , l.peso peso_liquido
                         , l.peso + l.tara_total peso_bruto
                         , decode(l.id_lote_entrada,null,0,1) quantidade_caixa
                         , decode(e.id_endereco_almoxarifado,null,0,e.id_endereco_almoxarifado) id_endereco_almoxarifado
                         , decode(e.descricao,null,'Sem Endereçamento do Almoxarifado',e.descricao)descricao
                         , l.data_abate
                         , l.codigo_sif
                         , i.id_ordem_venda
                         , i.rastreabilidade
                         , l.data_etiqueta
                         , NVL(i.codigo_empresa, t.codigo_empresa) codigo_empresa
                      FROM morva_pcp.linha_producao lp
                         , morva_pcp.lote_entrada   l
                         , morva_ven.produto        p
                         , morva_ven.linha          lh
                         , morva_pcp.tabela_pcp     t
                         , morva_pcp.item_tabela_pcp i
                         , morva_mat.camara         c
                         , morva_mat.endereco_almoxarifado e
                         , morva_pcp.pallet         pa
                         , morva_mat.almoxarifado   al
                         , morva_ven.ordem_venda ov
                         , morva_fis.pais  pais
                     WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                       AND l.sequencial_produto        = p.sequencial_produto(+)
                       AND pa.id_endereco_almoxarifado = e.id_endereco_almoxarifado(+)
                       AND p.sequencial_linha          = lh.sequencial_linha(+)
                       AND pa.id_pallet                = l.id_pallet
                       AND t.id_tabela_pcp(+)          = l.id_tabela_pcp
                       AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                       AND pa.id_camara                = c.id_camara(+)
                       AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                       AND ov.pais_destino             = pais.id_pais (+)
                       AND l.expedido                  = 0
                       AND l.cancelado                 = 0
                       AND l.codigo_almoxarifado       = al.codigo_almoxarifado(+)
                       AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                       AND nvl(pa.id_pallet,0)         = decode(:id_pallet,       0,nvl(pa.id_pallet,0),      :id_pallet)
                       AND nvl(c.codigo_camara,0)      = decode(:codigo_camara,       0,nvl(c.codigo_camara,0),      :codigo_camara)
                       AND nvl(p.codigo_produto,'0')            = decode(:codigo_produto, '0',nvl(p.codigo_produto,'0'),        :codigo_produto)
                       AND nvl(l.numero_caixa,'0')     = decode(:numero_caixa,   '0',nvl(l.numero_caixa,'0'), :numero_caixa)
                       AND nvl(l.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(l.id_tabela_pcp,0),   :id_tabela_pcp)
                       AND ( (:data_producao = 'N') OR (nvl(l.data_producao, l.data_impressa) BETWEEN :data_producao_ini AND :data_producao_fim))
                       AND ( (:data_etiqueta = 'N') OR (l.data_etiqueta  BETWEEN :data_producao_ini AND trunc(:data_producao_fim)+0.99999))
                       AND ( (:data_alocacao = 'N') OR (pa.data_alocacao BETWEEN :data_alocacao_ini AND trunc(:data_alocacao_fim)+0.99999))
                       AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                       AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                       AND nvl(nvl(e.busca, e.id_endereco_almoxarifado),0)  = decode(:ID_ENDERECO_ALMOXARIFADO,0,nvl(nvl(e.busca, e.id_endereco_almoxarifado),0),:ID_ENDERECO_ALMOXARIFADO)
                       AND nvl(pais.codigo_pais ,0)           = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                       AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                                union all
                                                              select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                     AND  ( ( :P_DATABASE = 0 )
                         OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )

                    union all
                    --Pallets sem caixas alocadas

                    SELECT
                           to_char(pa.id_pallet) id_pallet
                         , pa.data_alocacao
                         , pa.usuario_alocacao
                         , c.codigo_camara
                         , (c.codigo_camara || '-' || c.descricao) descricao_camara
                         , null id_tabela_pcp
                         , 'Pallet sem Etiquetas Alocadas' descricao_tabela_pcp
                         , p.codigo_produto
                         , p.descricao descricao_produto
                         , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                         , null numero_caixa
                         , null data_producao
                         , 0 quantidade
                         , 0 peso_liquido
                         , 0 peso_bruto
                         , 0 quantidade_caixa
                         , decode(e.id_endereco_almoxarifado,null,0,e.id_endereco_almoxarifado) id_endereco_almoxarifado
                         , decode(e.descricao,null,'Sem Endereçamento do Almoxarifado',e.descricao)descricao
                         , null data_abate
                         , null codigo_sif
                         , null id_ordem_venda
                         , null rastreabilidade
                         , null data_etiqueta
                         , al.codigo_empresa codigo_empresa
                      FROM morva_pcp.pallet         pa
                         , morva_ven.produto        p
                         , morva_ven.linha          lh
                         , morva_mat.camara         c
                         , morva_mat.endereco_almoxarifado e
                         , morva_mat.almoxarifado   al
                     WHERE pa.sequencial_produto = p.sequencial_produto (+)
                       and pa.id_endereco_almoxarifado = e.id_endereco_almoxarifado(+)
                       AND p.sequencial_linha          = lh.sequencial_linha(+)
                       AND e.codigo_almoxarifado       = al.codigo_almoxarifado(+)
                       and pa.id_camara                = c.id_camara (+)
                       AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                       AND nvl(pa.id_pallet,0)         = decode(:id_pallet,       0,nvl(pa.id_pallet,0),      :id_pallet)
                       AND nvl(c.codigo_camara,0)      = decode(:codigo_camara,       0,nvl(c.codigo_camara,0),      :codigo_camara)
                       AND nvl(p.codigo_produto,'0')            = decode(:codigo_produto, '0',nvl(p.codigo_produto,'0'),        :codigo_produto)
                       AND nvl(nvl(e.busca, e.id_endereco_almoxarifado),0)  = decode(:ID_ENDERECO_ALMOXARIFADO,0,nvl(nvl(e.busca, e.id_endereco_almoxarifado),0),:ID_ENDERECO_ALMOXARIFADO)
                       AND p.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                                union all
                                                              select p.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                       and not exists (select 1 from morva_pcp.lote_entrada l where l.id_pallet = pa.id_pallet)
                       and ((nvl(:id_pallet,0) > 0) or (nvl(:ID_ENDERECO_ALMOXARIFADO,0) > 0))

                    UNION ALL

                    --Caixas sem Pallet Data Produção--
                    SELECT
                           'SEM PALLET' id_pallet
                         , NULL data_alocacao
                         , NULL usuario_alocacao
                         , NULL codigo_camara
                         , 'SEM CAMARA' descricao_camara
                         , t.id_tabela_pcp
                         , decode(t.descricao,null,'SEM O.P.', t.id_tabela_pcp || '-' || t.descricao) descricao_tabela_pcp
                         , p.codigo_produto
                         , p.descricao descricao_produto
                         , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                         , l.numero_caixa
                         , nvl(l.data_producao, l.data_impressa) data_producao
                         , l.quantidade
                         , l.peso peso_liquido
                         , l.peso + l.tara_total peso_bruto
                         , decode(l.id_lote_entrada,null,0,1) quantidade_caixa
                         , 0 id_endereco_aloxarifado
                         ,'Sem Endereçamento do Almoxarifado ' descricao
                         , l.data_abate
                         , l.codigo_sif
                         , i.id_ordem_venda
                         , i.rastreabilidade
                         , l.data_etiqueta
                         , NVL(i.codigo_empresa, t.codigo_empresa) codigo_empresa
                      FROM morva_pcp.linha_producao lp
                         , morva_pcp.lote_entrada   l
                         , morva_ven.produto        p
                         , morva_ven.linha          lh
                         , morva_pcp.tabela_pcp     t
                         , morva_pcp.item_tabela_pcp i
                         , morva_mat.almoxarifado    al
                         , morva_ven.ordem_venda ov
                         , morva_fis.pais  pais
                     WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                       AND l.sequencial_produto        = p.sequencial_produto
                       AND p.sequencial_linha          = lh.sequencial_linha(+)
                       AND l.id_pallet                 IS NULL
                       AND t.id_tabela_pcp             = l.id_tabela_pcp(+)
                       AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                       AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                       AND ov.pais_destino             = pais.id_pais (+)
                       AND l.expedido                  = 0
                       AND l.cancelado                 = 0
                       AND l.codigo_almoxarifado       = al.codigo_almoxarifado
                       AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                       AND :id_pallet                  = 0
                       AND p.codigo_produto            = decode(:codigo_produto, '0',p.codigo_produto,        :codigo_produto)
                       AND nvl(l.numero_caixa,0)       = decode(:numero_caixa,   '0',l.numero_caixa,          :numero_caixa)
                       AND nvl(l.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(l.id_tabela_pcp,0),   :id_tabela_pcp)
                       AND :data_producao              = 'S'
                       AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                       AND nvl(l.data_producao, l.data_impressa) BETWEEN :data_producao_ini AND :data_producao_fim
                       AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                       AND nvl(pais.codigo_pais ,0)           = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                       AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                                union all
                                                              select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                     AND  ( ( :P_DATABASE = 0 )
                         OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )


                     UNION ALL

                    --Caixas sem Pallet Data Etiqueta--
                    SELECT
                           'SEM PALLET' id_pallet
                         , NULL data_alocacao
                         , NULL usuario_alocacao
                         , NULL codigo_camara
                         , 'SEM CAMARA' descricao_camara
                         , t.id_tabela_pcp
                         , decode(t.descricao,null,'SEM O.P.', t.id_tabela_pcp || '-' || t.descricao) descricao_tabela_pcp
                         , p.codigo_produto
                         , p.descricao descricao_produto
                         , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                         , l.numero_caixa
                         , nvl(l.data_producao, l.data_impressa) data_producao
                         , l.quantidade
                         , l.peso peso_liquido
                         , l.peso + l.tara_total peso_bruto
                         , decode(l.id_lote_entrada,null,0,1) quantidade_caixa
                         , 0 id_endereco_aloxarifado
                         ,'Sem Endereçamento do Almoxarifado ' descricao
                         , l.data_abate
                         , l.codigo_sif
                         , i.id_ordem_venda
                         , i.rastreabilidade
                         , l.data_etiqueta
                         , NVL(i.codigo_empresa, t.codigo_empresa) codigo_empresa
                      FROM morva_pcp.linha_producao lp
                         , morva_pcp.lote_entrada   l
                         , morva_ven.produto        p
                         , morva_ven.linha          lh
                         , morva_pcp.tabela_pcp     t
                         , morva_pcp.item_tabela_pcp i
                         , morva_mat.almoxarifado    al
                         , morva_ven.ordem_venda ov
                         , morva_fis.pais  pais
                     WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                       AND l.sequencial_produto        = p.sequencial_produto
                       AND p.sequencial_linha          = lh.sequencial_linha(+)
                       AND l.id_pallet                 IS NULL
                       AND t.id_tabela_pcp             = l.id_tabela_pcp(+)
                       AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                       AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                       AND ov.pais_destino             = pais.id_pais (+)
                       AND l.expedido                  = 0
                       AND l.cancelado                 = 0
                       AND l.codigo_almoxarifado       = al.codigo_almoxarifado
                       AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                       AND :id_pallet                  = 0
                       AND p.codigo_produto            = decode(:codigo_produto, '0',p.codigo_produto,        :codigo_produto)
                       AND nvl(l.numero_caixa,0)       = decode(:numero_caixa,   '0',l.numero_caixa,          :numero_caixa)
                       AND nvl(l.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(l.id_tabela_pcp,0),   :id_tabela_pcp)
                       AND :data_etiqueta              = 'S'
                       AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                       AND l.data_etiqueta             BETWEEN :data_producao_ini AND trunc(:data_producao_fim)+0.99999
                       AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                       AND nvl(pais.codigo_pais ,0)           = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                       AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                                union all
                                                              select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                       AND  ( ( :P_DATABASE = 0 )
                           OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )

                    )x

      GROUP BY x.id_pallet
             , x.data_alocacao
             , x.usuario_alocacao
             , x.codigo_camara
             , x.descricao_camara
             , x.id_tabela_pcp
             , x.descricao_tabela_pcp
             , x.codigo_produto
             , x.descricao_produto
             , x.produto
             , x.numero_caixa
             , x.data_producao
             , x.quantidade
             , x.peso_liquido
             , x.peso_bruto
             , x.quantidade_caixa
             , x.id_endereco_almoxarifado
             , x.descricao
             , x.data_abate
             , x.codigo_sif
             , x.id_ordem_venda
             , x.rastreabilidade
             , x.data_etiqueta
             , x.codigo_empresa
     )X
ORDER BY codigo_camara,id_endereco_almoxarifado ,id_pallet, id_tabela_pcp, codigo_produto, numero_caixa)sql";

// The summary is built in two groupings over the same kinds of branches as the detailed text. The
// inner one includes id_lote_entrada and makes one row per box, even when a box without a pallet
// came from both the production-date and the label-date branch. The outer one then counts those
// boxes for each pallet, product, sales order and production order item. Removing the inner
// grouping would count such a box twice.
const char* const kRelatorioSint = R"sql(SELECT /*PRG #8028*/
       USER p_usuario
     , decode(:codigo_empresa,0,'Todas', (select y.codigo_empresa || ' - ' || y.razao_social from morva_fis.empresa y where y.codigo_empresa = :codigo_empresa)) p_empresa
     , decode(:id_pallet,     0,'Todos',:id_pallet) p_pallet
     , decode(:codigo_camara,     0,'Todos',:codigo_camara) p_camara
     , decode(:id_tabela_pcp, 0,'Todas',:id_tabela_pcp) p_ordem_producao
     , decode(:ID_ENDERECO_ALMOXARIFADO,0,'Todos',:ID_ENDERECO_ALMOXARIFADO) P_ID_ENDERECO_ALMOXARIFADO
     , decode(:codigo_produto,'0','Todos', (select y.codigo_produto || ' - ' || y.descricao from morva_ven.produto y where y.codigo_produto = :codigo_produto)) p_produto
     , decode(:data_producao,'N',decode(:data_etiqueta,'N','Todas', to_char(:data_producao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_producao_fim,'DD/MM/YYYY')),to_char(:data_producao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_producao_fim,'DD/MM/YYYY')) p_data_producao
     , decode(:data_alocacao,'N','Todas',to_char(:data_alocacao_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_alocacao_fim,'DD/MM/YYYY')) p_data_alocacao
     , decode(:valida_palletizacao, 0, 'Todas', 1, 'Linhas Palletizadas') p_valida_palletizacao
     , x.*
     , SUM(x.quantidade_caixa) over(PARTITION BY id_pallet) quantidade_caixa_pallet
     , decode(:data_abate,'N','Todas',to_char(:data_abate_ini,'DD/MM/YYYY') || ' à ' ||  to_char(:data_abate_fim,'DD/MM/YYYY')) p_data_abate
     , decode(:codigo_pais,0,'Todos', (select codigo_pais || ' - ' || descricao from morva_fis.pais where codigo_pais = :codigo_pais) ) p_destino
     , :cabecalho_mix p_mix
 FROM(
      SELECT
             x.id_pallet
           , x.codigo_camara
           , x.id_endereco_almoxarifado
           , x.descricao
           , x.descricao_camara
           , x.codigo_produto
           , x.descricao_produto
           , x.produto
           , x.id_item_tabela_pcp
           , x.id_ordem_venda
           , decode(MIN(x.data_producao),NULL,' ', MIN(x.data_producao) || ' à ' || MAX(x.data_producao)) periodo_producao
           , MIN(x.data_producao) minima_data_producao
           , MAX(x.data_producao) maxima_data_producao
           , COUNT(x.id_lote_entrada) quantidade_caixa

       FROM(
            SELECT
                   x.id_pallet
                 , x.codigo_camara
                 , x.id_endereco_almoxarifado
                 , x.descricao
                 , x.descricao_camara
                 , x.codigo_produto
                 , x.descricao_produto
                 , x.produto
                 , x.id_ordem_venda
                 , x.data_producao
                 , x.id_lote_entrada
                 , x.id_item_tabela_pcp
             FROM(
                  --Pallets e caixas relacionadas--
                  SELECT
                         to_char(pa.id_pallet) id_pallet
                       , c.codigo_camara codigo_camara
                       , (c.codigo_camara || '-' || to_char(c.descricao)) descricao_camara
                       , p.codigo_produto
                       , p.descricao descricao_produto
                       , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                       , nvl(l.data_producao, l.data_impressa) data_producao
                       , l.id_lote_entrada
                       , decode(e.id_endereco_almoxarifado,null,0,e.id_endereco_almoxarifado) id_endereco_almoxarifado
                       , decode(e.descricao,null,'Sem Endereçamento do Almoxarifado',e.descricao)descricao
                       , i.id_ordem_venda
                       , i.id_item_tabela_pcp
                       , l.data_etiqueta
                    FROM morva_pcp.linha_producao lp
                       , morva_pcp.lote_entrada   l
                       , morva_ven.produto        p
                       , morva_ven.linha          lh
                       , morva_pcp.pallet         pa
                       , morva_pcp.tabela_pcp     t
                       , morva_pcp.item_tabela_pcp i
                       , morva_mat.camara         c
                       , morva_mat.endereco_almoxarifado e
                       , morva_mat.almoxarifado           al
                       , morva_ven.ordem_venda ov
                       , morva_fis.pais  pais
                   WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                     AND l.sequencial_produto        = p.sequencial_produto(+)
                     AND p.sequencial_linha          = lh.sequencial_linha(+)
                     AND pa.id_pallet                = l.id_pallet
                     AND t.id_tabela_pcp(+)          = l.id_tabela_pcp
                     AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                     AND pa.id_camara                = c.id_camara(+)
                     AND pa.id_endereco_almoxarifado = e.id_endereco_almoxarifado(+)
                     AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                     AND ov.pais_destino             = pais.id_pais (+)
                     AND l.expedido                  = 0
                     AND l.cancelado                 = 0
                     AND e.codigo_almoxarifado       = al.codigo_almoxarifado(+)
                     AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                     AND nvl(l.id_pallet,0)          = decode(:id_pallet,       0, nvl(l.id_pallet,0),       :id_pallet)
                     AND nvl(c.codigo_camara,0)      = decode(:codigo_camara,       0, nvl(c.codigo_camara,0),   :codigo_camara)
                     AND nvl(p.codigo_produto,'0')   = decode(:codigo_produto, '0',nvl(p.codigo_produto,'0'),:codigo_produto)
                     AND nvl(l.numero_caixa,'0')     = decode(:numero_caixa,   '0',nvl(l.numero_caixa,'0'),  :numero_caixa)
                     AND nvl(t.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(t.id_tabela_pcp,0),    :id_tabela_pcp)
                     AND ( (:data_producao = 'N') OR (nvl(l.data_producao, l.data_impressa) BETWEEN :data_producao_ini AND :data_producao_fim) )
                     AND ( (:data_etiqueta = 'N') OR (l.data_etiqueta  BETWEEN :data_producao_ini AND trunc(:data_producao_fim)+0.99999) )
                     AND ( (:data_alocacao = 'N') OR (pa.data_alocacao BETWEEN :data_alocacao_ini AND trunc(:data_alocacao_fim)+0.99999) )
                     AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                     AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                     AND nvl(nvl(e.busca, e.id_endereco_almoxarifado),0)  = decode(:ID_ENDERECO_ALMOXARIFADO,0,nvl(nvl(e.busca, e.id_endereco_almoxarifado),0),:ID_ENDERECO_ALMOXARIFADO)
                     AND nvl(pais.codigo_pais ,0)           = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                     AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                              union all
                                                            select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                     AND  ( ( :P_DATABASE = 0 )
                         OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )


                  union all
                    --Pallets sem caixas alocadas

                    SELECT
                           to_char(pa.id_pallet) id_pallet
                         , c.codigo_camara
                         , (c.codigo_camara || '-' || c.descricao) descricao_camara
                         , p.codigo_produto
                         , p.descricao descricao_produto
                         , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                         , null data_producao
                         , null id_lote_entrada
                         , decode(e.id_endereco_almoxarifado,null,0,e.id_endereco_almoxarifado) id_endereco_almoxarifado
                         , decode(e.descricao,null,'Sem Endereçamento do Almoxarifado',e.descricao)descricao
                         , null id_ordem_venda
                         , null id_item_tabela_pcp
                         , null data_etiqueta
                      FROM morva_pcp.pallet         pa
                         , morva_ven.produto        p
                         , morva_mat.endereco_almoxarifado e
                         , morva_mat.almoxarifado   al
                         , morva_ven.linha          lh
                         , morva_mat.camara         c

                     WHERE pa.sequencial_produto = p.sequencial_produto (+)
                       and pa.id_endereco_almoxarifado = e.id_endereco_almoxarifado(+)
                       AND p.sequencial_linha          = lh.sequencial_linha(+)
                       AND e.codigo_almoxarifado       = al.codigo_almoxarifado(+)
                       and pa.id_camara                = c.id_camara (+)
                       AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                       AND nvl(pa.id_pallet,0)         = decode(:id_pallet,       0,nvl(pa.id_pallet,0),      :id_pallet)
                       AND nvl(c.codigo_camara,0)      = decode(:codigo_camara,       0,nvl(c.codigo_camara,0),      :codigo_camara)
                       AND nvl(p.codigo_produto,'0')            = decode(:codigo_produto, '0',nvl(p.codigo_produto,'0'),        :codigo_produto)
                       AND nvl(nvl(e.busca, e.id_endereco_almoxarifado),0)  = decode(:ID_ENDERECO_ALMOXARIFADO,0,nvl(nvl(e.busca, e.id_endereco_almoxarifado),0),:ID_ENDERECO_ALMOXARIFADO)
                       AND p.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                                union all
                                                              select p.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                       and not exists (select 1 from morva_pcp.lote_entrada l where l.id_pallet = pa.id_pallet)
                       and ((nvl(:id_pallet,0) > 0) or (nvl(:ID_ENDERECO_ALMOXARIFADO,0) > 0))


                  UNION ALL

                  --Caixas sem Pallet data de produção--
                  SELECT
                         'SEM PALLET' id_pallet
                       , NULL codigo_camara
                       , 'SEM CAMARA' descricao_camara
                       , p.codigo_produto
                       , p.descricao descricao_produto
                       , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                       , nvl(l.data_producao, l.data_impressa) data_producao
                       , l.id_lote_entrada
                       , 0  id_endereco_almoxarifado
                       , 'Sem Endereçamento do Almoxarifado'descricao
                       , i.id_ordem_venda
                       , i.id_item_tabela_pcp
                       , l.data_etiqueta
                    FROM morva_pcp.linha_producao lp
                       , morva_pcp.lote_entrada   l
                       , morva_ven.produto        p
                       , morva_ven.linha          lh
                       , morva_pcp.tabela_pcp     t
                       , morva_pcp.item_tabela_pcp i
                       , morva_mat.almoxarifado    al
                       , morva_ven.ordem_venda ov
                       , morva_fis.pais  pais
                   WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                     AND l.sequencial_produto        = p.sequencial_produto
                     AND p.sequencial_linha          = lh.sequencial_linha(+)
                     AND l.id_pallet                 IS NULL
                     AND t.id_tabela_pcp             = l.id_tabela_pcp(+)
                     AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                     AND l.expedido                  = 0
                     AND l.cancelado                 = 0
                     AND l.codigo_almoxarifado       = al.codigo_almoxarifado
                     AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                     AND ov.pais_destino             = pais.id_pais (+)
                     AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                     AND :id_pallet                  = 0
                     AND p.codigo_produto            = decode(:codigo_produto, '0',p.codigo_produto,        :codigo_produto)
                     AND nvl(l.numero_caixa,0)       = decode(:numero_caixa,   '0',nvl(l.numero_caixa,0),          :numero_caixa)
                     AND nvl(t.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(t.id_tabela_pcp,0),   :id_tabela_pcp)
                     AND :data_producao              = 'S'
                     AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                     AND nvl(l.data_producao, l.data_impressa) BETWEEN trunc(:data_producao_ini) AND (trunc(:data_producao_fim))
                     AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                     AND nvl(pais.codigo_pais ,0)           = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                     AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                              union all
                                                            select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                     AND  ( ( :P_DATABASE = 0 )
                         OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )


                  UNION ALL

                     --Caixas sem Pallet data de etiqueta--
                  SELECT
                         'SEM PALLET' id_pallet
                       , NULL codigo_camara
                       , 'SEM CAMARA' descricao_camara
                       , p.codigo_produto
                       , p.descricao descricao_produto
                       , decode(p.codigo_produto,null,' ',p.codigo_produto || '-' || p.descricao) produto
                       , nvl(l.data_producao, l.data_impressa) data_producao
                       , l.id_lote_entrada
                       , 0  id_endereco_almoxarifado
                       , 'Sem Endereçamento do Almoxarifado'descricao
                       , i.id_ordem_venda
                       , i.id_item_tabela_pcp
                       , l.data_etiqueta
                    FROM morva_pcp.linha_producao lp
                       , morva_pcp.lote_entrada   l
                       , morva_ven.produto        p
                       , morva_ven.linha          lh
                       , morva_pcp.tabela_pcp     t
                       , morva_pcp.item_tabela_pcp i
                       , morva_mat.almoxarifado    al
                       , morva_ven.ordem_venda ov
                       , morva_fis.pais  pais
                   WHERE l.id_linha_producao         = lp.id_linha_producao(+)
                     AND l.sequencial_produto        = p.sequencial_produto
                     AND p.sequencial_linha          = lh.sequencial_linha(+)
                     AND l.id_pallet                 IS NULL
                     AND t.id_tabela_pcp             = l.id_tabela_pcp(+)
                     AND l.id_item_tabela_pcp        = i.id_item_tabela_pcp(+)
                     AND ov.id_ordem_venda(+)        = i.id_ordem_venda
                     AND ov.pais_destino             = pais.id_pais (+)
                     AND l.expedido                  = 0
                     AND l.cancelado                 = 0
                     AND l.codigo_almoxarifado       = al.codigo_almoxarifado
                     AND ((al.codigo_empresa IS NULL)OR(nvl(al.codigo_empresa,0)    = decode(:codigo_empresa,  0,nvl(al.codigo_empresa,0), :codigo_empresa)))
                     AND :id_pallet                  = 0
                     AND p.codigo_produto            = decode(:codigo_produto, '0',p.codigo_produto,        :codigo_produto)
                     AND nvl(l.numero_caixa,0)       = decode(:numero_caixa,   '0',l.numero_caixa,          :numero_caixa)
                     AND nvl(t.id_tabela_pcp,0)      = decode(:id_tabela_pcp,   0,nvl(t.id_tabela_pcp,0),   :id_tabela_pcp)
                     AND :data_etiqueta              = 'S'
                     AND l.data_etiqueta             BETWEEN trunc(:data_producao_ini) AND (trunc(:data_producao_fim)+0.99999)
                     AND ( (:data_abate    = 'N') OR (l.data_abate BETWEEN :data_abate_ini AND trunc(:data_abate_fim)+0.99999) )
                     AND nvl(lh.valida_palletizacao_expedicao,0) = decode(:valida_palletizacao, 0, nvl(lh.valida_palletizacao_expedicao,0),1)
                     AND nvl(pais.codigo_pais ,0)     = decode(:codigo_pais , 0 , nvl(pais.codigo_pais ,0) , :codigo_pais )
                     AND i.sequencial_produto           IN (select numero from morva.clausula_in where chave = 4
                                                              union all
                                                            select i.sequencial_produto from morva.clausula_in where chave = 4 and numero = 0   )
                     AND  ( ( :P_DATABASE = 0 )
                         OR ( (:P_DATABASE = 1) AND (((L.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (L.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND (L.DATA_ETIQUETA <= :DATA_BASE )) ) )

                  )x

                  GROUP BY x.id_pallet
                         , x.codigo_camara
                         , x.id_endereco_almoxarifado
                         , x.descricao
                         , x.descricao_camara
                         , x.codigo_produto
                         , x.descricao_produto
                         , x.produto
                         , x.id_ordem_venda
                         , x.data_producao
                         , x.data_producao
                         , x.id_lote_entrada
                         , x.id_item_tabela_pcp
           )x

      GROUP BY  id_pallet
              , id_endereco_almoxarifado
              , descricao
              , codigo_camara
              , descricao_camara
              , codigo_produto
              , descricao_produto
              , produto
              , id_ordem_venda
              , id_item_tabela_pcp
     )x
ORDER BY x.codigo_camara,x.id_endereco_almoxarifado,x.id_pallet, x.codigo_produto, x.id_ordem_venda)sql";

// Gives a value to each of the 22 parameters of both texts, chosen so that the criteria are off;
// the groups below hold 7, 2, 4, 7, 1 and 1 of them. With these values only the branch of boxes on
// a pallet can return rows: the empty pallets need a pallet or address above 0, and the boxes
// without a pallet need a date flag of 'S'. The mix is not set here, so key 4 must hold 0 or a
// list of products for rows to come back.
db::Params parametersAllOff(const db::DateTime& day) {
    db::Params p;
    // Zero is what the decode in each of these criteria takes as no choice. A null would not do:
    // it matches neither the 0 nor a real code, the comparison is then unknown, and the rows are
    // lost. For valida_palletizacao, 0 accepts any product line, while another value asks for
    // lines marked 1.
    for (const char* name : {"codigo_empresa", "id_pallet", "codigo_camara", "id_tabela_pcp",
                             "ID_ENDERECO_ALMOXARIFADO", "valida_palletizacao", "codigo_pais"})
        p.set(name, 0.0);
    // The product code is text, so its neutral value is the character '0', the one the statements'
    // decode looks for and ordemProducaoLookup also takes as any product.
    p.set("codigo_produto", "0");
    // Here too the neutral value is text, as the statements test :numero_caixa against '0'. The
    // box number only narrows the rows; it has no p_ column in the heading.
    p.set("numero_caixa", "0");
    // The flags are compared with exact letters: 'N' makes a range test pass without looking at
    // the dates, and 'S' is what opens the branches of boxes without a pallet. A value other than
    // these two would apply the ranges to boxes on a pallet and still leave the others out.
    for (const char* name : {"data_producao", "data_etiqueta", "data_alocacao", "DATA_ABATE"})
        p.set(name, "N");
    // No test depends on these dates while the flags are 'N' and P_DATABASE is 0, and the heading
    // shows 'Todas' in their place. They are still given a real day, because Oracle needs a value
    // for each parameter named in a statement, used or not. A caller that turns one flag on gets a
    // range of that single day until it sets the limits.
    for (const char* name : {"data_producao_ini", "data_producao_fim", "data_alocacao_ini",
                             "data_alocacao_fim", "data_abate_ini", "data_abate_fim", "DATA_BASE"})
        p.set(name, day);
    // Only the heading column p_mix reads this text. It filters nothing, so it has to be kept in
    // agreement with what key 4 holds.
    p.set("cabecalho_mix", "Todos");
    // At 0 the reference date is not applied; DATA_BASE above counts only once this is 1.
    p.set("P_DATABASE", 0);
    return p;
}

// Cuts a text at its line feeds and keeps the order and the blank lines: "A\n\nB" gives A, an
// empty line and B. The lines come without their line feed, so whoever joins them has to put a
// line break back. The texts contain comments that start with two hyphens and run to the end of
// the line; joined with spaces, such a comment would swallow the SELECT after it. The statement
// must not be null, as it is read up to its closing zero.
std::vector<std::string> statementLines(const char* statement) {
    std::vector<std::string> lines;
    // The stream works on its own copy of the text, so the constant is left untouched.
    std::istringstream in(statement);
    // The last line is returned although no line feed follows it, because getline fails only when
    // nothing is left to read. For the same reason a text that did end in a line feed would not
    // get an extra empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace pallet_production
