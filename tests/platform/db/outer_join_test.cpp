// The outer-join rewrite as a table of cases: which source each (+) term joins, the emission
// order, and the refusals.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/rewrite/outer_join.h"

namespace {

using db::sql::ConjunctRefs;

ConjunctRefs refs(std::set<int> marked, std::set<int> others, bool underOr = false) {
    return {std::move(marked), std::move(others), underOr};
}

TEST(OuterJoinPlan, OrdersOuterJoinedSourcesAfterTheirPartner) {
    struct Case {
        const char* what;
        int sources;
        std::vector<ConjunctRefs> conjuncts;
        std::vector<int> order;
        std::vector<int> owners;
    } cases[] = {
        {"plain inner join keeps FROM order", 2, {refs({}, {0, 1})}, {0, 1}, {-1}},
        {"b(+) after a", 2, {refs({1}, {0})}, {0, 1}, {1}},
        // t.id(+) = l.id with t listed first: t moves after l.
        {"marker on the first table", 2, {refs({0}, {1})}, {1, 0}, {0}},
        // t -> l -> i -> ov -> pais, listed in reverse: each follows its partner.
        {"chain of outer joins",
         5,
         {refs({3}, {4}), refs({2}, {3}), refs({1}, {2}), refs({0}, {1})},
         {4, 3, 2, 1, 0},
         {3, 2, 1, 0}},
        {"constant in the ON clause", 2, {refs({1}, {0}), refs({1}, {})}, {0, 1}, {1, 1}},
        {"filter on an outer-joined table stays in WHERE",
         2,
         {refs({1}, {0}), refs({}, {1})},
         {0, 1},
         {1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = db::sql::planOuterJoins(c.sources, c.conjuncts);
        EXPECT_EQ(plan.order, c.order);
        EXPECT_EQ(plan.ownerOf, c.owners);
    }
}

TEST(OuterJoinPlan, Refusals) {
    struct Case {
        int sources;
        std::vector<ConjunctRefs> conjuncts;
        int code;
    } cases[] = {
        {3, {refs({1}, {0}), refs({1}, {2})}, 1417},
        {2, {refs({1}, {0}, true)}, 1719},
        {2, {refs({0, 1}, {})}, 1468},
        {2, {refs({1}, {0}), refs({0}, {1})}, 1416},
    };
    for (const auto& c : cases) {
        try {
            db::sql::planOuterJoins(c.sources, c.conjuncts);
            ADD_FAILURE() << "no error for code " << c.code;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

}  // namespace
