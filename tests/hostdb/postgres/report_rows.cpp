// The rows of a report statement as the tests compare them across servers.
#include "report_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/platform/db/db_test_support.h"

namespace hostdb::postgres::test {

// Names are compared exactly, case included, with the cursor's column names.
const std::vector<std::string> kDetailedOrder = {"CODIGO_CAMARA",  "ID_ENDERECO_ALMOXARIFADO",
                                                 "ID_PALLET",      "ID_TABELA_PCP",
                                                 "CODIGO_PRODUTO", "NUMERO_CAIXA"};
const std::vector<std::string> kSummaryOrder = {"CODIGO_CAMARA", "ID_ENDERECO_ALMOXARIFADO",
                                                "ID_PALLET", "CODIGO_PRODUTO", "ID_ORDEM_VENDA"};

// Reads the cursor to its end and never sorts the result as a whole, so a statement that returns
// its rows in a wrong order still compares unequal.
std::vector<std::string> rowsOf(db::Session& s, const char* statement,
                                const dbtest::RandomCriterios& c,
                                const std::vector<std::string>& order) {
    auto cursor = s.query(statement, dbtest::reportParams(c));
    std::vector<int> keys;
    for (const auto& name : order)
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            if (cursor->columns()[i].name == name) keys.push_back(static_cast<int>(i));
    // Not an ASSERT, which needs a function returning void. After a failure the rows are still
    // grouped, by the keys that were found.
    EXPECT_EQ(keys.size(), order.size()) << "an ORDER BY column is missing";
    std::vector<std::pair<std::string, std::string>> rows;  // order key, whole row
    while (cursor->next()) {
        std::string key, row;
        for (int i : keys) key += dbtest::text(cursor->value(i)) + "|";
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            row += cursor->columns()[i].name + "=" +
                   dbtest::text(cursor->value(static_cast<int>(i))) + "|";
        rows.emplace_back(std::move(key), std::move(row));
    }
    std::vector<std::string> out;
    // Takes each run of neighbouring rows with equal keys and sorts it by row text. Keys A, A, B
    // with rows r2, r1, r3 give r1, r2, r3, while a B ahead of an A stays there. An empty result
    // skips the loop.
    for (std::size_t from = 0; from < rows.size();) {
        std::size_t to = from;
        while (to < rows.size() && rows[to].first == rows[from].first) ++to;
        std::vector<std::string> tied;
        for (std::size_t i = from; i < to; ++i) tied.push_back(rows[i].second);
        std::sort(tied.begin(), tied.end());
        out.insert(out.end(), tied.begin(), tied.end());
        // Always moves on, since the row at `from` equals itself and `to` is at least one further.
        from = to;
    }
    return out;
}

}  // namespace hostdb::postgres::test
