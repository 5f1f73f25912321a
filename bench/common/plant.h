// The demo plant the report benchmarks run on (bench/): a database named by --db, or one of
// --boxes N boxes made by the demo-data generator on first use and kept in /tmp for later runs,
// and a session on it set up as the host sets up its own (national-language settings, company 1).
#pragma once

#include <memory>
#include <string>

#include "platform/db/session.h"

namespace bench {

struct PlantDatabase {
    std::string path;              // empty when the command line names none
    double generationSeconds = 0;  // time spent making it; 0 when it already existed
};

// The database of `--db FILE` or `--boxes N` on the command line.
PlantDatabase plantDatabase(int argc, char** argv);

// A session on `path` with the settings and company the host's session carries.
std::unique_ptr<db::Session> openPlant(const std::string& path);

}  // namespace bench
