// Shared helpers of the host database tests: a temporary folder per test, server sessions on host
// database files in it, and one-value queries.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/params.h"
#include "platform/db/server.h"
#include "platform/db/session.h"

namespace hostdb::test {

// A new empty folder, removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A server session on `path`, creating an empty host database when the file does not exist.
std::unique_ptr<db::Session> openHost(const std::string& path, const std::string& user = "MORVA");

// The first column of the first row of an Oracle statement (null without a row).
db::Value scalar(db::Session& session, const std::string& sql, const db::Params& params = {});

}  // namespace hostdb::test
