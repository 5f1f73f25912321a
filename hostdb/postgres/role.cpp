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

// Roles belong to the whole server, not to one database, so the role may already be there. The
// existence check and CREATE ROLE are not one atomic step: a database being made in parallel can
// create the role between them, and the handler turns either resulting error into success. The
// schema morva must exist before this runs. A pgcrypto installed earlier stays in its own schema,
// because IF NOT EXISTS then ignores WITH SCHEMA; createRoleAndGrants therefore looks the schema
// up instead of assuming morva.
constexpr const char* kCreateRole = R"sql(
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'morva_user') THEN
    CREATE ROLE morva_user NOLOGIN;
  END IF;
-- Another host database of the server, made at the same time, may have created it first.
EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
END $$;
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA morva;
)sql";

// @crypto@ stands for the schema pgcrypto lives in (it may have been installed before).
constexpr const char* kEnableRole = R"sql(
CREATE TABLE IF NOT EXISTS morva.concessao_papel (sessao integer NOT NULL DEFAULT pg_backend_pid());

CREATE FUNCTION morva.revoga_concessao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  EXECUTE format('REVOKE morva_user FROM %I', session_user);
  DELETE FROM morva.concessao_papel WHERE sessao = pg_backend_pid();
  RETURN NULL;
END $$;

CREATE CONSTRAINT TRIGGER revoga_ao_terminar AFTER INSERT ON morva.concessao_papel
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION morva.revoga_concessao();

-- The guard against guessing the role's password, one row the database's owner may change:
-- each wrong password waits atraso_segundos before its error comes back; after
-- falhas_ate_bloqueio wrong passwords, each less than bloqueio_segundos after the one before,
-- the login cannot enable the role until bloqueio_segundos after the last one.
CREATE TABLE IF NOT EXISTS morva.protecao_papel (
  id integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  atraso_segundos numeric NOT NULL DEFAULT 1 CHECK (atraso_segundos BETWEEN 0 AND 60),
  falhas_ate_bloqueio integer NOT NULL DEFAULT 5 CHECK (falhas_ate_bloqueio BETWEEN 1 AND 999),
  bloqueio_segundos integer NOT NULL DEFAULT 900 CHECK (bloqueio_segundos >= 0)
);
INSERT INTO morva.protecao_papel DEFAULT VALUES ON CONFLICT DO NOTHING;

-- The logins whose failure counter exists, each with the transaction that made it. The counter
-- is the sequence morva.falhas_papel_<login's oid>: a sequence because setval is not undone when
-- the transaction rolls back, so a failed check stays counted whatever the caller does with its
-- transaction. Its value is the time of the last failure (seconds since 1970) * 1000 + the
-- failures since the last success.
CREATE TABLE IF NOT EXISTS morva.falhas_papel (
  usuario oid PRIMARY KEY,
  transacao xid8 NOT NULL DEFAULT pg_current_xact_id()
);

-- Makes the login's counter; to be committed before habilita_papel runs.
CREATE FUNCTION morva.prepara_papel() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  login oid := (SELECT oid FROM pg_roles WHERE rolname = session_user);
BEGIN
  INSERT INTO morva.falhas_papel (usuario) VALUES (login) ON CONFLICT DO NOTHING;
  IF FOUND THEN
    EXECUTE format('CREATE SEQUENCE morva.%I MINVALUE 0 START 0', 'falhas_papel_' || login);
  END IF;
END $$;

CREATE FUNCTION morva.habilita_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  login oid := (SELECT oid FROM pg_roles WHERE rolname = session_user);
  contador text := format('morva.%I', 'falhas_papel_' || login);
  regra morva.protecao_papel;
  agora bigint := floor(extract(epoch FROM clock_timestamp()));
  estado bigint;
  falhas bigint;
  guardado text;
