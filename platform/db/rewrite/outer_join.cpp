// The outer-join rewrite. Every predicate carrying (+) on table B belongs to B's ON clause;
// every other predicate stays in WHERE and filters after all joins. SQLite refuses an ON clause
// that names a table to its right, so B is emitted after its partner.
#include "platform/db/rewrite/outer_join.h"

#include "platform/db/error.h"

namespace db::sql {

JoinPlan planOuterJoins(int sourceCount, const std::vector<ConjunctRefs>& conjuncts) {
    JoinPlan plan;
    plan.partnerOf.assign(sourceCount, -1);
    plan.ownerOf.assign(conjuncts.size(), -1);

    for (std::size_t c = 0; c < conjuncts.size(); ++c) {
        const auto& refs = conjuncts[c];
        if (refs.marked.empty()) continue;
        if (refs.markerUnderOrOrIn)
            throw Error(1719, "outer join operator (+) not allowed in operand of OR or IN");
        if (refs.marked.size() > 1)
            throw Error(1468, "a predicate may reference only one outer-joined table");
        const int optional = *refs.marked.begin();
        plan.ownerOf[c] = optional;
        for (int other : refs.others) {
            if (other == optional) continue;
            int& partner = plan.partnerOf[optional];
            if (partner >= 0 && partner != other)
                throw Error(1417, "a table may be outer joined to at most one other table");
            partner = other;
        }
        if (plan.partnerOf[optional] == -1) plan.partnerOf[optional] = -2;
    }

    for (int s = 0; s < sourceCount; ++s) {
        const int p = plan.partnerOf[s];
        if (p >= 0 && plan.partnerOf[p] >= 0 && plan.partnerOf[p] == s)
            throw Error(1416, "two tables cannot be outer-joined to each other");
    }

    std::vector<bool> placed(sourceCount, false);
    for (int s = 0; s < sourceCount; ++s) {
        if (plan.partnerOf[s] == -1) {
            plan.order.push_back(s);
            placed[s] = true;
        }
    }
    // Outer-joined sources after their partner, in FROM order where the partners allow.
    bool progress = true;
    while (progress) {
        progress = false;
        for (int s = 0; s < sourceCount; ++s) {
            if (placed[s]) continue;
            const int p = plan.partnerOf[s];
            if (p == -2 || placed[p]) {
                plan.order.push_back(s);
                placed[s] = true;
                progress = true;
            }
        }
    }
    if (static_cast<int>(plan.order.size()) != sourceCount)
        throw Error(1416, "two tables cannot be outer-joined to each other");
    return plan;
}

}  // namespace db::sql
