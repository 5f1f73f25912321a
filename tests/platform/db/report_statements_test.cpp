// The two report statements, verbatim, on a small plant: each union branch, the reversed outer-
// join marker, chains of outer joins, chamberless pallets, text ordering of pallet numbers, the
// date ranges, the header columns, the product-mix key and the per-pallet analytic count.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/pallet_production/statements.h"

namespace {

using pallet_production::kRelatorioAna;
using pallet_production::kRelatorioSint;

// Runs the detailed and the summary statement on a database built anew for each test and compares
// chosen columns as text, in the order the statement returns them. A test takes the neutral
// parameters, switches on one or a few criteria, and checks which boxes or groups remain. Some
// tests first change the stored data, through the product-mix helper or native SQL, which affects
// no other test. Rows are not sorted here, so the expected lists also pin the ordering.
class ReportStatements : public ::testing::Test {
  protected:
    void SetUp() override { s = dbtest::openReportFixture(file.path()); }

    // The named columns of every row, joined by '|'.
    std::vector<std::string> run(const char* statement, const db::Params& p,
                                 std::vector<std::string> names) {
        auto cursor = s->query(statement, p);
        std::vector<int> index;
        for (const auto& n : names) {
            // An unknown name is reported with its text, so a renamed column shows up as such and
            // not just as a wrong row.
            int found = -1;
            for (std::size_t i = 0; i < cursor->columns().size(); ++i)
                if (cursor->columns()[i].name == n) found = static_cast<int>(i);
            EXPECT_GE(found, 0) << "no column " << n;
            index.push_back(found);
        }
        std::vector<std::string> out;
        while (cursor->next()) {
            std::string row;
            // The separator stands between values only, so null values at the end still show:
            // "C002||" is a box number followed by two nulls.
            for (std::size_t i = 0; i < index.size(); ++i)
                row += (i ? "|" : "") + dbtest::text(cursor->value(index[i]));
            out.push_back(row);
        }
        return out;
    }

