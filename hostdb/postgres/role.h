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
// ORA-01031. No password is built in: until one is set the role cannot be enabled. Part of
// hostdb/postgres (DESIGN section 3).
#pragma once

#include <string>

#include "platform/db/export.h"

namespace db::postgres {
class Connection;
}

namespace hostdb::postgres {

// The server role behind MORVA_USER.
inline constexpr const char* kServerRole = "morva_user";

// Creates the role when the cluster has none yet, pgcrypto, habilita_papel and its revoking
// trigger, then grants: the plant's tables, views and package functions to the role; to every
// login user only the schema version, the session opening, the error messages and
// habilita_papel.
void createRoleAndGrants(db::postgres::Connection& connection);

// Sets the role's password (a new salt each time). Throws db::Error ORA-01979 for an empty
// password, ORA-01919 for another role.
PALLETDB_EXPORT void setRolePassword(db::postgres::Connection& connection, const std::string& role,
                                     const std::string& password);

// SET ROLE role IDENTIFIED BY password on this connection.
void enableRole(db::postgres::Connection& connection, const std::string& role,
                const std::string& password);

}  // namespace hostdb::postgres
