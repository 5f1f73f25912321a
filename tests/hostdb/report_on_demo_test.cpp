// The report's two statements on a demo database: with suitable criteria each union branch
// returns rows (boxes on pallets, empty pallets, boxes without pallet by production date and by
// label date), and the boxes on pallets are exactly the plant's stock on pallets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "host_test_support.h"
#include "hostdb/demo_data.h"
#include "reports/pallet_production/statements.h"

namespace hostdb::test {
namespace {

using Row = std::map<std::string, db::Value>;

// Reads the cursor to its end before returning, so the result can be counted several times. Fields
// are keyed by column name; if two columns shared a name, only the later one's value would remain.
// A statement without rows gives an empty vector.
std::vector<Row> rows(db::Session& session, const char* statement, const db::Params& params) {
    std::vector<Row> out;
    auto cursor = session.query(statement, params);
    while (cursor->next()) {
        Row row;
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            row[cursor->columns()[i].name] = cursor->value(static_cast<int>(i));
        out.push_back(std::move(row));
    }
    return out;
}

class ReportOnDemo : public ::testing::Test {
  protected:
    // The demo database is generated once for the whole suite, and each test then opens its own
    // session on that one file.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        DemoOptions options;
        options.caixas = 4000;
        generateDemoDatabase(dir_->file("demo.db"), options);
    }
    // Pairs with the `new` in SetUpTestSuite. The pointer is not reset, so nothing may use dir_
    // after this.
    static void TearDownTestSuite() { delete dir_; }

    void SetUp() override {
        session = openHost(dir_->file("demo.db"));
        // CLAUSULA_IN is private to a session, so this row has to be inserted again for each
        // session; a single insert for the suite would not be visible to the tests.
        session->execute(
            "INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
            {{"CHAVE", 4}, {"DADOS", "0"}});
    }

    // Every criterion off, as the report run binds it (codes as floating point).
    static db::Params allOff() {
        // The date ranges stay bound even while their "N" flags keep them out of play. A test that
        // wants a date filter therefore sets just the flag to "S" and gets 2024-01-01 to
        // 2024-06-28.
        const db::DateTime first{2024, 1, 1}, last{2024, 6, 28};
        return {{"codigo_empresa", 0.0},      {"id_pallet", 0.0},
                {"codigo_camara", 0.0},       {"ID_ENDERECO_ALMOXARIFADO", 0.0},
                {"id_tabela_pcp", 0.0},       {"codigo_produto", "0"},
                {"numero_caixa", "0"},        {"data_producao", "N"},
                {"data_etiqueta", "N"},       {"data_producao_ini", first},
                {"data_producao_fim", last},  {"data_alocacao", "N"},
                {"data_alocacao_ini", first}, {"data_alocacao_fim", last},
                {"data_abate", "N"},          {"data_abate_ini", first},
                {"data_abate_fim", last},     {"codigo_pais", 0.0},
                {"valida_palletizacao", 0.0}, {"P_DATABASE", 0.0},
                {"DATA_BASE", last},          {"cabecalho_mix", "Todos"}};
    }

    // An empty pallet the statements can list: one with a product (the product-mix test drops a
    // pallet without one).
    double emptyPalletAtAnEndereco() {
        // The subquery keeps the pallets that no lote_entrada row refers to, and min settles on
        // one of them, so the same database gives the same pallet on each run.
        return scalar(
                   *session,
                   "select min(pa.id_pallet) from morva_pcp.pallet pa where "
                   "pa.id_endereco_almoxarifado is not null and pa.sequencial_produto is not null "
                   "and not exists (select 1 from morva_pcp.lote_entrada l where l.id_pallet = "
                   "pa.id_pallet)")
            .toDouble();
    }

    // Static because the suite's set-up and tear-down are static; it is shared by the tests of
    // this fixture.
    static TempDir* dir_;
    // Opened in SetUp and destroyed with the fixture, so it is closed before the suite deletes the
    // folder holding its file.
    std::unique_ptr<db::Session> session;
};

TempDir* ReportOnDemo::dir_ = nullptr;

// The cast turns the signed difference type of count_if into the int that the expectations compare
// with.
int count(const std::vector<Row>& rows, const std::function<bool(const Row&)>& test) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), test));
}

// Boxes without a pallet carry this text in ID_PALLET in place of a number. `at` throws when the
// column is absent, so a renamed column fails the test instead of counting as zero matches.
bool withoutPallet(const Row& r) {
    return r.at("ID_PALLET") == db::Value("SEM PALLET");
}

TEST_F(ReportOnDemo, DetailedBoxesOnPalletsAreTheStockOnPallets) {
    // The expected number comes from a separate query on the table itself, not from the report's
    // statement, so the two can be checked against each other.
    const double stockOnPallets = scalar(*session,
                                         "select count(*) from morva_pcp.lote_entrada l where "
                                         "l.id_pallet is not null and l.expedido = 0 "
                                         "and l.cancelado = 0 and l.id_item_tabela_pcp is not null")
                                      .toDouble();
    const auto detailed = rows(*session, pallet_production::kRelatorioAna, allOff());
    // Without stock the comparison below could pass as 0 == 0 and prove nothing.
    ASSERT_GT(stockOnPallets, 0);
    // A row with quantity 1 stands for one box. Empty pallets are listed with quantity 0, so this
    // condition leaves them out of the comparison with the stock.
    EXPECT_EQ(
        count(detailed, [](const Row& r) { return r.at("QUANTIDADE_CAIXA").toDouble() == 1; }),
        stockOnPallets);
    EXPECT_EQ(count(detailed, withoutPallet), 0) << "boxes without pallet need a date filter";
    EXPECT_GT(
        count(detailed, [](const Row& r) { return !r.at("CODIGO_RASTREABILIDADE").isNull(); }), 0);
}

TEST_F(ReportOnDemo, EveryBranchReturnsRowsForSuitableCriteria) {
    // Each set of criteria starts from allOff() and changes a single entry, so the rows found can
    // be put down to that one criterion.
    auto byDataProducao = allOff();
    byDataProducao.set("data_producao", "S");
    auto byDataEtiqueta = allOff();
    byDataEtiqueta.set("data_etiqueta", "S");
    auto emptyPallet = allOff();
    emptyPallet.set("id_pallet", emptyPalletAtAnEndereco());
    for (const char* statement :
         {pallet_production::kRelatorioAna, pallet_production::kRelatorioSint}) {
        // This compares addresses, not text, which is enough because the loop takes its values
        // from these same constants.
        SCOPED_TRACE(statement == pallet_production::kRelatorioAna ? "detailed" : "summary");
        const auto byDataProducaoRows = rows(*session, statement, byDataProducao);
        // One run by production date has to contain both kinds of box, so its rows are split by
        // withoutPallet into two counts that must both be above zero.
        EXPECT_GT(count(byDataProducaoRows, [](const Row& r) { return !withoutPallet(r); }), 0)
            << "boxes on pallets";
        EXPECT_GT(count(byDataProducaoRows, withoutPallet), 0)
            << "boxes without pallet by production date";
        EXPECT_GT(count(rows(*session, statement, byDataEtiqueta), withoutPallet), 0)
            << "by label date";
        const auto empty = rows(*session, statement, emptyPallet);
        // An assertion that stops the test, because the next line reads empty[0].
        ASSERT_EQ(empty.size(), 1u) << "the empty pallet";
        EXPECT_EQ(empty[0].at("QUANTIDADE_CAIXA").toDouble(), 0);
    }
}

}  // namespace
}  // namespace hostdb::test
