// The PostgreSQL cluster of the tests: PALLET_TEST_PG names it (scripts/test starts a throwaway
// one). Without it the tests that need a server fail with a message saying so; they never skip.
#pragma once

#include <string>

namespace db::postgres::test {

// The superuser URI of the test cluster; empty, with a test failure recorded, without one.
std::string testClusterUri();

// `uri` with another database, user and password (empty: keep the URI's own user).
std::string withDatabase(const std::string& uri, const std::string& database,
                         const std::string& user = {}, const std::string& password = {});

// `uri` over TCP on 127.0.0.1 instead of the cluster's socket (where the server checks
// passwords), same port.
std::string overTcp(std::string uri);

}  // namespace db::postgres::test