BEGIN
  IF upper(p_papel) IS DISTINCT FROM 'MORVA_USER' THEN
    RAISE EXCEPTION USING MESSAGE = format('ORA-01919: role ''%s'' does not exist', upper(p_papel));
  END IF;
  -- The counter must come from a transaction already committed (not this one, which the caller
  -- may roll back). Its row stays locked until this transaction ends: one check at a time per
  -- login, so more sessions do not make more guesses.
  PERFORM FROM morva.falhas_papel WHERE usuario = login AND transacao <> pg_current_xact_id()
    FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-20903: the role MORVA_USER is enabled in two '
      'transactions: SELECT morva.prepara_papel() committed first, then morva.habilita_papel';
  END IF;
  SELECT * INTO regra FROM morva.protecao_papel;
  EXECUTE 'SELECT last_value FROM ' || contador INTO estado;
  falhas := CASE WHEN agora - estado / 1000 < regra.bloqueio_segundos THEN estado % 1000 ELSE 0 END;
  IF falhas >= regra.falhas_ate_bloqueio THEN
    RAISE LOG 'morva.habilita_papel: role MORVA_USER locked for login % (client %) after % wrong passwords',
      session_user, inet_client_addr(), falhas;
    RAISE EXCEPTION USING MESSAGE = format('ORA-28000: the account is locked (role MORVA_USER, '
      'for this login, after %s wrong passwords; it opens %s seconds after the last one)',
      falhas, regra.bloqueio_segundos);
  END IF;
  -- Counted as a failure before the password is looked at; a success takes it back.
  PERFORM setval(contador::regclass, agora * 1000 + falhas + 1);
  SELECT convert_from(hash, 'UTF8') INTO guardado FROM morva.papel_senha
   WHERE papel = 'MORVA_USER' AND algoritmo = 'bcrypt';
  IF guardado IS NULL OR p_senha IS NULL OR p_senha = ''
     OR @crypto@.crypt(p_senha, guardado) <> guardado THEN
    RAISE LOG 'morva.habilita_papel: wrong password for role MORVA_USER by login % (client %), failure % of %',
      session_user, inet_client_addr(), falhas + 1, regra.falhas_ate_bloqueio;
    PERFORM pg_sleep(regra.atraso_segundos);
    RAISE EXCEPTION USING MESSAGE = 'ORA-01979: missing or invalid password for role ''MORVA_USER''';
  END IF;
  PERFORM setval(contador::regclass, agora * 1000);
  IF pg_has_role(session_user, 'morva_user', 'MEMBER') THEN RETURN; END IF;
  EXECUTE format('GRANT morva_user TO %I', session_user);
  INSERT INTO morva.concessao_papel DEFAULT VALUES;
END $$;