    // Replaces the whole set under key 4. An empty list runs only the delete and leaves the key
    // without rows, which differs from holding 0.
    void setKey4(std::initializer_list<double> members) {
        s->execute("DELETE MORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 4}});
        for (double m : members)
            s->execute(
                "INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
                {{"CHAVE", 4}, {"DADOS", db::formatNumber(m)}});
    }

    // Members are destroyed in reverse order, so the session declared after the file closes before
    // the TempFile goes.
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

using Rows = std::vector<std::string>;

// Gross weight is net plus tare: 10.123 + 0.5 = 10.623 for C001, and 5.5 + 0.25 = 5.75 for C003.
TEST_F(ReportStatements, EveryCriterionOffListsBoxesOnPalletsOnly) {
    // C004 shipped, C005 cancelled, C008 without its order item, C006/C007 without pallet: out.
    // Pallet 10 has no chamber: its chamber reads "-" and it comes last.
    EXPECT_EQ(run(kRelatorioAna, dbtest::allOff(),
                  {"ID_PALLET", "NUMERO_CAIXA", "DESCRICAO_CAMARA", "ID_ENDERECO_ALMOXARIFADO",
                   "DESCRICAO", "PESO_LIQUIDO", "PESO_BRUTO", "QUANTIDADE_CAIXA", "P_PALLET",
                   "P_EMPRESA"}),
              (Rows{"9|C001|5-Câmara 5|1000|Rua A|10.123|10.623|1|Todos|Todas",
                    "9|C002|5-Câmara 5|1000|Rua A|20.456|20.956|1|Todos|Todas",
                    "10|C003|-|0|Sem Endereçamento do Almoxarifado|5.5|5.75|1|Todos|Todas"}));
}

// Pallet 123 holds no box, so it can only come from the branch for empty pallets, with zero weight
// and count and a fixed text in place of the order.
TEST_F(ReportStatements, EmptyPalletsOnlyWhenAPalletOrAnAddressIsChosen) {
    auto p = dbtest::allOff();
    p.set("id_pallet", 123.0);
    EXPECT_EQ(
        run(kRelatorioAna, p,
            {"ID_PALLET", "DESCRICAO_TABELA_PCP", "PESO_LIQUIDO", "QUANTIDADE_CAIXA", "P_PALLET"}),
        (Rows{"123|Pallet sem Etiquetas Alocadas|0|0|123"}));
    // Starting over drops the pallet criterion, so the address alone has to find the pallet.
    p = dbtest::allOff();
    p.set("ID_ENDERECO_ALMOXARIFADO", 1001.0);  // no search code: the identifier
    EXPECT_EQ(run(kRelatorioAna, p, {"ID_PALLET", "P_ID_ENDERECO_ALMOXARIFADO"}),
              (Rows{"123|1001"}));
    p.set("ID_ENDERECO_ALMOXARIFADO", 77.0);  // the search code of address 1000
    EXPECT_EQ(run(kRelatorioAna, p, {"ID_PALLET", "NUMERO_CAIXA"}), (Rows{"9|C001", "9|C002"}));
}

// The range runs from 1 May 00:00 to 1 May 00:00, so C001, produced at exactly midnight, is
// inside. A date criterion also brings in boxes without a pallet, which the neutral parameters
// leave out.
TEST_F(ReportStatements, ProductionDateRangeHasNoEndOfDayFraction) {
    // C002 was produced at 10:00 on the last day: outside. C006 has no pallet: listed. C007 has
    // no production order: the reversed marker drops it.
    auto p = dbtest::allOff();
    p.set("data_producao", "S");
    EXPECT_EQ(
        run(kRelatorioAna, p,
            {"ID_PALLET", "NUMERO_CAIXA", "DESCRICAO_CAMARA", "DESCRICAO", "P_DATA_PRODUCAO"}),
        (Rows{"9|C001|5-Câmara 5|Rua A|01/05/2024 à 01/05/2024",
              "SEM PALLET|C006|SEM CAMARA|Sem Endereçamento do Almoxarifado |01/05/2024 à "
              "01/05/2024"}));
}

// The same one-day range as for production, but here C002, labelled at 23:59, is inside. C003 was
// labelled on 3 May and stays out; C007 has a matching label date but no production order.
TEST_F(ReportStatements, LabelDateRangeCountsTheWholeLastDay) {
    auto p = dbtest::allOff();
    p.set("data_etiqueta", "S");
    EXPECT_EQ(run(kRelatorioAna, p, {"ID_PALLET", "NUMERO_CAIXA", "DATA_ETIQUETA"}),
              (Rows{"9|C001|2024-05-01 06:00:00", "9|C002|2024-05-01 23:59:00",
                    "SEM PALLET|C006|2024-05-01 12:00:00"}));
}

// The country is reached from the box through order item 400 and sales order 900 to country row
// 10, whose code is 76. C003 drops out because its item 401 has no sales order.
TEST_F(ReportStatements, DestinationFollowsTheChainOfOuterJoins) {
    auto p = dbtest::allOff();
    p.set("codigo_pais", 76.0);
    EXPECT_EQ(run(kRelatorioAna, p, {"NUMERO_CAIXA", "ID_ORDEM_VENDA", "P_DESTINO"}),
              (Rows{"C001|900|76 - Brasil", "C002|900|76 - Brasil"}));
}

TEST_F(ReportStatements, ProductMixKeyHoldsZeroSomeProductsOrNothing) {
    // 502 is the product of C003 alone; 501 is that of C001 and C002.
    setKey4({502});
    EXPECT_EQ(run(kRelatorioAna, dbtest::allOff(), {"NUMERO_CAIXA"}), (Rows{"C003"}));
    setKey4({501, 502});
    EXPECT_EQ(run(kRelatorioAna, dbtest::allOff(), {"NUMERO_CAIXA"}),
              (Rows{"C001", "C002", "C003"}));
    // No member means no product, not all of them.
    setKey4({});
    EXPECT_TRUE(run(kRelatorioAna, dbtest::allOff(), {"NUMERO_CAIXA"}).empty());
}

// P_DATABASE switches the criterion on and DATA_BASE gives the day. On 2 May C003 is not in stock
// yet, as it was printed and labelled on 3 May.
TEST_F(ReportStatements, ReferenceDateKeepsStockOnHandThatDay) {
    auto p = dbtest::allOff();
    p.set("P_DATABASE", 1);
    p.set("DATA_BASE", db::DateTime{2024, 5, 2});
    EXPECT_EQ(run(kRelatorioAna, p, {"NUMERO_CAIXA"}), (Rows{"C001", "C002"}));
}

TEST_F(ReportStatements, PalletNumbersSortAsText) {
    // Pallet 10 gets the chamber and address of pallet 9, so only the number is left to decide the
    // order. As text "10" comes before "9"; without the update pallet 10 would come last anyway
    // for want of a chamber.
    s->executeNative(
        R"(UPDATE "morva_pcp.pallet" SET id_camara = 1, id_endereco_almoxarifado = 1000 WHERE id_pallet = 10)");
    EXPECT_EQ(run(kRelatorioAna, dbtest::allOff(), {"ID_PALLET"}), (Rows{"10", "9", "9"}));
}

// The header values repeat on each row. P_EMPRESA and P_PRODUTO join the code to a name looked up
// in the database, P_MIX returns its parameter as given, and P_USUARIO comes from the session's
// user, not from a parameter.
TEST_F(ReportStatements, HeaderColumnsDescribeTheCriteria) {
    auto p = dbtest::allOff();
    p.set("codigo_empresa", 1.0);
    p.set("codigo_produto", "P1");
    p.set("valida_palletizacao", 1.0);
    p.set("cabecalho_mix", "3 - Churrasco");
    EXPECT_EQ(
        run(kRelatorioAna, p,
            {"NUMERO_CAIXA", "P_EMPRESA", "P_PRODUTO", "P_VALIDA_PALLETIZACAO", "P_MIX",
             "P_USUARIO"}),
        (Rows{"C001|1 - Frigorífico Sul|P1 - Picanha|Linhas Palletizadas|3 - Churrasco|TESTE",
              "C002|1 - Frigorífico Sul|P1 - Picanha|Linhas Palletizadas|3 - Churrasco|TESTE"}));
    p.set("codigo_empresa", 2.0);  // warehouse 100 belongs to company 1
    EXPECT_TRUE(run(kRelatorioAna, p, {"NUMERO_CAIXA"}).empty());
}

// C001 has a slaughter date, C002 has neither date nor code, and the order item of C003 stores a
// code.
TEST_F(ReportStatements, TraceabilityCodeIsFormattedOrReformatted) {
    auto rows = run(kRelatorioAna, dbtest::allOff(),
                    {"NUMERO_CAIXA", "RASTREABILIDADE", "CODIGO_RASTREABILIDADE"});
    // An assertion that ends the test, since the lines below index three rows.
    ASSERT_EQ(rows.size(), 3u);
    // The text after the last '|' is CODIGO_RASTREABILIDADE; only its presence is checked, not its
    // format.
    EXPECT_NE(rows[0].substr(rows[0].rfind('|') + 1),
              "");                 // slaughter date, no stored code: formatted
    EXPECT_EQ(rows[1], "C002||");  // neither: null
    EXPECT_NE(rows[2].find("|R-GUARDADO|"), std::string::npos);
}

// C001 and C002 share pallet, product and sales order and so form one group of two boxes. The
// period shows days only, while the minimum and maximum keep the times, 00:00 and 10:00. The empty
// field in the second row is the missing sales order of C003.
TEST_F(ReportStatements, SummaryCountsBoxesPerGroupAndPallet) {
    EXPECT_EQ(
        run(kRelatorioSint, dbtest::allOff(),
            {"ID_PALLET", "PRODUTO", "ID_ORDEM_VENDA", "QUANTIDADE_CAIXA",
             "QUANTIDADE_CAIXA_PALLET", "PERIODO_PRODUCAO", "MINIMA_DATA_PRODUCAO",
             "MAXIMA_DATA_PRODUCAO"}),
        (Rows{
            "9|P1-Picanha|900|2|2|01/05/2024 à 01/05/2024|2024-05-01 00:00:00|2024-05-01 10:00:00",
            "10|P2-Costela||1|1|03/05/2024 à 03/05/2024|2024-05-03 00:00:00|2024-05-03 00:00:00"}));
}

// Without boxes there are no dates to show, and the period is expected to be a single blank, not
// null or "à" between two gaps.
TEST_F(ReportStatements, SummaryOfAnEmptyPalletCountsZero) {
    auto p = dbtest::allOff();
    p.set("id_pallet", 123.0);
    EXPECT_EQ(run(kRelatorioSint, p,
                  {"ID_PALLET", "QUANTIDADE_CAIXA", "QUANTIDADE_CAIXA_PALLET", "PERIODO_PRODUCAO"}),
              (Rows{"123|0|0| "}));
}

// The label criterion is what lets C006 in; its group has no pallet number to count by, yet the
// count per pallet is expected to be 1, not 0.
TEST_F(ReportStatements, SummaryBoxesWithoutPalletCountAsOnePallet) {
    auto p = dbtest::allOff();
    p.set("data_etiqueta", "S");
    EXPECT_EQ(run(kRelatorioSint, p, {"ID_PALLET", "QUANTIDADE_CAIXA", "QUANTIDADE_CAIXA_PALLET"}),
              (Rows{"9|2|2", "SEM PALLET|1|1"}));
}

}  // namespace
