// The host's server packages on PostgreSQL, as functions of the server. An Oracle routine
// SCHEMA.PACKAGE.ROUTINE is the function schema.package__routine (MORVA_PCP.PKG_PARAMETROS.
// FORMATA_COD_RASTREABILIDADE is morva_pcp.pkg_parametros__formata_cod_rastreabilidade), a
// routine outside a package keeps its two-part name (morva.set_nls_parameters); Oracle procedures
// are functions returning void. Part of hostdb/postgres (DESIGN section 3).
#pragma once

#include <string>

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// Creates every package function, its type and triggers, and morva.abre_sessao, which a session
// calls when it opens (it removes the private rows sessions that ended left behind); none of them
// may exist yet. The packages' tables (the accounting check's queue, the prepared layouts) are
// created unless the database has them; the prepared layouts are prepared again.
void createPackages(db::postgres::Connection& connection);

// The function name of an Oracle routine name ("MORVA.PKG_MORVA.GET_EMPRESA" gives
// "morva.pkg_morva__get_empresa").
std::string serverFunctionName(const std::string& oracleName);

}  // namespace hostdb::postgres
