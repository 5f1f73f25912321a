// The package registry of a session: C++ procedures and functions registered by their Oracle
// names ("MORVA.PKG_MORVA.GET_EMPRESA"), and the checker of SET ROLE. Registration is per
// session, never a process-wide static. Part of platform/db.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/export.h"
#include "platform/db/value.h"

namespace db {

class Session;

struct Routine {
    using Body = std::function<Value(Session&, std::span<const Value>)>;

    std::string name;        // dotted Oracle name; matched without regard to case
    bool procedure = false;  // called from anonymous blocks; a function is called in expressions
    OraType result = OraType::Unknown;  // the type of a function's result
    int minArgs = 0, maxArgs = 0;
    bool deterministic = false;  // same arguments, same result, whatever the session state
    // Sets the server session's own state (a procedure: its national-language settings, current
    // company, language): a session that connects again calls it again with its last arguments.
    bool sessionSetting = false;
    Body body;  // may throw db::Error
};

class PALLETDB_EXPORT PackageRegistry {
  public:
    void add(Routine routine);
    // The routine of that dotted name (any case), or nullptr.
    const Routine* find(std::string_view dottedName) const;
    const std::map<std::string, Routine>& routines() const { return routines_; }

    // SET ROLE role IDENTIFIED BY password: the checker throws db::Error to refuse.
    using RoleChecker =
        std::function<void(Session&, const std::string& role, const std::string& password)>;
    void setRoleChecker(RoleChecker checker) { roleChecker_ = std::move(checker); }
    const RoleChecker& roleChecker() const { return roleChecker_; }

  private:
    std::map<std::string, Routine> routines_;  // by upper-cased name
    RoleChecker roleChecker_;
};

}  // namespace db
