// The demo database: every awkward case the report treats specially is there (counted by queries),
// the stock fraction holds, the same seed gives the same file, an existing file is kept unless
// overwriting is asked, the foreign keys hold, and the demo user sees the demo companies.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <set>

#include "host_test_support.h"
#include "hostdb/demo_data.h"
#include "platform/db/error.h"

namespace hostdb::test {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DemoData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        DemoOptions options;
        options.caixas = kCaixas;
        options.user = "operador";
        generateDemoDatabase(path(), options);
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::string path() { return dir_->file("demo.db"); }

    static constexpr int kCaixas = 4000;
    static TempDir* dir_;
};

TempDir* DemoData::dir_ = nullptr;

TEST_F(DemoData, HoldsEveryAwkwardCase) {
    const struct {
        const char* what;
        const char* count;
    } cases[] = {
        {"boxes in stock without pallet",
         "select count(*) from morva_pcp.lote_entrada l where l.id_pallet is null and l.expedido = "
         "0 and l.cancelado = 0"},
        {"shipped boxes", "select count(*) from morva_pcp.lote_entrada where expedido = 1"},
        {"cancelled boxes", "select count(*) from morva_pcp.lote_entrada where cancelado = 1"},
        {"boxes being loaded (exit date, not shipped)",
         "select count(*) from morva_pcp.lote_entrada where expedido = 0 and "
         "data_movimentacao_saida is not null"},
        {"boxes without production order",
         "select count(*) from morva_pcp.lote_entrada where id_tabela_pcp is null"},
        {"boxes of an order without item",
         "select count(*) from morva_pcp.lote_entrada where id_tabela_pcp is not null and "
         "id_item_tabela_pcp is null"},
        {"boxes without production date",
         "select count(*) from morva_pcp.lote_entrada where data_producao is null"},
        {"boxes produced at a time of day",
         "select count(*) from morva_pcp.lote_entrada where data_producao <> trunc(data_producao)"},
        {"boxes without slaughter date",
         "select count(*) from morva_pcp.lote_entrada where data_abate is null"},
        {"boxes without SIF code",
         "select count(*) from morva_pcp.lote_entrada where codigo_sif is null"},
        {"boxes without warehouse",
         "select count(*) from morva_pcp.lote_entrada where codigo_almoxarifado is null"},
        {"empty pallets",
         "select count(*) from morva_pcp.pallet pa where not exists (select 1 from "
         "morva_pcp.lote_entrada l "
         "where l.id_pallet = pa.id_pallet)"},
        {"empty pallets at an address",
         "select count(*) from morva_pcp.pallet pa where pa.id_endereco_almoxarifado is not null "
         "and not exists "
         "(select 1 from morva_pcp.lote_entrada l where l.id_pallet = pa.id_pallet)"},
        {"pallets in stock without chamber",
         "select count(*) from morva_pcp.pallet pa where pa.id_camara is null and exists (select 1 "
         "from "
         "morva_pcp.lote_entrada l where l.id_pallet = pa.id_pallet and l.expedido = 0)"},
        {"pallets in stock without address",
         "select count(*) from morva_pcp.pallet pa where pa.id_endereco_almoxarifado is null and "
         "exists (select 1 "
         "from morva_pcp.lote_entrada l where l.id_pallet = pa.id_pallet and l.expedido = 0)"},
        {"pallets without product",
         "select count(*) from morva_pcp.pallet where sequencial_produto is null"},
        {"items without sales order",
         "select count(*) from morva_pcp.item_tabela_pcp where id_ordem_venda is null"},
        {"items without company",
         "select count(*) from morva_pcp.item_tabela_pcp where codigo_empresa is null"},
        {"items with a stored traceability code",
         "select count(*) from morva_pcp.item_tabela_pcp where length(rastreabilidade) = 16"},
        {"items with a code of another form",
         "select count(*) from morva_pcp.item_tabela_pcp where rastreabilidade like 'LT-%'"},
        {"items without traceability code",
         "select count(*) from morva_pcp.item_tabela_pcp where rastreabilidade is null"},
        {"production orders without line",
         "select count(*) from morva_pcp.tabela_pcp where id_linha_producao is null"},
        {"products without line",
         "select count(*) from morva_ven.produto where sequencial_linha is null"},
        {"boxes of products without line",
         "select count(*) from morva_pcp.lote_entrada l, morva_ven.produto p where "
         "l.sequencial_produto = "
         "p.sequencial_produto and p.sequencial_linha is null"},
        {"lines validating palletisation",
         "select count(*) from morva_ven.linha where valida_palletizacao_expedicao = 1"},
        {"lines not validating it",
         "select count(*) from morva_ven.linha where valida_palletizacao_expedicao = 0"},
        {"addresses with search code",
         "select count(*) from morva_mat.endereco_almoxarifado where busca is not null"},
        {"addresses without search code",
         "select count(*) from morva_mat.endereco_almoxarifado where busca is null"},
        {"addresses without chamber",
         "select count(*) from morva_mat.endereco_almoxarifado where id_camara is null"},
        {"warehouses of no company",
         "select count(*) from morva_mat.almoxarifado where codigo_empresa is null"},
        {"sales orders abroad",
         "select count(distinct pais_destino) - 1 from morva_ven.ordem_venda"},
        {"sales orders without destination",
         "select count(*) from morva_ven.ordem_venda where pais_destino is null"},
        {"countries without orders",
         "select count(*) from morva_fis.pais p where not exists (select 1 from "
         "morva_ven.ordem_venda ov where "
         "ov.pais_destino = p.id_pais)"},
        {"mixes without products",
         "select count(*) from morva_ven.produto_mix m where not exists (select 1 from "
         "morva_ven.produto_mix_item i "
         "where i.id_produto_mix = m.id_produto_mix)"},
        {"companies without logo", "select count(*) from morva_fis.empresa where logotipo is null"},
    };
    auto session = openHost(path());
    for (const auto& c : cases) EXPECT_GT(scalar(*session, c.count).toDouble(), 0) << c.what;
}