-- Whether p_senha is the role's password, for a login that holds the role itself; writes
-- nothing, so it runs on a standby. It counts no failure (a standby could not keep the count),
-- so it answers no other login: for one that holds the role a guess gains nothing.
CREATE FUNCTION morva.confere_senha_papel(p_papel text, p_senha text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  guardado text;
BEGIN
  IF upper(p_papel) IS DISTINCT FROM 'MORVA_USER' THEN
    RAISE EXCEPTION USING MESSAGE = format('ORA-01919: role ''%s'' does not exist', upper(p_papel));
  END IF;
  IF NOT pg_has_role(session_user, 'morva_user', 'MEMBER') THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01924: role ''MORVA_USER'' not granted or does not '
      'exist: this server takes no writes (a standby), where the role is enabled only for a '
      'login that holds it; the database''s owner grants it on the primary (GRANT morva_user '
      'TO the login)';
  END IF;
  SELECT convert_from(hash, 'UTF8') INTO guardado FROM morva.papel_senha
   WHERE papel = 'MORVA_USER' AND algoritmo = 'bcrypt';
  RETURN guardado IS NOT NULL AND p_senha IS NOT NULL AND p_senha <> ''
     AND @crypto@.crypt(p_senha, guardado) = guardado;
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

// Order matters: the broad grants come first and the later REVOKEs cut exceptions out of them, so
// moving a REVOKE up would let the broad grant undo it. ON ALL TABLES and the loop over pg_proc
// reach only objects that exist now, so tables and package functions must be created before this
// script, and one added later gets no grant from it. The loop takes EXECUTE from PUBLIC because
// PostgreSQL gives it to every new function by default. A new internal table or function in these
// schemas is opened to morva_user unless it is added to the REVOKE lists.
constexpr const char* kGrants = R"sql(
REVOKE ALL ON SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp FROM PUBLIC;
GRANT USAGE ON SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp TO morva_user;
GRANT SELECT, INSERT, UPDATE, DELETE
  ON ALL TABLES IN SCHEMA morva, morva_fis, morva_mat, morva_ven, morva_pcp TO morva_user;
-- The functions of these schemas that this user may grant: pgcrypto's, where a login that is
-- not a superuser installed it, belong to the bootstrap superuser (it is a trusted extension)
-- and keep their privileges.
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN SELECT p.oid FROM pg_proc p
            WHERE p.pronamespace::regnamespace::text
                  IN ('morva', 'morva_fis', 'morva_mat', 'morva_ven', 'morva_pcp')
              AND pg_has_role(p.proowner, 'USAGE') LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO morva_user', f);
  END LOOP;
END $$;
REVOKE ALL ON morva.papel_senha, morva.concessao_papel, morva.protecao_papel,
  morva.falhas_papel, morva_fis.fila_inconsistencia,
  morva.clausula_in_sessoes, morva.morva_session_sessoes FROM morva_user;
REVOKE INSERT, UPDATE, DELETE ON morva.empresas_permitidas, morva_pcp.layout_empresa
  FROM morva_user;
REVOKE EXECUTE ON FUNCTION morva.define_senha_papel(text), morva.revoga_concessao(),
  morva_pcp.escreve_formata_para_empresa() FROM morva_user;
GRANT USAGE ON SCHEMA morva TO PUBLIC;
REVOKE INSERT, UPDATE, DELETE ON morva.nivel_servidor FROM morva_user;
GRANT SELECT ON morva.versao_esquema, morva.nivel_servidor TO PUBLIC;
GRANT EXECUTE ON FUNCTION morva.prepara_papel(), morva.habilita_papel(text, text),
  morva.confere_senha_papel(text, text), morva.abre_sessao(), morva.pkg_morva__set_idioma(numeric),
  morva.pkg_erro__mensagem_erro(text), morva.glob_regex(text) TO PUBLIC;
)sql";

// Takes the text by value and edits that copy, so the script constants stay as they are. The
// marker in from must not be empty: an empty one matches at every position and the loop would not
// end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the marker is not
    // replaced again: "a" to "aa" in "ba" gives "baa" and stops.
    for (auto pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// Makes the same test as habilita_papel and confere_senha_papel, but before any statement is sent.
// Case does not matter: "morva_user" and "Morva_User" both pass, while an empty name or any other
// role throws ORA-01919.
void requireKnownRole(const std::string& role) {
    if (db::upperAscii(role) != "MORVA_USER")
        throw db::Error(1919, "role '" + db::upperAscii(role) + "' does not exist");
}

// The error habilita_papel raises for a wrong password.
db::Error wrongPassword(const std::string& role) {
    // Needed on the client side for the two cases where the server raises no such error itself: an
    // empty password in setRolePassword, and a false answer from confere_senha_papel in
    // enableHeldRole.
    return db::Error(1979, "missing or invalid password for role '" + db::upperAscii(role) + "'");
}

}  // namespace

