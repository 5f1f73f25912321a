// The role MORVA_USER and its password: SET ROLE MORVA_USER IDENTIFIED BY ... succeeds only with
// the password whose salted PBKDF2-HMAC-SHA256 hash "morva.papel_senha" keeps. There is no
// built-in password: until one is set the role cannot be enabled. Part of hostdb (DESIGN
// section 3).
#pragma once

#include <string>

#include "platform/db/export.h"

struct sqlite3;

namespace db {
class Session;
}

namespace hostdb {

inline constexpr const char* kUserRole = "MORVA_USER";
// PBKDF2 rounds of a new hash; each row keeps its own count, so raising this upgrades hashes as
// passwords are set again.
inline constexpr int kPasswordIterations = 210000;

// Sets the role's password (a new random salt each time). Throws db::Error for an empty password
// or an unknown role.
PALLETDB_EXPORT void setRolePassword(sqlite3* db, const std::string& role,
                                     const std::string& password);

// The checker of SET ROLE: enables the role on the session when the password matches; otherwise
// throws ORA-01979 (ORA-01919 for an unknown role) and enables nothing.
void checkRole(db::Session& session, const std::string& role, const std::string& password);

}  // namespace hostdb
