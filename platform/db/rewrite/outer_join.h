// The outer-join rewrite: from the (+) predicates of one query block to a join order in which
// every outer-joined table follows its one preserved partner. A pure function over source
// indexes, so its decisions can be tested as a table of cases. Part of platform/db.
#pragma once

#include <set>
#include <vector>

namespace db::sql {

// What one top-level AND term of a WHERE clause references in its own query block.
struct ConjunctRefs {
    std::set<int> marked;            // sources whose columns carry (+)
    std::set<int> others;            // sources referenced without (+)
    bool markerUnderOrOrIn = false;  // a (+) inside OR or IN
};

struct JoinPlan {
    std::vector<int> order;      // sources in emission order: inner ones first, in FROM order
    std::vector<int> partnerOf;  // per source: its preserved partner, -1 when not outer-joined,
                                 // -2 when outer-joined to constants only
    std::vector<int> ownerOf;    // per conjunct: the outer-joined source whose ON it joins, or -1
                                 // for WHERE
};

// Throws db::Error: ORA-01719 (+) under OR or IN, ORA-01468 (+) on two tables in one predicate,
// ORA-01417 a table outer-joined to more than one other, ORA-01416 two tables outer-joined to
// each other.
JoinPlan planOuterJoins(int sourceCount, const std::vector<ConjunctRefs>& conjuncts);

}  // namespace db::sql
