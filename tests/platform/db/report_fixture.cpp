// The small plant of the report statement tests.
#include "report_fixture.h"

#include "platform/db/server.h"
#include "reports/pallet_production/statements.h"

namespace dbtest {

// Builds a small database whose rows each differ in one detail that the report statements must
// handle, and supplies the neutral parameters to query it with. The rows are written with native
// SQL straight into the SQLite tables, while the product-mix key is then set through the session's
// own dialect. The caller receives the open session and owns it. Tests start from the neutral
// parameters and override single criteria, so their expected rows depend on the exact values here.
std::unique_ptr<db::Session> openReportFixture(const std::string& path) {
    // The user name is visible in the results: the header column P_USUARIO is expected to read
    // TESTE.
    auto s = db::openServerSession({.path = path, .user = "TESTE", .create = true});
    // The quoted names with a dot are single SQLite table names, not schema and table. Times are
    // chosen for the range tests: C002 is produced at 10:00 and labelled at 23:59 on 1 May, so a
    // range ending that day tells a midnight bound from a whole-day one. C003 has no production
    // date, and the summary is expected to show its data_impressa, 3 May, instead.
    s->executeNative(R"(
INSERT INTO "morva_fis.empresa" (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Sul'), (2, 'Outra');
INSERT INTO "morva_fis.pais" VALUES (10, 76, 'Brasil'), (11, 156, 'China');
INSERT INTO "morva_mat.camara" VALUES (1, 5, 'Câmara 5'), (2, 6, 'Câmara 6');
INSERT INTO "morva_mat.almoxarifado" VALUES (100, 'Almox 1', 1), (200, 'Almox 2', 2);
INSERT INTO "morva_mat.endereco_almoxarifado" VALUES (1000, 77, 'Rua A', 1, 100), (1001, NULL, 'Rua B', 2, 100);
INSERT INTO "morva_ven.linha" VALUES (1, 'Linha 1', 1), (2, 'Linha 2', 0);
INSERT INTO "morva_ven.produto" VALUES (501, 'P1', 'Picanha', 1), (502, 'P2', 'Costela', NULL);
INSERT INTO "morva_ven.ordem_venda" VALUES (900, 1, '2024-04-01 00:00:00', 'Cliente', 10);
INSERT INTO "morva_pcp.linha_producao" VALUES (50, 'Linha de produção', 1);
INSERT INTO "morva_pcp.tabela_pcp" VALUES (300, 'OP 300', 1, 50, '2024-04-30 00:00:00'),
                                         (301, 'OP 301', 1, NULL, '2024-04-30 00:00:00');
INSERT INTO "morva_pcp.item_tabela_pcp" VALUES (400, 300, 501, 900, NULL, 1), (401, 301, 502, NULL, 'R-GUARDADO', 1);
INSERT INTO "morva_pcp.pallet" VALUES (9, 1, 1000, '2024-05-01 08:00:00', 'JOAO', 501),
                                      (10, NULL, NULL, '2024-05-02 09:00:00', 'MARIA', 501),
                                      (123, 2, 1001, NULL, NULL, 502);
INSERT INTO "morva_pcp.lote_entrada" (id_lote_entrada, numero_caixa, sequencial_produto, id_pallet, id_tabela_pcp,
    id_item_tabela_pcp, id_linha_producao, codigo_almoxarifado, quantidade, peso, tara_total, codigo_sif,
    data_producao, data_impressa, data_etiqueta, data_abate, data_movimentacao_saida, expedido, cancelado) VALUES
 (1, 'C001', 501, 9, 300, 400, 50, 100, 1, 10.123, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 06:00:00', '2024-05-01 06:00:00', '2024-04-28 00:00:00', NULL, 0, 0),
 (2, 'C002', 501, 9, 300, 400, 50, 100, 1, 20.456, 0.5, 123, '2024-05-01 10:00:00', '2024-05-01 10:00:00', '2024-05-01 23:59:00', NULL, NULL, 0, 0),
 (3, 'C003', 502, 10, 301, 401, NULL, 100, 2, 5.5, 0.25, 456, NULL, '2024-05-03 00:00:00', '2024-05-03 08:00:00', '2024-05-01 00:00:00', NULL, 0, 0),
 (4, 'C004', 501, 9, 300, 400, 50, 100, 1, 9.0, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-01 07:00:00', NULL, '2024-05-05 00:00:00', 1, 0),
 (5, 'C005', 501, 9, 300, 400, 50, 100, 1, 9.0, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-01 07:00:00', NULL, NULL, 0, 1),
 (6, 'C006', 501, NULL, 300, 400, 50, 100, 1, 7.25, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-01 12:00:00', NULL, NULL, 0, 0),
 (7, 'C007', 501, NULL, NULL, NULL, 50, 100, 1, 7.0, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-01 12:00:00', NULL, NULL, 0, 0),
 (8, 'C008', 501, 9, 300, NULL, 50, 100, 1, 3.0, 0.5, 123, '2024-05-01 00:00:00', '2024-05-01 00:00:00', '2024-05-01 12:00:00', NULL, NULL, 0, 0);
)");
    // Clearing the key first leaves exactly one member, 0, whatever the new database held under
    // it.
    s->execute("DELETE MORVA.CLAUSULA_IN WHERE CHAVE = 4");
    s->execute("INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 4 , 0 )");
    return s;
}

// The date matters once a range is switched on: a test that sets only data_producao to "S" gets
// the range 01/05/2024 to 01/05/2024.
db::Params allOff() {
    return pallet_production::parametersAllOff(db::DateTime{2024, 5, 1});
}

}  // namespace dbtest
