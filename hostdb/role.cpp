// The role MORVA_USER: salted PBKDF2-HMAC-SHA256 password hashes (OpenSSL's libcrypto) and the
// checker of SET ROLE. Part of hostdb (DESIGN section 3).
#include "hostdb/role.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/handle.h"
#include "platform/db/unicode.h"

namespace hostdb {

using db::sqlite::Statement;

namespace {

// Keeps a role's password as a salted, iterated hash and compares a given password with it.
// Setting and checking share derive(), and the salt and round count saved in the row are fed back
// into it, so that the same password gives the same bytes. Both entry points put the role name in
// upper case before the exact comparison in requireKnownRole.
constexpr const char* kAlgorithm = "PBKDF2-HMAC-SHA256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

db::Blob derive(const std::string& password, const db::Blob& salt, int iterations) {
    // The buffer's size sets how many bytes OpenSSL derives.
    db::Blob hash(kHashBytes);
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                     salt.data(), static_cast<int>(salt.size()), iterations,
                                     EVP_sha256(), static_cast<int>(hash.size()), hash.data());
    if (ok != 1)
        throw db::Error(603, "ORACLE server session terminated by fatal error (PBKDF2 failed)");
    return hash;
}

void requireKnownRole(const std::string& role) {
    if (role != kUserRole) throw db::Error(1919, "role '" + role + "' does not exist");
}

// A missing row, another algorithm and a wrong password all end in this one error, so the caller
// cannot tell them apart.
[[noreturn]] void wrongPassword(const std::string& role) {
    throw db::Error(1979, "missing or invalid password for role '" + role + "'");
}

}  // namespace

void setRolePassword(sqlite3* db, const std::string& role, const std::string& password) {
    const std::string name = db::upperAscii(role);
    requireKnownRole(name);
    if (password.empty())
        throw db::Error(1979, "missing or invalid password for role '" + name + "'");
    db::Blob salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw db::Error(603, "ORACLE server session terminated by fatal error (no random salt)");
    // papel is the table's primary key, so the replace leaves one row per role and the old hash is
    // gone.
    Statement save(
        db,
        "INSERT OR REPLACE INTO \"morva.papel_senha\" (papel, algoritmo, iteracoes, sal, "
        "hash) VALUES (?, ?, ?, ?, ?)");
    save.bind(1, name).bind(2, kAlgorithm).bind(3, kPasswordIterations).bind(4, salt);
    save.bind(5, derive(password, salt, kPasswordIterations)).run();
}

void checkRole(db::Session& session, const std::string& role, const std::string& password) {
    const std::string name = db::upperAscii(role);
    requireKnownRole(name);
    Statement find(
        session.handle(),
        "SELECT algoritmo, iteracoes, sal, hash FROM \"morva.papel_senha\" WHERE papel = ?");
    find.bind(1, name);
    if (!find.step() || find.text(0) != kAlgorithm) wrongPassword(name);
    const db::Blob expected = find.blob(3);
    const db::Blob actual = derive(password, find.blob(2), static_cast<int>(find.integer(1)));
    // Sizes come first because CRYPTO_memcmp reads the same count from both buffers; its time does
    // not depend on where the bytes differ.
    if (expected.size() != actual.size() ||
        CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) != 0)
        wrongPassword(name);
    // Reached only after a match, since each failure above throws.
    session.enabledRoles().insert(name);
}

}  // namespace hostdb
