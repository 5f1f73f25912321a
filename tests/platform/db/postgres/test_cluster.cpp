// The PostgreSQL cluster of the tests.
#include "tests/platform/db/postgres/test_cluster.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace db::postgres::test {

// Takes the server's URI from the environment and derives other URIs from it by cutting and
// joining text, without connecting. The derived forms can be combined, because the host swap edits
// the query string and the database swap carries that query over unchanged.
std::string testClusterUri() {
    const char* uri = std::getenv("PALLET_TEST_PG");
    if (!uri || !*uri) {
        ADD_FAILURE() << "PALLET_TEST_PG is not set: the PostgreSQL tests need a server. Run them "
                         "through scripts/test, which starts a throwaway cluster, or start one "
                         "with `eval \"$(scripts/pg-test-cluster start)\"`.";
        return {};
    }
    return uri;
}

std::string withDatabase(const std::string& uri, const std::string& database,
                         const std::string& user, const std::string& password) {
    // postgresql://USER@/DATABASE?host=...&port=... as scripts/pg-test-cluster prints it, or a
    // TCP one: only the user and the path change.
    const auto scheme = uri.find("://") + 3;
    const auto at = uri.find('@', scheme);
    // The search starts at the '@', or after "://" without one, so the scheme's own slashes are
    // not taken for the start of the path.
    const auto slash = uri.find('/', at == std::string::npos ? scheme : at);
    const auto query = uri.find('?', slash);
    std::string userPart = at == std::string::npos ? "" : uri.substr(scheme, at - scheme + 1);
    if (!user.empty()) userPart = user + (password.empty() ? "" : ":" + password) + "@";
    // Empty for the socket form, where '/' follows '@' directly; "localhost:5432" for a TCP one.
    const std::string hostPart = uri.substr(at == std::string::npos ? scheme : at + 1,
                                            slash - (at == std::string::npos ? scheme : at + 1));
    return uri.substr(0, scheme) + userPart + hostPart + "/" + database +
           (query == std::string::npos ? "" : uri.substr(query));
}

std::string overTcp(std::string uri) {
    const auto host = uri.find("host=");
    if (host != std::string::npos) {
        const auto end = uri.find('&', host);
        uri.replace(host, (end == std::string::npos ? uri.size() : end) - host, "host=127.0.0.1");
    }
    return uri;
}

}  // namespace db::postgres::test
