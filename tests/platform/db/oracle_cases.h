// The files of the table of Oracle cases (oracle_cases/*.cases, their format in
// oracle_cases_test.cpp) read into cases: the cases test runs them on both backends, the test of
// the table of Oracle functions finds each function's cases among them; and the cases' database
// on the test cluster.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dbtest {

struct OracleCase {
    std::string file;                           // the file's name without ".cases"
    std::string group;                          // the "##" title above the statement
    int line = 0;                               // the statement's line in its file
    std::string statement;                      // as written
    std::vector<std::string> expected;          // the "= " lines without their prefix
    std::vector<std::string> expectedOnServer;  // the "=postgres " lines without their prefix
};

// The cases of one file; std::runtime_error for an expected row before any statement.
std::vector<OracleCase> readCases(const std::filesystem::path& path);

// The cases of every *.cases file of the folder, the files in name order.
std::vector<OracleCase> readAllCases(const std::filesystem::path& folder);

// The host database of the cases on the test cluster (PALLET_TEST_PG), made by the cases test
// before the server cases run (the CTest fixture oracle_cases_server), and its URI: empty, with
// a test failure recorded, without a cluster.
inline constexpr const char* kServerDatabase = "pallet_oracle_cases";
std::string serverDatabaseUri();

}  // namespace dbtest
