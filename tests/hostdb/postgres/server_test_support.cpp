// Shared helpers of the tests against a real PostgreSQL server.
#include "server_test_support.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace hostdb::postgres::test {
namespace {

using db::postgres::test::overTcp;
using db::postgres::test::testClusterUri;
using db::postgres::test::withDatabase;

// Gives each test a database of its own in the test cluster. SetUp creates it and stores its
// address in uri, from which connect() and userUri() derive theirs; TearDown drops it along with
// the roles recorded in users_. The process id and this counter keep names apart between processes
// and within one, as in "pallet_test_4711_1".
std::atomic<int> counter{0};

std::unique_ptr<db::postgres::Connection> open(const std::string& uri) {
    return std::make_unique<db::postgres::Connection>(
        db::postgres::ConnectOptions{.conninfo = uri});
}

}  // namespace

void ServerTest::SetUp() {
    const std::string cluster = testClusterUri();
    if (cluster.empty()) GTEST_FAIL() << "no test cluster";
    database = "pallet_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    auto admin = open(cluster);
    // template0 is the template that accepts an encoding other than its own.
    admin->exec("CREATE DATABASE " + database + " TEMPLATE template0 ENCODING 'UTF8'");
    uri = withDatabase(cluster, database);
}

void ServerTest::TearDown() {
    // TearDown runs even when SetUp failed; the name is still empty if no cluster was found.
    if (database.empty()) return;
    auto admin = open(testClusterUri());
    // FORCE ends sessions still connected, which would otherwise block the drop. Roles belong to
    // the whole cluster and cannot be dropped while they hold privileges in a database, so they go
    // afterwards.
    admin->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    for (const auto& user : users_) admin->exec("DROP ROLE IF EXISTS " + user);
}

std::string ServerTest::userUri(const std::string& user, const std::string& password) const {
    return overTcp(withDatabase(uri, database, user, password));
}

std::unique_ptr<db::postgres::Connection> ServerTest::connect(const std::string& user,
                                                              const std::string& password) const {
    return open(user.empty() ? uri : userUri(user, password));
}

std::string ServerTest::createLoginUser(const std::string& password) {
    const std::string user = database + "_u" + std::to_string(users_.size() + 1);
    auto admin = connect();
    // CREATE ROLE takes no bound parameters, so the password is escaped into a literal, quotes
    // included.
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
