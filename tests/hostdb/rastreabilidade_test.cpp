// The traceability code's layouts, stored form and parsing: pure functions, a table of cases.
#include <gtest/gtest.h>

#include "hostdb/rastreabilidade.h"

namespace hostdb {
namespace {

TEST(Rastreabilidade, LayoutsPrintTheirParts) {
    const Rastreabilidade code{1, 3412, {2024, 5, 15}};
    const struct {
        const char* layout;
        const char* printed;
    } cases[] = {
        {"EEE.SSSSS.AAMMDD", "001.03412.240515"},  // the default
        {"SSSSS/EEE/DDMMAAAA", "03412/001/15052024"},
        {"\"SIF\" SSSS L AAMMDD",
         "SIF 3412 L 240515"},  // quoted text and other letters as they stand
        {"\"EXP", "EXP"},       // an unclosed quote runs to the end
        {"E-SS", "1-3412"},     // a run shorter than the number never cuts it
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRastreabilidade(c.layout, code), c.printed) << c.layout;
}

TEST(Rastreabilidade, StoredFormRoundTrips) {
    const Rastreabilidade code{12, 99999, {1999, 12, 31}};
    const auto stored = storedRastreabilidade(code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, "0129999919991231");
    const auto parsed = parseStoredRastreabilidade(*stored);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->empresa, 12);
    EXPECT_EQ(parsed->sif, 99999);
    EXPECT_EQ(parsed->dataAbate, (db::DateTime{1999, 12, 31}));
}

TEST(Rastreabilidade, OnlyCodesOfTheStoredFormParse) {
    for (const char* text : {"", "001034122024051", "00103412202405150", "0010341220240230",
                             "LT-77/EXT", "001.03412.240515", "00103412202413 1"})
        EXPECT_FALSE(parseStoredRastreabilidade(text)) << text;
    EXPECT_FALSE(storedRastreabilidade({1000, 1, {2024, 1, 1}}));
    EXPECT_FALSE(storedRastreabilidade({1, 100000, {2024, 1, 1}}));
}

}  // namespace
}  // namespace hostdb
