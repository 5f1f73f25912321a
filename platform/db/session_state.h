// What the database's own functions and a backend's statements read of their session: its clock,
// national-language settings, user, packages and progress handler, without the rest of the
// session. Part of platform/db (DESIGN section 3).
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/db/packages.h"
#include "platform/db/value.h"

namespace db {

// NLS settings (MORVA.SET_NLS_PARAMETERS sets them; a session starts with them).
struct Nls {
    std::string dateFormat = "DD/MM/YYYY";
    std::string numericCharacters = ".,";
    // NLS_CURRENCY, TO_NUMBER's L: Oracle's default, that of the territory whose numeric
    // characters these are.
    std::string currency = "$";
};

class SessionState {
  public:
    virtual ~SessionState() = default;
    // The server clock (SYSDATE), whole seconds.
    virtual DateTime sysdate() const = 0;
    virtual const Nls& nls() const = 0;
    // The session's user (USER), upper-cased.
    virtual const std::string& user() const = 0;
    virtual const PackageRegistry& packages() const = 0;
    // Runs one of the session's package routines on the session. Throws db::Error.
    virtual Value call(const Routine& routine, std::span<const Value> args) = 0;
    // Called now and then while a statement runs; false cancels it. Empty when there is none.
    virtual const std::function<bool()>& progressHandler() const = 0;
};

}  // namespace db
