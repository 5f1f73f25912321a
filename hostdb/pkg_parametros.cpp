// MORVA_PCP.PKG_PARAMETROS: the traceability code of a box in the layout of a company
// (rastreabilidade.h). Part of hostdb (DESIGN section 3).
#include "hostdb/arguments.h"
#include "hostdb/packages.h"
#include "hostdb/rastreabilidade.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/handle.h"

namespace hostdb {

using db::sqlite::Statement;

namespace {

std::string layoutOf(sqlite3* db, std::int64_t empresa) {
    Statement s(
        db,
        "SELECT formato_rastreabilidade FROM \"morva_pcp.parametros\" WHERE codigo_empresa = ?");
    s.bind(1, empresa);
    return s.step() ? s.text(0) : std::string(kDefaultRastreabilidadeLayout);
}

// FORMATA_COD_RASTREABILIDADE(company, SIF code, slaughter date): null when a part is null.
db::Value formata(db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    const auto sif = integerArgument(argument(args, 1));
    const auto dataAbate = dateArgument(session, argument(args, 2));
    if (!empresa || !sif || !dataAbate) return {};
    return formatRastreabilidade(layoutOf(session.handle(), *empresa),
                                 {*empresa, *sif, *dataAbate});
}

// REFORMATA_COD_RASTREABILIDADE(company, stored code): the stored code in the company's layout.
db::Value reformata(db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    const auto stored = textArgument(argument(args, 1));
    if (!stored) return {};
    const auto parts = parseStoredRastreabilidade(*stored);
    if (!parts) return *stored;
    const std::string layout =
        empresa ? layoutOf(session.handle(), *empresa) : std::string(kDefaultRastreabilidadeLayout);
    return formatRastreabilidade(layout, *parts);
}

}  // namespace

void registerPkgParametros(db::Session& session) {
    auto& packages = session.packages();
    packages.add({.name = "MORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE",
                  .result = db::OraType::Varchar2,
                  .minArgs = 3,
                  .maxArgs = 3,
                  .body = formata});
    packages.add({.name = "MORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE",
                  .result = db::OraType::Varchar2,
                  .minArgs = 2,
                  .maxArgs = 2,
                  .body = reformata});
}

}  // namespace hostdb