// The three scripts build on each other: the role and pgcrypto, then the functions that call
// pgcrypto, then the grants that name both the role and those functions.
void createRoleAndGrants(db::postgres::Connection& connection) {
    connection.execScript(kCreateRole);
    // The functions run with search_path set to pg_catalog and pg_temp, so they find crypt and
    // gen_salt only under a schema-qualified name. quote_ident makes the name fit to paste into
    // SQL: public stays public, while a schema called Ext comes back as "Ext" in double quotes. A
    // row is certain here, since the script before has made sure that the extension exists.
    auto schema = connection.exec(
        "SELECT quote_ident(n.nspname) FROM pg_extension e JOIN pg_namespace n "
        "ON n.oid = e.extnamespace WHERE e.extname = 'pgcrypto'");
    // With cost 10 the script gets gen_salt('bf', 10) and stores 1 << 10, that is 1024, in
    // iteracoes. The checks read neither that column nor sal: crypt takes salt and cost from the
    // stored hash itself.
    const std::string script = replaced(replaced(kEnableRole, "@crypto@", schema.text(0, 0)),
                                        "@cost@", std::to_string(kBcryptCost));
    connection.execScript(script);
    connection.execScript(kGrants);
}

// define_senha_papel runs with the caller's rights, and kGrants takes its EXECUTE from PUBLIC and
// from morva_user. The connection must therefore belong to the function's owner or a superuser,
// not to an ordinary login, even one with the role enabled. Setting a password again overwrites
// the role's single row.
void setRolePassword(db::postgres::Connection& connection, const std::string& role,
                     const std::string& password) {
    requireKnownRole(role);
    // Both server checks refuse an empty password whatever hash is stored, so storing one would
    // leave a role that nobody can enable.
    if (password.empty()) throw wrongPassword(role);
    connection.exec("SELECT morva.define_senha_papel($1)", std::vector<db::Value>{password});
}

void enableRole(db::postgres::Connection& connection, const std::string& role,
                const std::string& password) {
    // Stops an unknown role before prepara_papel, so such a call leaves no counter row or sequence
    // behind.
    requireKnownRole(role);
    // The login's failure counter, in a transaction of its own, before the check.
    connection.exec("SELECT morva.prepara_papel()");
    // Check, grant and SET ROLE must share one transaction: if each statement committed by itself,
    // the deferred trigger would revoke the membership before SET ROLE could use it. The login's
    // row in falhas_papel stays locked until the end, through the wait after a wrong password too,
    // so another session of the same login queues at the next call.
    db::postgres::Transaction transaction(connection);
    // The counter packs time and failures into one number: a third failure at second 1700000000 is
    // stored as 1700000000003. Ten seconds later, dividing by 1000 gives an age of 10, below 900,
    // so the remainder 3 counts and another wrong password stores 1700000010004. Once the count is
    // 5 the call is refused before setval, so refused attempts do not prolong the lock. From 900
    // seconds after the last failure the count starts again at 0. The limit of 999 keeps the count
    // within its three digits.
    connection.exec("SELECT morva.habilita_papel($1, $2)",
                    std::vector<db::Value>{db::upperAscii(role), password});
    // Plain SET, not SET LOCAL, so the role outlasts the commit; a rollback would undo it. A role
    // name cannot be a bound parameter, and the text joined here is a constant, not the caller's
    // string.
    connection.exec(std::string("SET ROLE ") + kServerRole);
    // The commit fires revoga_concessao, which revokes the membership and deletes this session's
    // row from concessao_papel. A login that already held the role got no such row, so its own
    // membership is left alone.
    transaction.commit();
}

void enableHeldRole(db::postgres::Connection& connection, const std::string& role,
                    const std::string& password) {
    requireKnownRole(role);
    // A login that does not hold the role gets ORA-01924 from the function before any hash is
    // read. For the others the answer is true or false and never null: with no password stored,
    // the IS NOT NULL test already makes it false.
    const auto right = connection.exec("SELECT morva.confere_senha_papel($1, $2)",
                                       std::vector<db::Value>{db::upperAscii(role), password});
    if (right.text(0, 0) != "t") throw wrongPassword(role);
    // No transaction is needed around this, unlike in enableRole: the login's membership is a
    // lasting one, so it is still there when this separate statement runs.
    connection.exec(std::string("SET ROLE ") + kServerRole);
}

}  // namespace hostdb::postgres
