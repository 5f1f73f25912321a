// Random criteria of the pallet and production report.
#include "report_criterios.h"

#include <algorithm>

namespace dbtest {
namespace {

// Draws report criteria that point at codes really present in a database, and turns them into
// named statement parameters. A pool reads its code lists once, when it is built; each draw then
// starts from criteria that are off and switches some on with the caller's generator. With the
// same data and seed the sequence of combinations repeats, so adding or reordering a random call
// changes the combinations after it.
std::vector<db::Value> column(db::Session& s, const char* sql) {
    std::vector<db::Value> out;
    auto c = s.query(sql);
    while (c->next()) out.push_back(c->value(0));
    return out;
}

}  // namespace

// Dates are bound even when their "S"/"N" switch is off. The fixed "x" equals what the native side
// of the differential test binds.
db::Params reportParams(const RandomCriterios& c) {
    return {{"codigo_empresa", c.empresa},
            {"id_pallet", c.pallet},
            {"codigo_camara", c.camara},
            {"ID_ENDERECO_ALMOXARIFADO", c.endereco},
            {"id_tabela_pcp", c.ordem},
            {"codigo_produto", c.produto},
            {"numero_caixa", c.caixa},
            {"data_producao", c.producao},
            {"data_etiqueta", c.etiqueta},
            {"data_alocacao", c.alocacao},
            {"DATA_ABATE", c.abate},
            {"data_producao_ini", c.ini},
            {"data_producao_fim", c.fim},
            {"data_alocacao_ini", c.alocIni},
            {"data_alocacao_fim", c.alocFim},
            {"data_abate_ini", c.abateIni},
            {"data_abate_fim", c.abateFim},
            {"codigo_pais", c.pais},
            {"valida_palletizacao", c.valida},
            {"P_DATABASE", c.dataBase},
            {"DATA_BASE", c.base},
            {"cabecalho_mix", "x"}};
}

// The lists are sorted so that an index drawn from a given seed names the same code on each run.
// Addresses go by their search code, or by their identifier when they have none.
CriteriosPool::CriteriosPool(db::Session& s)
    : empresas_(column(s, "select codigo_empresa from morva_fis.empresa order by 1")),
      camaras_(column(s, "select codigo_camara from morva_mat.camara order by 1")),
      pallets_(column(s, "select id_pallet from morva_pcp.pallet order by 1")),
      enderecos_(column(s,
                        "select nvl(busca, id_endereco_almoxarifado) from "
                        "morva_mat.endereco_almoxarifado order by 1")),
      ordens_(column(s, "select id_tabela_pcp from morva_pcp.tabela_pcp order by 1")),
      paises_(column(s, "select codigo_pais from morva_fis.pais order by 1")),
      produtos_(column(s, "select codigo_produto from morva_ven.produto order by 1")),
      caixas_(column(
          s, "select numero_caixa from morva_pcp.lote_entrada where expedido = 0 order by 1")) {}

RandomCriterios CriteriosPool::draw(std::mt19937& rng) const {
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    // The list must not be empty: its size is the divisor.
    auto pick = [&](const std::vector<db::Value>& v) { return v[rng() % v.size()]; };
    // April to June 2024; stopping at day 28 keeps the date valid in each month.
    auto day = [&] {
        return db::DateTime{2024, 4 + static_cast<int>(rng() % 3),
                            1 + static_cast<int>(rng() % 28)};
    };
    RandomCriterios c;
    if (chance(8)) c.empresa = pick(empresas_).toDouble();
    if (chance(8)) c.camara = pick(camaras_).toDouble();
    if (chance(5)) c.pallet = pick(pallets_).toDouble();
    if (chance(5)) c.endereco = pick(enderecos_).toDouble();
    if (chance(8)) c.ordem = pick(ordens_).toDouble();
    if (chance(8)) c.pais = pick(paises_).toDouble();
    if (chance(8)) c.produto = pick(produtos_).asText();
    if (chance(3)) c.caixa = pick(caixas_).asText();
    if (chance(8)) c.valida = 1;
    if (chance(8)) c.dataBase = 1, c.base = day();
    // 0 leaves both ranges off, 1 filters by production date and 2 by label date, never both.
    if (const int kind = static_cast<int>(rng() % 3)) {
        (kind == 1 ? c.producao : c.etiqueta) = "S";
        c.ini = day();
        c.fim = c.ini;
        // The end stays in the start's month: from day 20 with 10 drawn, 20 + 3 + 10 = 33 is cut
        // to 28.
        c.fim.day = std::min(28, c.ini.day + 3 + static_cast<int>(rng() % 20));
    }
    // An end drawn before the start is replaced by the start, which gives a one-day range instead
    // of a reversed one.
    if (chance(8)) c.alocacao = "S", c.alocIni = day(), c.alocFim = std::max(c.alocIni, day());
    if (chance(8)) c.abate = "S", c.abateIni = day(), c.abateFim = std::max(c.abateIni, day());
    return c;
}

}  // namespace dbtest
