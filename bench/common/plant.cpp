// The demo plant of the report benchmarks (see plant.h).
#include "bench/common/plant.h"

#include <chrono>
#include <filesystem>

#include "hostdb/demo_data.h"
#include "platform/db/server.h"

namespace bench {

// Takes the database from the first --db or --boxes followed by a value, generating the demo file
// if absent, and opens configured sessions on it.
PlantDatabase plantDatabase(int argc, char** argv) {
    // The bound keeps argv[i + 1] a real argument, so a trailing --db is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--db") return {argv[i + 1], 0};
        if (std::string(argv[i]) != "--boxes") continue;
        const long long caixas = std::stoll(argv[i + 1]);
        const std::string path = "/tmp/bench_pallet_report_" + std::to_string(caixas) + ".sqlite";
        // The box count is part of the name, so --boxes 500 reuses only
        // /tmp/bench_pallet_report_500.sqlite and reports 0 seconds.
        if (std::filesystem::exists(path)) return {path, 0};
        hostdb::DemoOptions options;
        options.caixas = caixas;
        const auto start = std::chrono::steady_clock::now();
        hostdb::generateDemoDatabase(path, options);
        return {path,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }
    return {};
}

std::unique_ptr<db::Session> openPlant(const std::string& path) {
    auto session = db::openServerSession({.path = path});
    session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
    return session;
}

}  // namespace bench
