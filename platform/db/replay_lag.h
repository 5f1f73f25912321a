// How far the data of a hot standby is behind its primary's. Part of platform/db (DESIGN
// section 3).
#pragma once

#include <chrono>
#include <optional>

namespace db {

struct ReplayLag {
    // Zero when the standby has replayed all its primary sent it and still streams from it;
    // otherwise the time since the last change it replayed was made on the primary. Empty when
    // it cannot tell (it has replayed nothing since it started and has more to replay).
    std::optional<std::chrono::milliseconds> behind;
};

}  // namespace db
