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
#include "report_criterios.h"
#include "reports/pallet_production/statements.h"

namespace {

using Criterios = dbtest::RandomCriterios;

// Runs each random combination of criteria through two independent statements in the same session
// and compares the rows as sorted lists of text keys. One path goes through the session's query
// layer with named parameters; the other prepares SQL directly on the SQLite handle and binds by
// hand. Both build a key from the same column names in the same order, with '|' after each value,
// so values must be written alike on both sides. The native side also receives range ends moved to
// 23:59:59, next to the plain ones.
std::string endOfDay(db::DateTime d) {
    d.hour = 23;
    d.minute = d.second = 59;
    return d.canonical();
}

using Keys = std::vector<std::string>;

// The key columns of every row, sorted: rows tied in the statements' order may come in either
// order.
Keys translatedKeys(db::Session& s, const char* statement, const Criterios& c,
                    const std::vector<std::string>& names) {
    auto cursor = s.query(statement, dbtest::reportParams(c));
    // Positions follow the order of the requested names, not that of the result columns, so keys
    // from differently arranged statements can be compared.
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
    // Duplicates stay in the sorted list, so a join that repeats a row makes the comparison fail
    // even when the distinct keys agree.
    std::sort(keys.begin(), keys.end());
    return keys;
}

Keys nativeKeys(db::Session& s, const std::string& sql, const Criterios& c,
                const std::vector<std::string>& names) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(s.handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(s.handle());
    // The index is 0 for a name the statement does not use, and the bind is then skipped; this
    // lets one list of binds serve both native statements. SQLITE_TRANSIENT makes SQLite copy the
    // text, which is needed because the strings passed below are temporaries that are gone before
    // the first step.
    auto text = [&](const char* name, const std::string& v) {
        if (int i = sqlite3_bind_parameter_index(st, name))
            sqlite3_bind_text(st, i, v.c_str(), -1, SQLITE_TRANSIENT);
    };
    auto number = [&](const char* name, double v) {
        if (int i = sqlite3_bind_parameter_index(st, name)) sqlite3_bind_double(st, i, v);
    };
    number(":codigo_empresa", c.empresa), number(":id_pallet", c.pallet),
        number(":codigo_camara", c.camara);
    number(":endereco", c.endereco), number(":id_tabela_pcp", c.ordem),
        number(":codigo_pais", c.pais);
    number(":valida", c.valida), number(":p_database", c.dataBase);
    text(":codigo_produto", c.produto), text(":numero_caixa", c.caixa),
        text(":data_producao", c.producao);
    text(":data_etiqueta", c.etiqueta), text(":data_alocacao", c.alocacao),
        text(":data_abate", c.abate);
    // Each range end is offered twice, as drawn and as the last second of its day, so that the
    // native SQL can choose the bound its date rule needs: 2024-05-10 00:00:00 and 2024-05-10
    // 23:59:59.
    text(":ini", c.ini.canonical()), text(":fim", c.fim.canonical()),
        text(":fim_dia", endOfDay(c.fim));
    text(":aloc_ini", c.alocIni.canonical()), text(":aloc_fim", c.alocFim.canonical());
    text(":aloc_fim_dia", endOfDay(c.alocFim)), text(":abate_ini", c.abateIni.canonical());
    text(":abate_fim", c.abateFim.canonical()), text(":abate_fim_dia", endOfDay(c.abateFim));
    text(":data_base", c.base.canonical()), text(":cabecalho_mix", "x");
    std::vector<int> index;
    // Names are matched without regard to case here, while the translated side needs an exact
    // match.
    for (const auto& n : names)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (sqlite3_stricmp(sqlite3_column_name(st, i), n.c_str()) == 0) index.push_back(i);
    Keys keys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key;
        for (int i : index) {
            // The switch goes by the type of each stored value, since a SQLite column may mix
            // types. Null adds nothing but the separator, and floats go through db::formatNumber
            // so that 5.5 is not padded as std::to_string would do.
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER:
                    key += std::to_string(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_FLOAT:
                    key += db::formatNumber(sqlite3_column_double(st, i));
                    break;
                default:
                    key += reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            }
            key += "|";
        }
        keys.push_back(key);
    }
    // The loop also ends on an error; without this check a statement that broke off halfway would
    // look like a mere difference in rows.
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(s.handle());
    sqlite3_finalize(st);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Data and criteria both come from fixed seeds, so a combination number in a failure message leads
// back to the same case on the next run.
TEST(ReportDifferential, TranslatedAndNativeStatementsSelectTheSameRows) {
    dbtest::TempFile file;
    hostdb::generateDemoDatabase(file.path(), {.caixas = 6000, .seed = 3});
    auto s = db::openServerSession({.path = file.path()});
    // Key 4 holds the product mix, and a single 0 in it lets all products through. With no row
    // under the key the detailed statement selects nothing.
    s->execute("INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 0)");

    const dbtest::CriteriosPool pool(*s);
    std::mt19937 rng(2024);
    const std::vector<std::string> detailedKeys = {"ID_PALLET", "NUMERO_CAIXA", "PESO_LIQUIDO",
                                                   "ID_ENDERECO_ALMOXARIFADO"};
    // The two counts are part of the key, so groups that match but count their boxes differently
    // still fail.
    const std::vector<std::string> summaryKeys = {"ID_PALLET", "CODIGO_PRODUTO",
                                                  "ID_ITEM_TABELA_PCP", "QUANTIDADE_CAIXA",
                                                  "QUANTIDADE_CAIXA_PALLET"};
    int nonEmpty = 0;
    for (int i = 0; i < 150; ++i) {
        const Criterios c = pool.draw(rng);

        SCOPED_TRACE("combination " + std::to_string(i));
        const Keys detailed = translatedKeys(*s, pallet_production::kRelatorioAna, c, detailedKeys);
        EXPECT_EQ(detailed,
                  nativeKeys(*s, bench::nativeStatement(bench::Report::Detailed), c, detailedKeys));
        EXPECT_EQ(translatedKeys(*s, pallet_production::kRelatorioSint, c, summaryKeys),
                  nativeKeys(*s, bench::nativeStatement(bench::Report::Summary), c, summaryKeys));
        // Only the detailed result is counted, and at least 31 of the 150 combinations must return
        // rows.
        nonEmpty += !detailed.empty();
    }
    EXPECT_GT(nonEmpty, 30);  // the combinations must reach rows, or they compare nothing
}

}  // namespace
