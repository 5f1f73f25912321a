// The host's server packages, registered on a session by their Oracle names. Part of hostdb
// (DESIGN section 3); db::openServerSession installs them on every session it opens.
#pragma once

namespace db {
class Session;
}

namespace hostdb {

// MORVA.PKG_MORVA.SET_EMPRESA / GET_EMPRESA, SET_IDIOMA and MORVA.SET_NLS_PARAMETERS.
void registerPkgMorva(db::Session& session);
// The language of the session's user as MORVA.PKG_MORVA.SET_IDIOMA last set it: 1 Portuguese
// (before any call, and for a number other than 2 or 3), 2 Spanish, 3 English.
int sessionLanguage(db::Session& session);
// morva.pkg_erro.mensagem_erro.
void registerPkgErro(db::Session& session);
// MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting check and its inconsistencies.
void registerPkgInconsistenciaContabil(db::Session& session);
// MORVA_PCP.PKG_PARAMETROS: FORMATA_COD_RASTREABILIDADE and REFORMATA_COD_RASTREABILIDADE.
void registerPkgParametros(db::Session& session);

// Every package above and the checker of SET ROLE MORVA_USER.
void registerServerPackages(db::Session& session);

}  // namespace hostdb
