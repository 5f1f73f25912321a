// Group breaks, read from a table of cases: each row is its own test, named for the two rows it
// compares. The groups are a chamber (column 0) holding pallets (column 1).
#include <gtest/gtest.h>

#include "platform/report/group_break.h"

namespace {

struct BreakCase {
    const char* name;
    std::vector<int> groupColumns;
    std::vector<QVariant> previous;
    std::vector<QVariant> current;
    std::size_t level;
};

// Each row reads by its name in test output.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(GroupBreak, TheOutermostChangedGroupBreaksWithEveryGroupInsideIt) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(report::groupBreakLevel(c.groupColumns, c.previous, c.current), c.level);
}

const std::vector<int> kCamaraAndPallet{0, 1};
const QVariant kNull;

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupBreak,
    ::testing::Values(
        BreakCase{"SameChamberSamePallet", kCamaraAndPallet, {"C1", 10, "x"}, {"C1", 10, "y"}, 2},
        BreakCase{"SameChamberNextPallet", kCamaraAndPallet, {"C1", 10}, {"C1", 11}, 1},
        BreakCase{"NextChamberSamePalletNumber", kCamaraAndPallet, {"C1", 10}, {"C2", 10}, 0},
        BreakCase{"NextChamberNextPallet", kCamaraAndPallet, {"C1", 10}, {"C2", 11}, 0},
        // Text compares as stored: a chamber spelt in another case is another chamber.
        BreakCase{"ChamberNameInAnotherCase", kCamaraAndPallet, {"Câmara", 1}, {"CÂMARA", 1}, 0},
        BreakCase{
            "PalletWithoutNumberAfterAnother", kCamaraAndPallet, {"C1", kNull}, {"C1", kNull}, 2},
        BreakCase{"PalletNumberAfterNone", kCamaraAndPallet, {"C1", kNull}, {"C1", 10}, 1},
        BreakCase{"NoPalletNumberAfterOne", kCamaraAndPallet, {"C1", 10}, {"C1", kNull}, 1},
        // A number read once as an integer and once as floating point is the same number.
        BreakCase{
            "SameNumberReadAsIntegerAndAsDouble", kCamaraAndPallet, {"C1", 10}, {"C1", 10.0}, 2},
        BreakCase{"AGroupOnAColumnTheRowsLackNeverBreaks", {-1, 1}, {"C1", 10}, {"C2", 11}, 1},
        BreakCase{"NoGroups", {}, {"C1", 10}, {"C2", 11}, 0}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

}  // namespace
