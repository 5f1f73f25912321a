// Shared helpers of the tests against a real PostgreSQL server.
#include "server_test_support.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace hostdb::postgres::test {
namespace {

std::atomic<int> counter{0};

std::unique_ptr<db::postgres::Connection> open(const std::string& uri) {
    return std::make_unique<db::postgres::Connection>(
        db::postgres::ConnectOptions{.conninfo = uri});
}

}  // namespace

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
    const auto slash = uri.find('/', at == std::string::npos ? scheme : at);
    const auto query = uri.find('?', slash);
    std::string userPart = at == std::string::npos ? "" : uri.substr(scheme, at - scheme + 1);
    if (!user.empty()) userPart = user + (password.empty() ? "" : ":" + password) + "@";
    const std::string hostPart =
        uri.substr(at == std::string::npos ? scheme : at + 1,
                   slash - (at == std::string::npos ? scheme : at + 1));
    return uri.substr(0, scheme) + userPart + hostPart + "/" + database +
           (query == std::string::npos ? "" : uri.substr(query));
}

void ServerTest::SetUp() {
    const std::string cluster = testClusterUri();
    if (cluster.empty()) GTEST_FAIL() << "no test cluster";
    database = "pallet_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    auto admin = open(cluster);
    admin->exec("CREATE DATABASE " + database + " TEMPLATE template0 ENCODING 'UTF8'");
    uri = withDatabase(cluster, database);
}

void ServerTest::TearDown() {
    if (database.empty()) return;
    auto admin = open(testClusterUri());
    admin->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    for (const auto& user : users_) admin->exec("DROP ROLE IF EXISTS " + user);
}

std::string ServerTest::userUri(const std::string& user, const std::string& password) const {
    std::string tcp = withDatabase(uri, database, user, password);
    const auto host = tcp.find("host=");
    if (host != std::string::npos) {
        const auto end = tcp.find('&', host);
        tcp.replace(host, (end == std::string::npos ? tcp.size() : end) - host, "host=127.0.0.1");
    }
    return tcp;
}

std::unique_ptr<db::postgres::Connection> ServerTest::connect(const std::string& user,
                                                              const std::string& password) const {
    return open(user.empty() ? uri : userUri(user, password));
}

std::string ServerTest::createLoginUser(const std::string& password) {
    const std::string user = database + "_u" + std::to_string(users_.size() + 1);
    auto admin = connect();
    char* quoted = PQescapeLiteral(admin->handle(), password.c_str(), password.size());
    admin->exec("CREATE ROLE " + user + " LOGIN PASSWORD " + quoted);
    PQfreemem(quoted);
    users_.push_back(user);
    return user;
}

db::Value scalar(db::postgres::Connection& connection, const std::string& sql,
                 const std::vector<db::Value>& params) {
    auto result = connection.exec(sql, params);
    return result.rows() ? result.value(0, 0) : db::Value();
}

}  // namespace hostdb::postgres::test
