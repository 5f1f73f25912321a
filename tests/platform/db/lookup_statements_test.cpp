// The criteria panel's and the lookups' statements run plain and wrapped the way the lookup
// dialog wraps them: as an inline view, with a search clause and a sort clause.
#include <gtest/gtest.h>

#include "lookup_statements.h"
#include "report_fixture.h"

namespace {

class LookupStatements : public ::testing::Test {
  protected:
    void SetUp() override {
        // The added rows let the lookups find something. Product 503 has a quote in its code, P'1,
        // written 'P''1' in SQL, and item 402 ties it to order 300, which two of the lookups
        // filter by. The row in empresas_permitidas is for PanelStatements.
        s = dbtest::openReportFixture(file.path());
        s->executeNative(R"(INSERT INTO "morva_ven.produto_mix" VALUES (3, 'Churrasco');
                            INSERT INTO "morva.empresas_permitidas" VALUES (1);
                            INSERT INTO "morva_ven.produto" VALUES (503, 'P''1', 'Aspas', NULL);
                            INSERT INTO "morva_pcp.item_tabela_pcp" VALUES (402, 300, 503, NULL, NULL, 1);)");
    }

    // The statement as the lookup dialog holds it: an inline view and the two anchors, then a
    // search clause between them and a sort clause after the second.
    static std::string wrapped(const std::string& sql, const std::string& search,
                               const std::string& sort) {
        // The line breaks around the statement keep a trailing line comment in it from swallowing
        // the closing bracket. The statement may carry its own ORDER BY inside the view.
        std::string out = "SELECT * FROM (\n" + sql + "\n)\n/* Clausula WHERE */\n";
        // The search text brings its own WHERE, while the sort text is just the column and
        // direction: "Código" DESC becomes ORDER BY "Código" DESC.
        if (!search.empty()) out += search + "\n";
        out += "/* Clausula ORDER BY */";
        if (!sort.empty()) out += "\nORDER BY " + sort;
        return out;
    }

    // The session is declared after the file and so closes before the folder is deleted.
    dbtest::TempFile file;
    std::unique_ptr<db::Session> s;
};

TEST_F(LookupStatements, RunPlainAndWrapped) {
    for (const char* sql : dbtest::kLookups) {
        SCOPED_TRACE(sql);
        auto cursor = s->query(sql);
        const std::string first = cursor->columns().at(0).name;
        const std::string second = cursor->columns().at(1).name;
        const auto plain = dbtest::rows(*s, sql);
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(dbtest::rows(*s, wrapped(sql, "", "")), plain);
        const auto sorted = dbtest::rows(*s, wrapped(sql, "", "\"" + first + "\""));
        EXPECT_EQ(sorted.size(), plain.size());
        const auto none =
            dbtest::rows(*s, wrapped(sql, "WHERE Upper(\"" + second + "\") LIKE '%NADA DISSO%' ",
                                     "\"" + first + "\""));
        EXPECT_TRUE(none.empty());
    }
}

TEST_F(LookupStatements, SearchClauseNarrowsAndSortClauseOrders) {
    const std::string camaras = dbtest::kLookups[0];
    EXPECT_EQ(
        dbtest::rows(*s, wrapped(camaras, "WHERE Upper(\"Câmara\") LIKE '%6%' ", "\"Código\"")),
        (std::vector<std::string>{"6|Câmara 6"}));
    // The dialog upper-cases a to z only: an accented letter typed in lower case finds nothing.
    EXPECT_TRUE(
        dbtest::rows(*s, wrapped(camaras, "WHERE Upper(\"Câmara\") LIKE '%CâMARA%' ", "")).empty());
    EXPECT_EQ(dbtest::rows(*s, wrapped(camaras, "WHERE Upper(\"Câmara\") LIKE '%CÂMARA%' ",
                                       "\"Código\" DESC"))
                  .front(),
              "6|Câmara 6");
    // Numbers are compared as text for the case options, and by the database's rules otherwise.
    EXPECT_EQ(dbtest::rows(*s, wrapped(camaras, "WHERE Upper(\"Código\") LIKE '5%' ", "")),
              (std::vector<std::string>{"5|Câmara 5"}));
    EXPECT_EQ(dbtest::rows(*s, wrapped(camaras, "WHERE \"Código\" >= '6' ", "")),
              (std::vector<std::string>{"6|Câmara 6"}));
}

TEST_F(LookupStatements, PanelStatements) {
    const char* empresas =
        " SELECT E.CODIGO_EMPRESA,\n        to_char(codigo_empresa,'900')||' - '||razao_social "
        "\"RAZAO_SOCIAL\"\n"
        "   FROM MORVA_FIS.EMPRESA  E\n  WHERE codigo_empresa IN (SELECT ep.codigo_empresa FROM "
        "morva.empresas_permitidas ep)\n\n"
        " UNION ALL\n\n  SELECT 0,'<Todas>'\n    FROM dual\n\nORDER BY 1";
    // The row with 0 comes from the second branch of the union and sorts first by column 1. In the
    // other row, the format '900' gives a place for the sign, a blank for the 9 and then 01, hence
    // two spaces before 01.
    EXPECT_EQ(dbtest::rows(*s, empresas),
              (std::vector<std::string>{"0|<Todas>", "1|  01 - Frigorífico Sul"}));

    // The address is matched by busca where it is set and by its id otherwise. The (+) has no
    // effect on the result: the condition on c.codigo_camara rejects a row whose camara was filled
    // with NULLs.
    const char* endereco =
        "  select e.descricao \n   from  morva_mat.endereco_almoxarifado e \n        "
        ",morva_mat.camara c \n"
        "   where nvl(e.busca, e.id_endereco_almoxarifado) = :endereco \n   and c.codigo_camara  = "
        ":camara \n"
        "   and e.id_camara  = c.id_camara(+)";
    EXPECT_EQ(dbtest::rows(*s, endereco, {{"endereco", 77.0}, {"camara", 5.0}}),
              (std::vector<std::string>{"Rua A"}));
    // The same text with other binds must give the other address, so neither value may be carried
    // over from the first run.
    EXPECT_EQ(dbtest::rows(*s, endereco, {{"endereco", 1001.0}, {"camara", 6.0}}),
              (std::vector<std::string>{"Rua B"}));

    // A one-value lookup with its filter, the key bound as text.
    const char* destino =
        "SELECT p.descricao FROM morva_fis.pais p  WHERE p.codigo_pais = :1\nAND (exists (select 1 "
        "                           "
        "from morva_ven.ordem_venda ov                where ov.pais_destino  = p.id_pais ))";
    // The placeholder :1 is bound by name like the others, under the key "1". A row must pass both
    // the key and the added exists filter.
    EXPECT_EQ(dbtest::rows(*s, destino, {{"1", "76"}}), (std::vector<std::string>{"Brasil"}));
    // A key without a matching row gives an empty result, not an error.
    EXPECT_TRUE(dbtest::rows(*s, destino, {{"1", "156"}}).empty());
}

}  // namespace
