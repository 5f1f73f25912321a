// The role MORVA_USER on PostgreSQL, built from the server's own roles and privileges.
//
// The server role morva_user (NOLOGIN, shared by the plant databases of a cluster) holds every
// privilege on the plant's tables; login users hold none and are not members of it. Enabling it
// takes the role's password, whose bcrypt hash (pgcrypto) morva.papel_senha keeps:
//
//   BEGIN; SELECT morva.habilita_papel('MORVA_USER', $1); SET ROLE morva_user; COMMIT;
//
// habilita_papel (definer's rights, the only thing a login user may run besides the session
// opening and the error messages) checks the password and grants the caller membership of
// morva_user inside that transaction only: it also queues a deferred trigger that revokes the
// membership when the transaction commits. So the grant is never seen by another session and
// never outlives the transaction, while the SET ROLE made in it stays for the session. A wrong
// password raises ORA-01979 and changes nothing; a session without the role reading a table gets
// ORA-01031. No password is built in: until one is set the role cannot be enabled.
//
// Guessing: any login may call habilita_papel, so each check is counted before the password is
// looked at, in a counter of the login's own that a rollback cannot take back (a sequence, made
// and committed beforehand by morva.prepara_papel); checks of one login run one at a time. A
// wrong password is written to the server's log (RAISE LOG: login and client address, never the
// password) and answered only after a wait; after a number of them the login is refused
// (ORA-28000) for a while, the right password included. The wait, the number and the time are
// the row of morva.protecao_papel (1 s, 5, 900 s unless its owner changes them).
//
// A standby takes no writes, so neither the grant of a transaction nor the counting of failures
// can happen there: a password checked there could be guessed without limit. There the role is
// enabled only for a login that holds it itself, which its database's owner grants on the
// primary (GRANT morva_user TO login) for the logins that read standbys, and only with the
// role's password: morva.confere_senha_papel compares it with the hash, writing nothing, and
// answers only a login that holds the role (so an unlimited guess gains nothing), and a wrong one
// is refused as on the primary. Part of hostdb/postgres (DESIGN section 3).
#pragma once

#include <string>

#include "platform/db/export.h"

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// The server role behind MORVA_USER.
inline constexpr const char* kServerRole = "morva_user";

// Creates the role when the cluster has none yet, pgcrypto, habilita_papel with its revoking
// trigger and its guard against guessing, confere_senha_papel, then grants: the plant's tables,
// views and package functions to the role; to every login user only the schema version and
// server level, the session opening, the error messages, prepara_papel, habilita_papel and
// confere_senha_papel. The guard's tables (its settings row, the logins' counters) are created
// unless the database has them; the functions and the trigger may not exist yet.
void createRoleAndGrants(db::postgres::Connection& connection);

// Sets the role's password (a new salt each time). Throws db::Error ORA-01979 for an empty
// password, ORA-01919 for another role.
PALLETDB_EXPORT void setRolePassword(db::postgres::Connection& connection, const std::string& role,
                                     const std::string& password);

// SET ROLE role IDENTIFIED BY password on this connection (outside a transaction: the login's
// failure counter is committed first). Throws db::Error ORA-01979 for a wrong password,
// ORA-28000 while the login is locked out.
void enableRole(db::postgres::Connection& connection, const std::string& role,
                const std::string& password);

// SET ROLE role IDENTIFIED BY password on a server that takes no writes (a standby), for a login
// that holds the role. Throws db::Error ORA-01924, saying where the role is granted, for any
// other login, ORA-01979 for a wrong password (no failure is counted).
void enableHeldRole(db::postgres::Connection& connection, const std::string& role,
                    const std::string& password);

}  // namespace hostdb::postgres
