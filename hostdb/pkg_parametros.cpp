// MORVA_PCP.PKG_PARAMETROS: the traceability code of a box in the layout of a company
// (rastreabilidade.h). Part of hostdb (DESIGN section 3).
#include <memory>

#include "hostdb/arguments.h"
#include "hostdb/packages.h"
#include "hostdb/rastreabilidade.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/handle.h"

namespace hostdb {

using db::sqlite::Statement;

namespace {

// The SELECT of a company's layout, prepared once for the session's connection and run again for
// each code: a report calls the functions once for every box, and preparing the statement cost
// more than running it. Running it again reads the table as it is then, so a layout the session
// or another one changed since is the one used (and SQLite prepares the statement again itself
// when the schema changed). Prepared again when the routine is called on another connection.
class Layouts {
  public:
    std::string of(sqlite3* db, std::int64_t empresa) {
        if (!select_ || db_ != db) {
            select_.reset();
            select_ = std::make_unique<Statement>(db, kSelect);
            db_ = db;
        }
        Statement& s = *select_;
        s.reset();  // after a step that failed
        s.bind(1, empresa);
        std::string layout = s.step() ? s.text(0) : std::string(kDefaultRastreabilidadeLayout);
        s.reset();  // so that it holds no read of the file between calls
        return layout;
    }

  private:
    static constexpr const char* kSelect =
        "SELECT formato_rastreabilidade FROM \"morva_pcp.parametros\" WHERE codigo_empresa = ?";
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> select_;
};

// FORMATA_COD_RASTREABILIDADE(company, SIF code, slaughter date): null when a part is null.
db::Value formata(Layouts& layouts, db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    const auto sif = integerArgument(argument(args, 1));
    const auto dataAbate = dateArgument(session, argument(args, 2));
    if (!empresa || !sif || !dataAbate) return {};
    return formatRastreabilidade(layouts.of(session.handle(), *empresa),
                                 {*empresa, *sif, *dataAbate});
}

// REFORMATA_COD_RASTREABILIDADE(company, stored code): the stored code in the company's layout.
db::Value reformata(Layouts& layouts, db::Session& session, std::span<const db::Value> args) {
    const auto empresa = integerArgument(argument(args, 0));
    const auto stored = textArgument(argument(args, 1));
    if (!stored) return {};
    const auto parts = parseStoredRastreabilidade(*stored);
    if (!parts) return *stored;
    const std::string layout = empresa ? layouts.of(session.handle(), *empresa)
                                       : std::string(kDefaultRastreabilidadeLayout);
    return formatRastreabilidade(layout, *parts);
}

}  // namespace

void registerPkgParametros(db::Session& session) {
    // The session's registry owns both routines and goes before the session's connection, so the
    // statement is finalized before the connection closes.
    auto layouts = std::make_shared<Layouts>();
    auto& packages = session.packages();
    packages.add({.name = "MORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE",
                  .result = db::OraType::Varchar2,
                  .minArgs = 3,
                  .maxArgs = 3,
                  .body = [layouts](db::Session& s, std::span<const db::Value> args) {
                      return formata(*layouts, s, args);
                  }});
    packages.add({.name = "MORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE",
                  .result = db::OraType::Varchar2,
                  .minArgs = 2,
                  .maxArgs = 2,
                  .body = [layouts](db::Session& s, std::span<const db::Value> args) {
                      return reformata(*layouts, s, args);
                  }});
}

}  // namespace hostdb
