// The decisions of pagination, read from tables of cases: each row is its own test, named for
// the situation it describes. Heights in millimetres; an A4 page's body holds about 250.
#include <gtest/gtest.h>

#include <vector>

#include "platform/report/page_breaks.h"

namespace {

using report::PageSpace;

struct SpaceCase {
    const char* name;
    double height;
    PageSpace page;
    bool newPage;
};

// Each row reads by its name in test output.
void PrintTo(const SpaceCase& c, std::ostream* out) {
    *out << c.name;
}

std::string nameOf(const ::testing::TestParamInfo<SpaceCase>& info) {
    return info.param.name;
}

class BandPlacement : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(BandPlacement, StartsANewPageOnlyWhenItDoesNotFitWhatRemains) {
    EXPECT_EQ(report::bandStartsNewPage(GetParam().height, GetParam().page), GetParam().newPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandPlacement,
    ::testing::Values(
        SpaceCase{"FitsWithRoomToSpare", 5, {100, 250, false}, false},
        SpaceCase{"FillsWhatRemainsExactly", 5, {5, 250, false}, false},
        SpaceCase{"OneHundredthTooTall", 5.01, {5, 250, false}, true},
        // A header waiting for its first row counts with it: together they move.
        SpaceCase{"HeaderAndFirstRowTogetherTooTall", 4 + 3.18, {6, 250, false}, true},
        SpaceCase{"TallerThanWhatRemainsOnAnEmptyPage", 30, {20, 20, true}, false},
        SpaceCase{"TallerThanAnyPageOnAPageWithBands", 300, {100, 250, false}, true},
        // It would not fit any page: printing it here beats an endless run of empty pages.
        SpaceCase{"TallerThanAnyPageOnAnEmptyPage", 300, {250, 250, true}, false},
        SpaceCase{"NothingRemainsAndTheBandHasNoHeight", 0, {0, 250, false}, false}),
    nameOf);

class KeptGroupPlacement : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(KeptGroupPlacement, MovesWholeToANewPageOnlyWhenThatPageHoldsIt) {
    EXPECT_EQ(report::keptGroupStartsNewPage(GetParam().height, GetParam().page),
              GetParam().newPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptGroupPlacement,
    ::testing::Values(
        SpaceCase{"FitsWhatRemains", 40, {50, 250, false}, false},
        SpaceCase{"FitsWhatRemainsExactly", 50, {50, 250, false}, false},
        SpaceCase{"TooTallForWhatRemainsFitsAnEmptyPage", 60, {50, 250, false}, true},
        SpaceCase{"AsTallAsAnEmptyPage", 250, {50, 250, false}, true},
        // Moving it would only leave a gap: it breaks across pages wherever it starts.
        SpaceCase{"TallerThanAnEmptyPage", 251, {50, 250, false}, false},
        SpaceCase{"TooTallForWhatRemainsOnAnEmptyPage", 60, {50, 50, true}, false}),
    nameOf);

struct FlowCase {
    const char* name;
    bool parentFlows;
    bool keepTogether;
    bool flows;
};

// Each row reads by its name in test output.
void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupStart : public ::testing::TestWithParam<FlowCase> {};

TEST_P(GroupStart, FlowsOnlyUnderAFlowingParentWhenNotKeptTogether) {
    EXPECT_EQ(report::groupFlowsFromStart(GetParam().parentFlows, GetParam().keepTogether),
              GetParam().flows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupStart,
    ::testing::Values(FlowCase{"FreeGroupUnderAFlowingParent", true, false, true},
                      FlowCase{"KeptGroupUnderAFlowingParent", true, true, false},
                      // Held back with its parent: it moves when the parent moves.
                      FlowCase{"FreeGroupInsideAHeldParent", false, false, false},
                      FlowCase{"KeptGroupInsideAHeldParent", false, true, false}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

struct HoldCase {
    const char* name;
    bool keepTogether;
    double height;
    double capacity;
    bool held;
};

// Each row reads by its name in test output.
void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupHolding : public ::testing::TestWithParam<HoldCase> {};

TEST_P(GroupHolding, HoldsAGroupBackOnlyWhileItCanStillFitAPage) {
    const HoldCase& c = GetParam();
    EXPECT_EQ(report::groupStillHeld(c.keepTogether, c.height, c.capacity), c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupHolding,
    ::testing::Values(HoldCase{"KeptAndSmall", true, 40, 250, true},
                      HoldCase{"KeptAndAsTallAsAPage", true, 250, 250, true},
                      // From here on at most a page of rows is ever held.
                      HoldCase{"KeptAndOneRowTooTallForAPage", true, 253.18, 250, false},
                      HoldCase{"NotKept", false, 40, 250, false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

using report::BandRole;
using report::WaitingBand;

constexpr WaitingBand header(double height) {
    return {BandRole::Leading, height};
}
constexpr WaitingBand row(double height) {
    return {BandRole::Row, height};
}
constexpr WaitingBand footer(double height) {
    return {BandRole::Trailing, height};
}

struct ChainCase {
    const char* name;
    std::vector<WaitingBand> bands;
    PageSpace page;
    std::size_t onThisPage;
};

// Each row reads by its name in test output.
void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainBreak : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainBreak, KeepsHeadersAndFootersWithTheirRow) {
    const ChainCase& c = GetParam();
    EXPECT_EQ(report::bandsBeforeBreak(c.bands, c.page), c.onThisPage);
}

// Heights of the detailed report: a row 3.18, an address header 5.56, a pallet footer 5.56, an
// address footer 5.56, a chamber footer 6.09, the grand total 13.23.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainBreak,
    ::testing::Values(
        ChainCase{"ARowThatFits", {row(3.18)}, {100, 250, false}, 1},
        ChainCase{"ARowThatDoesNotFit", {row(3.18)}, {3, 250, false}, 0},
        ChainCase{"ARowAndItsFooterFit", {row(3.18), footer(5.56)}, {8.74, 250, false}, 2},
        // The footer alone would begin the next page: its last row goes with it.
        ChainCase{"AFooterThatWouldBeAlone", {row(3.18), footer(5.56)}, {5, 250, false}, 0},
        ChainCase{"FootersOfSeveralGroupsClosingAfterOneRow",
                  {row(3.18), footer(5.56), footer(5.56), footer(6.09)},
                  {15, 250, false},
                  0},
        ChainCase{"TheGrandTotalAfterTheLastRow",
                  {row(3.18), footer(5.56), footer(13.23)},
                  {20, 250, false},
                  0},
        ChainCase{"AHeaderThatWouldBeAlone", {header(5.56), row(3.18)}, {6, 250, false}, 0},
        ChainCase{"HeadersRowAndFootersThatFit",
                  {header(8.47), header(5.56), row(3.18), footer(5.56)},
                  {30, 250, false},
                  4},
        // Moving them would gain nothing: an empty page holds no more.
        ChainCase{"AFooterThatDoesNotFitAnEmptyPageAfterItsRow",
                  {row(3.18), footer(5.56)},
                  {5, 5, true},
                  1},
        ChainCase{"ARowTallerThanAnEmptyPage", {row(300)}, {250, 250, true}, 1},
        ChainCase{
            "AHeaderWithARowTallerThanAnEmptyPage", {header(5.56), row(300)}, {250, 250, true}, 2},
        // Too tall for any page: the row and its header print here, the footers follow.
        ChainCase{"FootersTallerThanAPageAfterARowThatFits",
                  {header(5.56), row(3.18), footer(200), footer(100)},
                  {50, 250, false},
                  2},
        ChainCase{"TooTallForAnyPageAndOnlyTheHeaderFitsHere",
                  {header(5.56), row(60), footer(200)},
                  {50, 250, false},
                  0},
        ChainCase{"HeadersWithNoRowAtTheEndOfTheReport",
                  {header(8.47), header(5.56)},
                  {10, 250, false},
                  0}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

}  // namespace
