// Helpers of the database tests.
#include "db_test_support.h"

#include <cstdlib>
#include <filesystem>

namespace dbtest {

TempFile::TempFile() {
    // mkdtemp writes the chosen name over the six X's in place, so it needs the writable buffer of
    // a local string.
    std::string pattern = (std::filesystem::temp_directory_path() / "palletdb-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    path_ = dir_ + "/test.db";
}

TempFile::~TempFile() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string text(const db::Value& v) {
    return db::plainText(v);
}

std::vector<std::string> rows(db::Session& s, const std::string& sql, const db::Params& params) {
    auto cursor = s.query(sql, params);
    std::vector<std::string> out;
    while (cursor->next()) {
        std::string row;
        // A NULL between two fields leaves adjacent bars: 1, NULL, x reads "1||x".
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            row += (i ? "|" : "") + text(cursor->value(static_cast<int>(i)));
        out.push_back(row);
    }
    return out;
}

std::string scalar(db::Session& s, const std::string& sql, const db::Params& params) {
    auto r = rows(s, sql, params);
    // A marker separates a query without rows from a NULL value, which reads as an empty string.
    return r.empty() ? "<no row>" : r.front();
}

int errorCode(db::Session& s, const std::string& sql, const db::Params& params) {
    try {
        // Selects go through rows, so an error raised while fetching is reported too.
        if (sql.find_first_not_of(" \n(") != std::string::npos &&
            (sql.rfind("select", 0) == 0 || sql.rfind("SELECT", 0) == 0))
            rows(s, sql, params);
        else
            s.execute(sql, params);
    } catch (const db::Error& e) {
        return e.code();
    }
    return 0;
}

}  // namespace dbtest
