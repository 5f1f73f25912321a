// Shared helpers of the host database tests.
#include "host_test_support.h"

#include <cstdlib>

namespace hostdb::test {

TempDir::TempDir() {
    // mkdtemp writes the generated name over the six X characters, so it needs a mutable,
    // null-terminated buffer that lives through the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "hostdb-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<db::Session> openHost(const std::string& path, const std::string& user) {
    db::SessionOptions options;
    options.path = path;
    options.user = user;
    options.create = true;
    return db::openServerSession(options);
}

db::Value scalar(db::Session& session, const std::string& sql, const db::Params& params) {
    auto cursor = session.query(sql, params);
    // A missing row and a null first column give the same null result.
    return cursor->next() ? cursor->value(0) : db::Value();
}

}  // namespace hostdb::test
