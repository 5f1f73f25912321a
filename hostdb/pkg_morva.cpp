// MORVA.PKG_MORVA (the session's current company and its user's language) and
// MORVA.SET_NLS_PARAMETERS (the session's
// national-language settings). Part of hostdb (DESIGN section 3).
#include "hostdb/arguments.h"
#include "hostdb/packages.h"
#include "platform/db/session.h"

namespace hostdb {
namespace {

// The package variable holding the current company.
constexpr const char* kEmpresa = "MORVA.PKG_MORVA.EMPRESA";

// A null company is stored as a null value instead of removing the entry, so GET_EMPRESA answers
// null both after SET_EMPRESA(null) and before any call.
db::Value setEmpresa(db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    session.packageState()[kEmpresa] = empresa ? db::Value(*empresa) : db::Value();
    return {};
}

db::Value getEmpresa(db::Session& session, std::span<const db::Value>) {
    const auto& state = session.packageState();
    // The lookup uses find on a const reference, so asking for the company before it is set adds
    // no entry to the package state.
    const auto it = state.find(kEmpresa);
    return it == state.end() ? db::Value() : it->second;
}

// The package variable holding the user's language.
constexpr const char* kIdioma = "MORVA.PKG_MORVA.IDIOMA";

db::Value setIdioma(db::Session& session, std::span<const db::Value> args) {
    const auto idioma = integerArgument(argument(args, 0));
    // The number is reduced to 1, 2 or 3 before it is stored: 3 stays 3, while 7, 0 and null
    // become 1. sessionLanguage relies on this and checks no range of its own.
    session.packageState()[kIdioma] =
        db::Value(idioma && (*idioma == 2 || *idioma == 3) ? *idioma : std::int64_t{1});
    return {};
}

db::Value setNlsParameters(db::Session& session, std::span<const db::Value>) {
    session.resetNls();
    return {};
}

}  // namespace

int sessionLanguage(db::Session& session) {
    const auto& state = session.packageState();
    const auto it = state.find(kIdioma);
    // Without an entry SET_IDIOMA has not run in this session, which counts as Portuguese.
    return it == state.end() ? 1 : static_cast<int>(it->second.asInteger());
}

void registerPkgMorva(db::Session& session) {
    auto& packages = session.packages();
    // The routines that change the session carry sessionSetting; GET_EMPRESA, which only reads,
    // does not.
    packages.add({.name = "MORVA.PKG_MORVA.SET_EMPRESA",
                  .procedure = true,
                  .minArgs = 1,
                  .maxArgs = 1,
                  .sessionSetting = true,
                  .body = setEmpresa});
    packages.add({.name = "MORVA.PKG_MORVA.SET_IDIOMA",
                  .procedure = true,
                  .minArgs = 1,
                  .maxArgs = 1,
                  .sessionSetting = true,
                  .body = setIdioma});
    packages.add(
        {.name = "MORVA.PKG_MORVA.GET_EMPRESA", .result = db::OraType::Number, .body = getEmpresa});
    packages.add({.name = "MORVA.SET_NLS_PARAMETERS",
                  .procedure = true,
                  .sessionSetting = true,
                  .body = setNlsParameters});
}

}  // namespace hostdb
