// The fuzzer's corpus and the statements the system itself sends, through the front end as the
// fuzzer drives it (fuzz/front_end.cpp), in every test run with the normal compiler: an input that
// once crashed the front end and was added to the corpus fails here if it crashes again. The
// report's and the lookups' statements must also translate for both backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/front_end.h"
#include "lookup_statements.h"
#include "reports/pallet_production/statements.h"

namespace {

namespace fs = std::filesystem;

TEST(CorpusReplay, EveryCorpusInputTranslatesOrIsRefusedWithAnOracleError) {
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        const auto refused = dbfuzz::translateForEachBackend(text.str());
        if (refused) {
            EXPECT_EQ(refused->rfind("ORA-", 0), 0U) << *refused;
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no input in " << FUZZ_CORPUS_DIR;
}

TEST(CorpusReplay, TheReportAndLookupStatementsTranslateForBothBackends) {
    for (const char* sql : {pallet_production::kRelatorioAna, pallet_production::kRelatorioSint})
        EXPECT_EQ(dbfuzz::translateForEachBackend(sql), std::nullopt) << sql;
    for (const char* sql : dbtest::kLookups)
        EXPECT_EQ(dbfuzz::translateForEachBackend(sql), std::nullopt) << sql;
}

}  // namespace
