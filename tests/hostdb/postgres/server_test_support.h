// Shared helpers of the tests against a real PostgreSQL server: the test cluster named by
// PALLET_TEST_PG (scripts/test starts one; without it these tests fail, they never skip), a new
// database per test dropped after it, connections as the cluster's superuser or as a login user,
// and one-value queries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/postgres/connection.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace hostdb::postgres::test {

// A new empty database on the test cluster, dropped (its sessions ended) when the fixture goes.
class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A connection to this test's database as the superuser over the cluster's socket, or as
    // `user` with `password` over TCP (where the server checks passwords).
    std::unique_ptr<db::postgres::Connection> connect(const std::string& user = {},
                                                      const std::string& password = {}) const;
    // The URI connect() uses for `user` and `password`.
    std::string userUri(const std::string& user, const std::string& password) const;
    // A new login user of this test, without any privilege, dropped after the test; its name.
    std::string createLoginUser(const std::string& password);

    std::string uri;       // this test's database, as the superuser
    std::string database;  // its name

  private:
    std::vector<std::string> users_;
};

// The first field of the first row (null without a row).
db::Value scalar(db::postgres::Connection& connection, const std::string& sql,
                 const std::vector<db::Value>& params = {});

}  // namespace hostdb::postgres::test
