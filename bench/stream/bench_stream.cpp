// bench_stream: one query of many rows (one million by default) read to its end on an SQLite file
// and on a PostgreSQL database holding the same rows, side by side in one run. Each backend is
// read by a process of its own (this program again, with --measure), so that its peak resident
// memory is its own: the time to the first row, the time to the last, and that peak; then the
// time of a one-row statement, run a thousand times. Prints one
// "name: value" line per figure and the server's figures over the file's.
//
//   bench_stream [--rows N] [--server URI]
// The server is the URI given, or PALLET_TEST_PG; its schema bench_stream is replaced.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/common/child_figures.h"
#include "platform/db/session.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kStatement =
    "SELECT l.codigo, l.descricao, l.peso, l.data FROM bench_stream.linha l";

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void makeFile(const std::string& path, long long rows) {
    auto session = db::Session::open({.path = path, .create = true});
    session->executeNative(
        "CREATE TABLE \"bench_stream.linha\"(codigo INTEGER PRIMARY KEY, descricao TEXT, "
        "peso REAL, data DATE);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO \"bench_stream.linha\" SELECT i, 'Caixa ' || i || ' - Câmara ' || (i % 97), "
        "(i % 40000) / 1000.0, strftime('%Y-%m-%d %H:%M:%S', '2024-05-01', '+' || (i % 100000) "
        "|| ' minutes') FROM n;");
}

void makeServerTable(const std::string& uri, long long rows) {
    auto session = db::Session::open({.path = uri});
    session->executeNative(
        "DROP SCHEMA IF EXISTS bench_stream CASCADE; CREATE SCHEMA bench_stream;"
        "CREATE TABLE bench_stream.linha(codigo numeric PRIMARY KEY, descricao text, "
        "peso numeric, data timestamp(0));"
        "INSERT INTO bench_stream.linha SELECT i, 'Caixa ' || i || ' - Câmara ' || (i % 97), "
        "(i % 40000) / 1000.0, timestamp '2024-05-01' + (i % 100000) * interval '1 minute' "
        "FROM generate_series(1, " +
        std::to_string(rows) + ") i; ANALYZE bench_stream.linha;");
}

// Reads every row of the statement on `database`; prints this process's figures.
int measure(const std::string& database) {
    auto session = db::Session::open({.path = database});
    const auto start = Clock::now();
    auto cursor = session->query(kStatement);
    long long rows = 0;
    double first = 0, checksum = 0;
    while (cursor->next()) {
        if (rows++ == 0) first = since(start);
        checksum += cursor->value(0).toDouble() + cursor->value(2).toDouble();
        (void)cursor->value(1);
        (void)cursor->value(3);
    }
    const double last = since(start);
    // A lookup's description, a field's exit: many statements of one row each.
    constexpr int kSmall = 1000;
    const auto small = Clock::now();
    for (int i = 1; i <= kSmall; ++i) {
        auto one =
            session->query("SELECT l.descricao FROM bench_stream.linha l WHERE l.codigo = :codigo",
                           {{"codigo", i}});
        while (one->next()) checksum += 1;
    }
    const double smallMs = since(small) * 1000.0 / kSmall;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "rows %lld\nfirst_row_s %.4f\nlast_row_s %.3f\npeak_rss_mb %.1f\none_row_query_ms %.3f\n"
        "checksum %.0f\n",
        rows, first, last, static_cast<double>(usage.ru_maxrss) / 1024.0, smallMs, checksum);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long rows = 1'000'000;
    std::string server = std::getenv("PALLET_TEST_PG") ? std::getenv("PALLET_TEST_PG") : "";
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--measure") return measure(argv[i + 1]);
        if (option == "--rows") rows = std::stoll(argv[i + 1]);
        if (option == "--server") server = argv[i + 1];
    }
    if (server.empty()) {
        std::fprintf(stderr, "bench_stream: name the server with --server URI or PALLET_TEST_PG\n");
        return 2;
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench_stream." + std::to_string(getpid()));
    std::filesystem::create_directory(folder);
    const std::string file = (folder / "bench.db").string();
    try {
        makeFile(file, rows);
        makeServerTable(server, rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_stream: %s\n", e.what());
        return 1;
    }
    const auto fileFigures = bench::childFigures(argv[0], file);
    const auto serverFigures = bench::childFigures(argv[0], server);
    const std::map<std::string, double> sqlite(fileFigures.begin(), fileFigures.end());
    const std::map<std::string, double> postgres(serverFigures.begin(), serverFigures.end());
    std::filesystem::remove_all(folder);
    std::printf("rows: %.0f (file), %.0f (server)\n", sqlite.count("rows") ? sqlite.at("rows") : 0,
                postgres.count("rows") ? postgres.at("rows") : 0);
    for (const char* name : {"first_row_s", "last_row_s", "peak_rss_mb", "one_row_query_ms"}) {
        const double a = sqlite.count(name) ? sqlite.at(name) : 0;
        const double b = postgres.count(name) ? postgres.at(name) : 0;
        std::printf("sqlite_%s: %.4f\npostgres_%s: %.4f\npostgres_over_sqlite_%s: %.2f\n", name, a,
                    name, b, name, a > 0 ? b / a : 0);
    }
    return 0;
}
