// The translated report statements against hand-written native SQLite statements on a demo
// database, over random combinations of criteria: both must select the same rows. The native
// statements are written from the report's rules with SQLite's own joins and filters, so this
// checks the translation (outer joins, DECODE/NVL typing, date ranges, the product-mix key) on
// data the fixtures did not foresee.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "bench/sql/native_statements.h"
#include "db_test_support.h"
#include "hostdb/demo_data.h"
#include "platform/db/server.h"
#include "reports/pallet_production/statements.h"

namespace {

struct Criteria {
    double empresa = 0, camara = 0, pallet = 0, endereco = 0, ordem = 0, pais = 0, valida = 0;
    std::string produto = "0", caixa = "0", producao = "N", etiqueta = "N", alocacao = "N", abate = "N";
    int dataBase = 0;
    db::DateTime ini{2024, 5, 1}, fim{2024, 5, 31}, alocIni{2024, 5, 1}, alocFim{2024, 6, 28};
    db::DateTime abateIni{2024, 4, 1}, abateFim{2024, 6, 28}, base{2024, 6, 1};
};

db::Params translatedParams(const Criteria& c) {
    return {{"codigo_empresa", c.empresa},   {"id_pallet", c.pallet},          {"codigo_camara", c.camara},
            {"ID_ENDERECO_ALMOXARIFADO", c.endereco}, {"id_tabela_pcp", c.ordem}, {"codigo_produto", c.produto},
            {"numero_caixa", c.caixa},       {"data_producao", c.producao},    {"data_etiqueta", c.etiqueta},
            {"data_alocacao", c.alocacao},   {"DATA_ABATE", c.abate},          {"data_producao_ini", c.ini},
            {"data_producao_fim", c.fim},    {"data_alocacao_ini", c.alocIni}, {"data_alocacao_fim", c.alocFim},
            {"data_abate_ini", c.abateIni},  {"data_abate_fim", c.abateFim},   {"codigo_pais", c.pais},
            {"valida_palletizacao", c.valida}, {"P_DATABASE", c.dataBase},     {"DATA_BASE", c.base},
            {"cabecalho_mix", "x"}};
}

std::string endOfDay(db::DateTime d) {
    d.hour = 23;
    d.minute = d.second = 59;
    return d.canonical();
}

using Keys = std::vector<std::string>;

// The key columns of every row, sorted: rows tied in the statements' order may come in either order.
Keys translatedKeys(db::Session& s, const char* statement, const Criteria& c, const std::vector<std::string>& names) {
    auto cursor = s.query(statement, translatedParams(c));
    std::vector<int> index;
    for (const auto& n : names)
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            if (cursor->columns()[i].name == n) index.push_back(static_cast<int>(i));
    Keys keys;
    while (cursor->next()) {
        std::string key;
        for (int i : index) key += dbtest::text(cursor->value(i)) + "|";
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

Keys nativeKeys(db::Session& s, const std::string& sql, const Criteria& c, const std::vector<std::string>& names) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(s.handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(s.handle());
    auto text = [&](const char* name, const std::string& v) {
        if (int i = sqlite3_bind_parameter_index(st, name)) sqlite3_bind_text(st, i, v.c_str(), -1, SQLITE_TRANSIENT);
    };
    auto number = [&](const char* name, double v) {
        if (int i = sqlite3_bind_parameter_index(st, name)) sqlite3_bind_double(st, i, v);
    };
    number(":codigo_empresa", c.empresa), number(":id_pallet", c.pallet), number(":codigo_camara", c.camara);
    number(":endereco", c.endereco), number(":id_tabela_pcp", c.ordem), number(":codigo_pais", c.pais);
    number(":valida", c.valida), number(":p_database", c.dataBase);
    text(":codigo_produto", c.produto), text(":numero_caixa", c.caixa), text(":data_producao", c.producao);
    text(":data_etiqueta", c.etiqueta), text(":data_alocacao", c.alocacao), text(":data_abate", c.abate);
    text(":ini", c.ini.canonical()), text(":fim", c.fim.canonical()), text(":fim_dia", endOfDay(c.fim));
    text(":aloc_ini", c.alocIni.canonical()), text(":aloc_fim", c.alocFim.canonical());
    text(":aloc_fim_dia", endOfDay(c.alocFim)), text(":abate_ini", c.abateIni.canonical());
    text(":abate_fim", c.abateFim.canonical()), text(":abate_fim_dia", endOfDay(c.abateFim));
    text(":data_base", c.base.canonical()), text(":cabecalho_mix", "x");
    std::vector<int> index;
    for (const auto& n : names)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (sqlite3_stricmp(sqlite3_column_name(st, i), n.c_str()) == 0) index.push_back(i);
    Keys keys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key;
        for (int i : index) {
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: break;
                case SQLITE_INTEGER: key += std::to_string(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: key += db::formatNumber(sqlite3_column_double(st, i)); break;
                default: key += reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            }
            key += "|";
        }
        keys.push_back(key);
    }
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(s.handle());
    sqlite3_finalize(st);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<db::Value> column(db::Session& s, const char* sql) {
    std::vector<db::Value> out;
    auto c = s.query(sql);
    while (c->next()) out.push_back(c->value(0));
    return out;
}

TEST(ReportDifferential, TranslatedAndNativeStatementsSelectTheSameRows) {
    dbtest::TempFile file;
    hostdb::generateDemoDatabase(file.path(), {.boxes = 6000, .seed = 3});
    auto s = db::openServerSession({.path = file.path()});
    s->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");

    const auto empresas = column(*s, "select codigo_empresa from morva_fis.empresa");
    const auto camaras = column(*s, "select codigo_camara from morva_mat.camara");
    const auto pallets = column(*s, "select id_pallet from morva_pcp.pallet");
    const auto enderecos = column(*s, "select nvl(busca, id_endereco_almoxarifado) from morva_mat.endereco_almoxarifado");
    const auto ordens = column(*s, "select id_tabela_pcp from morva_pcp.tabela_pcp");
    const auto paises = column(*s, "select codigo_pais from morva_fis.pais");
    const auto produtos = column(*s, "select codigo_produto from morva_ven.produto");
    const auto caixas = column(*s, "select numero_caixa from morva_pcp.lote_entrada where expedido = 0");

    std::mt19937 rng(2024);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto pick = [&](const std::vector<db::Value>& v) { return v[rng() % v.size()]; };
    auto day = [&] { return db::DateTime{2024, 4 + static_cast<int>(rng() % 3), 1 + static_cast<int>(rng() % 28)}; };
    const std::vector<std::string> detailedKeys = {"ID_PALLET", "NUMERO_CAIXA", "PESO_LIQUIDO", "ID_ENDERECO_ALMOXARIFADO"};
    const std::vector<std::string> summaryKeys = {"ID_PALLET", "CODIGO_PRODUTO", "ID_ITEM_TABELA_PCP", "QUANTIDADE_CAIXA",
                                                  "QUANTIDADE_CAIXA_PALLET"};
    int nonEmpty = 0;
    for (int i = 0; i < 150; ++i) {
        Criteria c;
        if (chance(8)) c.empresa = pick(empresas).toDouble();
        if (chance(8)) c.camara = pick(camaras).toDouble();
        if (chance(5)) c.pallet = pick(pallets).toDouble();
        if (chance(5)) c.endereco = pick(enderecos).toDouble();
        if (chance(8)) c.ordem = pick(ordens).toDouble();
        if (chance(8)) c.pais = pick(paises).toDouble();
        if (chance(8)) c.produto = pick(produtos).asText();
        if (chance(3)) c.caixa = pick(caixas).asText();
        if (chance(8)) c.valida = 1;
        if (chance(8)) c.dataBase = 1, c.base = day();
        if (const int kind = static_cast<int>(rng() % 3)) {
            (kind == 1 ? c.producao : c.etiqueta) = "S";
            c.ini = day();
            c.fim = c.ini;
            c.fim.day = std::min(28, c.ini.day + 3 + static_cast<int>(rng() % 20));
        }
        if (chance(8)) c.alocacao = "S", c.alocIni = day(), c.alocFim = std::max(c.alocIni, day());
        if (chance(8)) c.abate = "S", c.abateIni = day(), c.abateFim = std::max(c.abateIni, day());

        SCOPED_TRACE("combination " + std::to_string(i));
        const Keys detailed = translatedKeys(*s, pallet_production::kRelatorioAna, c, detailedKeys);
        EXPECT_EQ(detailed, nativeKeys(*s, bench::nativeStatement(bench::Report::Detailed), c, detailedKeys));
        EXPECT_EQ(translatedKeys(*s, pallet_production::kRelatorioSint, c, summaryKeys),
                  nativeKeys(*s, bench::nativeStatement(bench::Report::Summary), c, summaryKeys));
        nonEmpty += !detailed.empty();
    }
    EXPECT_GT(nonEmpty, 30);  // the combinations must reach rows, or they compare nothing
}

}  // namespace
