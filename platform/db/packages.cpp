// The per-session registry of server routines.
#include "platform/db/packages.h"

#include "platform/db/params.h"

namespace db {

// Registers and looks up routines under upper-cased names; adding a name again replaces the
// earlier routine.
void PackageRegistry::add(Routine routine) {
    // Taken before routine is moved from.
    auto key = foldName(routine.name);
    routines_[key] = std::move(routine);
}

const Routine* PackageRegistry::find(std::string_view dottedName) const {
    auto it = routines_.find(foldName(dottedName));
    return it == routines_.end() ? nullptr : &it->second;
}

}  // namespace db
