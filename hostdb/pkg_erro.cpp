// morva.pkg_erro.mensagem_erro: the user message for a raw error text, from the table of patterns
// and messages (error_messages.h) in the session's language (MORVA.PKG_MORVA.SET_IDIOMA); null
// when no row matches. Part of hostdb (DESIGN section 3).
#include "hostdb/arguments.h"
#include "hostdb/error_messages.h"
#include "hostdb/packages.h"
#include "platform/db/session.h"

namespace hostdb {
namespace {

db::Value mensagemErro(db::Session& session, std::span<const db::Value> args) {
    const auto raw = textArgument(argument(args, 0));
    if (!raw) return {};
    const auto message = userMessage(session.handle(), *raw, sessionLanguage(session));
    return message ? db::Value(*message) : db::Value();
}

}  // namespace

void registerPkgErro(db::Session& session) {
    session.packages().add({.name = "MORVA.PKG_ERRO.MENSAGEM_ERRO",
                            .result = db::OraType::Varchar2,
                            .minArgs = 1,
                            .maxArgs = 1,
                            .body = mensagemErro});
}

}  // namespace hostdb
