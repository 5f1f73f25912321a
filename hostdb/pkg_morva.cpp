// MORVA.PKG_MORVA (the session's current company) and MORVA.SET_NLS_PARAMETERS (the session's
// national-language settings). Part of hostdb (DESIGN section 3).
#include "hostdb/arguments.h"
#include "hostdb/packages.h"
#include "platform/db/session.h"

namespace hostdb {
namespace {

// The package variable holding the current company.
constexpr const char* kEmpresa = "MORVA.PKG_MORVA.EMPRESA";

// A null argument is stored as a null value, replacing the company set before, so a caller can
// clear it.
db::Value setEmpresa(db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    session.packageState()[kEmpresa] = empresa ? db::Value(*empresa) : db::Value();
    return {};
}

// The lookup uses find, so reading adds no entry to the package state. A session that never set a
// company and one that set null both get null.
db::Value getEmpresa(db::Session& session, std::span<const db::Value>) {
    const auto& state = session.packageState();
    const auto it = state.find(kEmpresa);
    return it == state.end() ? db::Value() : it->second;
}

db::Value setNlsParameters(db::Session& session, std::span<const db::Value>) {
    session.resetNls();
    return {};
}

}  // namespace

// GET_EMPRESA is the one function here and declares a Number result; the other two are procedures
// whose bodies return an empty value. SET_NLS_PARAMETERS belongs directly to MORVA, not to
// PKG_MORVA.
void registerPkgMorva(db::Session& session) {
    auto& packages = session.packages();
    packages.add({.name = "MORVA.PKG_MORVA.SET_EMPRESA",
                  .procedure = true,
                  .minArgs = 1,
                  .maxArgs = 1,
                  .body = setEmpresa});
    packages.add(
        {.name = "MORVA.PKG_MORVA.GET_EMPRESA", .result = db::OraType::Number, .body = getEmpresa});
    packages.add({.name = "MORVA.SET_NLS_PARAMETERS", .procedure = true, .body = setNlsParameters});
}

}  // namespace hostdb