TEST_F(DemoData, KeepsTheStockFractionAndRealisticWeights) {
    auto session = openHost(path());
    EXPECT_EQ(scalar(*session, "select count(*) from morva_pcp.lote_entrada").toDouble(), kCaixas);
    const double inStock =
        scalar(*session, "select count(*) from morva_pcp.lote_entrada where expedido = 0")
            .toDouble();
    EXPECT_NEAR(inStock / kCaixas, 0.15, 0.02);
    EXPECT_EQ(scalar(*session,
                     "select count(*) from morva_pcp.lote_entrada where peso <> round(peso, 3) "
                     "or tara_total <> round(tara_total, 3) or peso < 5 or peso > 40")
                  .toDouble(),
              0);
}

TEST_F(DemoData, LogosAreWindowsBitmaps) {
    auto session = openHost(path());
    auto cursor =
        session->query("select logotipo from morva_fis.empresa where logotipo is not null");
    int logos = 0;
    while (cursor->next()) {
        const db::Blob bitmap = cursor->value(0).asBlob();
        ASSERT_GT(bitmap.size(), 54u);
        EXPECT_EQ(bitmap[0], 'B');
        EXPECT_EQ(bitmap[1], 'M');
        EXPECT_EQ(bitmap[2] | bitmap[3] << 8 | bitmap[4] << 16, static_cast<int>(bitmap.size()));
        ++logos;
    }
    EXPECT_EQ(logos, 3);
}

TEST_F(DemoData, ForeignKeysHold) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &check, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(check), SQLITE_DONE) << "a row breaks a foreign key";
    sqlite3_finalize(check);
    sqlite3_close(db);
}

TEST_F(DemoData, TheDemoUserSeesTheDemoCompanies) {
    const std::string permitted = "select count(*) from morva.empresas_permitidas";
    EXPECT_EQ(scalar(*openHost(path(), "OPERADOR"), permitted).toDouble(), 3);
    EXPECT_EQ(scalar(*openHost(path(), "MORVA"), permitted).toDouble(), 0);
}

TEST(DemoDataFile, SameSeedSameFile) {
    TempDir dir;
    DemoOptions options;
    options.caixas = 1500;
    generateDemoDatabase(dir.file("a.db"), options);
    generateDemoDatabase(dir.file("b.db"), options);
    options.seed = 2;
    generateDemoDatabase(dir.file("c.db"), options);
    EXPECT_EQ(contents(dir.file("a.db")), contents(dir.file("b.db")));
    EXPECT_NE(contents(dir.file("a.db")), contents(dir.file("c.db")));
}

TEST(DemoDataFile, AnExistingFileIsReplacedOnlyWhenAsked) {
    TempDir dir;
    const auto path = dir.file("demo.db");
    std::ofstream(path) << "precious";
    DemoOptions options;
    options.caixas = 200;
    try {
        generateDemoDatabase(path, options);
        FAIL() << "overwritten";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 20903);
    }
    EXPECT_EQ(contents(path), "precious");
    options.overwrite = true;
    generateDemoDatabase(path, options);
    EXPECT_EQ(scalar(*openHost(path), "select count(*) from morva_pcp.lote_entrada").toDouble(),
              200);
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

}  // namespace
}  // namespace hostdb::test
