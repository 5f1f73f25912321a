// Reading the files of the table of Oracle cases (see oracle_cases.h).
#include "oracle_cases.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tests/platform/db/postgres/test_cluster.h"

namespace dbtest {

namespace fs = std::filesystem;

namespace {

// Carriage return counts as blank, so a file with CRLF line ends reads like one with LF; a line of
// blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

std::vector<OracleCase> readCases(const fs::path& path) {
    std::vector<OracleCase> cases;
    std::ifstream in(path);
    std::string group = "Ungrouped", raw;
    // The count advances on blank and comment lines too, so a case carries its real line in the
    // file, starting from 1.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trimmed(raw);
        if (line.empty()) continue;
        // Tested before the single '#', which would otherwise skip a group title as a comment.
        if (line.rfind("##", 0) == 0) {
            group = trimmed(line.substr(2));
        } else if (line[0] == '#') {
            continue;
        } else if (line[0] == '=') {
            // Expected rows join the latest statement, even across blank lines, comments or a
            // group title.
            if (cases.empty())
                throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                                         ": an expected row before any statement");
            // Tested before the plain '=' form: "=postgres 1.45" gives "1.45" for the server, not
            // "postgres 1.45" for both backends.
            static const std::string kServer = "=postgres ";
            if (line.rfind(kServer, 0) == 0)
                cases.back().expectedOnServer.push_back(trimmed(line.substr(kServer.size())));
            else
                cases.back().expected.push_back(trimmed(line.substr(1)));
        } else {
            cases.push_back({path.stem().string(), group, number, line, {}, {}});
        }
    }
    return cases;
}

std::vector<OracleCase> readAllCases(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".cases") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the cases in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    std::vector<OracleCase> cases;
    for (const auto& path : files) {
        auto more = readCases(path);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

std::string serverDatabaseUri() {
    const std::string cluster = db::postgres::test::testClusterUri();
    // Without a cluster the empty string goes back unchanged, which callers can test for.
    return cluster.empty() ? cluster : db::postgres::test::withDatabase(cluster, kServerDatabase);
}

}  // namespace dbtest
