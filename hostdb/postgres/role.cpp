// The role MORVA_USER on PostgreSQL: the server role, the password check and the grants (see
// role.h for the mechanism). Passwords travel as bound parameters only, so no statement text the
// server logs ever holds one. Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/role.h"

#include <cctype>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/unicode.h"

namespace hostdb::postgres {
namespace {

// bcrypt's cost (2^10 rounds); a hash keeps its own, so raising it upgrades hashes as passwords
// are set again.
constexpr int kBcryptCost = 10;

// Roles belong to the cluster while extensions belong to one database. CREATE ROLE has no IF NOT
// EXISTS, so the block looks in pg_roles first and a second plant database reuses the role. Schema
// morva must already exist for the extension, and a pgcrypto installed earlier stays in the schema
// it has.
constexpr const char* kCreateRole = R"sql(
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'morva_user') THEN
    CREATE ROLE morva_user NOLOGIN;
  END IF;
END $$;
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA morva;
)sql";

// @crypto@ stands for the schema pgcrypto lives in (it may have been installed before).
constexpr const char* kEnableRole = R"sql(
CREATE TABLE morva.concessao_papel (sessao integer NOT NULL DEFAULT pg_backend_pid());

CREATE FUNCTION morva.revoga_concessao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  EXECUTE format('REVOKE morva_user FROM %I', session_user);
  DELETE FROM morva.concessao_papel WHERE sessao = pg_backend_pid();
  RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER revoga_ao_terminar AFTER INSERT ON morva.concessao_papel
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION morva.revoga_concessao();

CREATE FUNCTION morva.habilita_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  guardado text;
BEGIN
  IF upper(p_papel) IS DISTINCT FROM 'MORVA_USER' THEN
    RAISE EXCEPTION USING MESSAGE = format('ORA-01919: role ''%s'' does not exist', upper(p_papel));
  END IF;
  SELECT convert_from(hash, 'UTF8') INTO guardado FROM morva.papel_senha
   WHERE papel = 'MORVA_USER' AND algoritmo = 'bcrypt';
  IF guardado IS NULL OR p_senha IS NULL OR p_senha = ''
     OR @crypto@.crypt(p_senha, guardado) <> guardado THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01979: missing or invalid password for role ''MORVA_USER''';
  END IF;
  IF pg_has_role(session_user, 'morva_user', 'MEMBER') THEN RETURN; END IF;
  EXECUTE format('GRANT morva_user TO %I', session_user);
  INSERT INTO morva.concessao_papel DEFAULT VALUES;
END $$;

CREATE FUNCTION morva.define_senha_papel(p_senha text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  sal text := @crypto@.gen_salt('bf', @cost@);
BEGIN
  INSERT INTO morva.papel_senha (papel, algoritmo, iteracoes, sal, hash)
  VALUES ('MORVA_USER', 'bcrypt', 1 << @cost@, convert_to(sal, 'UTF8'),
          convert_to(@crypto@.crypt(p_senha, sal), 'UTF8'))
  ON CONFLICT (papel) DO UPDATE
    SET algoritmo = excluded.algoritmo, iteracoes = excluded.iteracoes, sal = excluded.sal,
        hash = excluded.hash;
END $$;
)sql";

// The order matters: the broad grants come first and the revokes after them take the exceptions
// back out. ALL TABLES and ALL FUNCTIONS cover only what exists when this runs, so an object
// created later gets no grant from here. PostgreSQL lets PUBLIC execute new functions by default,
// hence the early REVOKE; the closing grants then reopen a few to login users, who also need USAGE
// on morva to reach them.
constexpr const char* kGrants = R"sql(
REVOKE ALL ON SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp FROM PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp
  FROM PUBLIC;
GRANT USAGE ON SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp TO morva_user;
GRANT SELECT, INSERT, UPDATE, DELETE
  ON ALL TABLES IN SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp TO morva_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp
  TO morva_user;
REVOKE ALL ON morva.papel_senha, morva.concessao_papel, morva_fis.fila_inconsistencia,
  morva.clausula_in_sessoes, morva.morva_session_sessoes FROM morva_user;
REVOKE INSERT, UPDATE, DELETE ON morva.empresas_permitidas, morva_pcp.layout_empresa
  FROM morva_user;
REVOKE EXECUTE ON FUNCTION morva.define_senha_papel(text), morva.revoga_concessao(),
  morva_pcp.escreve_formata_para_empresa() FROM morva_user;
GRANT USAGE ON SCHEMA morva TO PUBLIC;
GRANT SELECT ON morva.versao_esquema TO PUBLIC;
GRANT EXECUTE ON FUNCTION morva.habilita_papel(text, text), morva.abre_sessao(),
  morva.pkg_erro__mensagem_erro(text), morva.glob_regex(text) TO PUBLIC;
)sql";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the marker is not
    // expanded again. The marker must not be empty, or the loop would never end.
    for (auto pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

void requireKnownRole(const std::string& role) {
    if (db::upperAscii(role) != "MORVA_USER")
        throw db::Error(1919, "role '" + db::upperAscii(role) + "' does not exist");
}

}  // namespace

// Runs after the tables and package functions exist, because the grants name them. The scripts use
// plain CREATE, so a second run fails until the schemas have been dropped.
void createRoleAndGrants(db::postgres::Connection& connection) {
    connection.execScript(kCreateRole);
    // The functions run with a search_path of pg_catalog and pg_temp, so crypt and gen_salt need
    // their schema written out. The name is pasted into SQL text, hence quote_ident.
    auto schema = connection.exec(
        "SELECT quote_ident(n.nspname) FROM pg_extension e JOIN pg_namespace n "
        "ON n.oid = e.extnamespace WHERE e.extname = 'pgcrypto'");
    // With pgcrypto in morva and cost 10, the salt call becomes morva.gen_salt('bf', 10) and
    // iteracoes is stored as 1 << 10, which is 1024.
    const std::string script = replaced(replaced(kEnableRole, "@crypto@", schema.text(0, 0)),
                                        "@cost@", std::to_string(kBcryptCost));
    connection.execScript(script);
    connection.execScript(kGrants);
}

void setRolePassword(db::postgres::Connection& connection, const std::string& role,
                     const std::string& password) {
    requireKnownRole(role);
    // define_senha_papel would hash an empty password without complaint, and habilita_papel would
    // then refuse it every time.
    if (password.empty())
        throw db::Error(1979,
                        "missing or invalid password for role '" + db::upperAscii(role) + "'");
    connection.exec("SELECT morva.define_senha_papel($1)", std::vector<db::Value>{password});
}

void enableRole(db::postgres::Connection& connection, const std::string& role,
                const std::string& password) {
    requireKnownRole(role);
    // Both statements need one transaction: committed separately, the first would fire the
    // revoking trigger and the membership would be gone before SET ROLE could use it.
    db::postgres::Transaction transaction(connection);
    // The function tests session_user, so enabling again works even while morva_user is the
    // current role. A login that already counts as a member, such as a superuser, returns early
    // with nothing granted or queued for revoking.
    connection.exec("SELECT morva.habilita_papel($1, $2)",
                    std::vector<db::Value>{db::upperAscii(role), password});
    // SET ROLE takes no bound parameters; the name joined in is a constant, as requireKnownRole
    // has already limited the argument to this role.
    connection.exec(std::string("SET ROLE ") + kServerRole);
    transaction.commit();
}

}  // namespace hostdb::postgres
