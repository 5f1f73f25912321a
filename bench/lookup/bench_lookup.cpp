// bench_lookup: the lookup dialog on a table of many rows (one million by default), on an SQLite
// file and, when a server is named, on a PostgreSQL database holding the same rows. Each backend
// is measured by a process of its own (this program again, with --measure), so that its peak
// resident memory is its own. Side by side in one run: reading every row of the statement
// straight through the query contract; the opening of the dialog until its first rows show; the
// count of the rows in the background; a jump of the scroll bar to the middle and one to the end
// until the rows there show; and, in a second lookup, one Ctrl+End until the last row shows,
// with the rows the grid keeps in memory. Prints one "name: value" line per figure, the file's
// under their own names, the server's with "postgres_" before them, and the server's over the
// file's.
//
//   bench_lookup [--rows N] [--server URI]
// The server is the URI given, or PALLET_TEST_PG; its schema bench_lookup is replaced. Without
// either, the file alone is measured.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/common/child_figures.h"
#include "lookup/lookup_grid_model.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/db/session.h"
#include "platform/ui/runtime_folder.h"
#include "session/database.h"
#include "session/query.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The resident memory now, in megabytes.
double residentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const QString kStatement = QStringLiteral(
    "SELECT b.codigo \"Código\", b.descricao \"Descrição\" FROM bench_lookup.linha b");

void makeFile(const std::string& path, long long rows) {
    auto session = db::Session::open({.path = path, .create = true});
    session->executeNative(
        "CREATE TABLE \"bench_lookup.linha\"(codigo INTEGER PRIMARY KEY, descricao TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO \"bench_lookup.linha\" SELECT i, 'Endereço ' || i || ' - Rua ' || "
        "(i % 97) FROM n;");
}

void makeServerTable(const std::string& uri, long long rows) {
    auto session = db::Session::open({.path = uri});
    session->executeNative(
        "DROP SCHEMA IF EXISTS bench_lookup CASCADE; CREATE SCHEMA bench_lookup;"
        "CREATE TABLE bench_lookup.linha(codigo numeric PRIMARY KEY, descricao text);"
        "INSERT INTO bench_lookup.linha SELECT i, 'Endereço ' || i || ' - Rua ' || (i % 97) "
        "FROM generate_series(1, " +
        std::to_string(rows) + ") i; ANALYZE bench_lookup.linha;");
}

// Handles events until `done` holds; the seconds it took.
double until(const std::function<bool()>& done) {
    const auto start = Clock::now();
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return since(start);
}

// Shows the lookup and runs `act` on it once it shows; the dialog is then closed.
void whileShown(TF_PesquisaGlobal5& dialog, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&] {
        act();
        dialog.reject();
    });
    dialog.Open(kStatement, 1, 2, 3, pgWordSearch, QString());
}

// Measures the lookup on `database`; prints this process's figures.
int measure(const std::string& database, int argc, char** argv) {
    ui::provideRuntimeFolder();
    QApplication app(argc, argv);
    auto session = db::Session::open({.path = database});
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(session.get());
    std::map<std::string, double> f;

    const auto straight = Clock::now();
    long long read = 0;
    {
        session::Query q;
        q.setSql({kStatement});
        for (q.open(); !q.eof(); q.next()) ++read;
    }
    f["rows"] = static_cast<double>(read);
    f["straight_read_s"] = since(straight);

    TF_PesquisaGlobal5 dialog;
    dialog.resize(540, 438);
    auto& model = static_cast<lookup::LookupGridModel&>(*dialog.DBGrid1->model());
    const auto shows = [&](int row) {
        return model.count() && model.rowCount() > row && model.inMemory(row);
    };
    const auto opening = Clock::now();
    whileShown(dialog, [&] {
        f["lookup_open_s"] = since(opening);
        f["lookup_open_mb"] = residentMb();
        f["lookup_first_rows"] = model.rowsInMemory();
        f["lookup_count_s"] = until([&] { return model.count().has_value(); });
        QScrollBar& bar = *dialog.DBGrid1->verticalScrollBar();
        const int middle = *model.count() / 2;
        const auto jump = Clock::now();
        bar.setValue(middle);
        until([&] { return shows(middle); });
        f["lookup_middle_jump_s"] = since(jump);
        const auto end = Clock::now();
        bar.setValue(bar.maximum());
        until([&] { return shows(*model.count() - 1); });
        f["lookup_scroll_to_end_s"] = since(end);
        f["lookup_rows_at_end"] = model.rowCount();
        f["lookup_rows_in_memory"] = model.rowsInMemory();
    });
    whileShown(dialog, [&] {
        const auto press = Clock::now();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        until([&] {
            const int row = dialog.DBGrid1->currentIndex().row();
            return row >= 0 && shows(row) && row == *model.count() - 1;
        });
        f["lookup_ctrl_end_s"] = since(press);
        f["lookup_ctrl_end_row"] = dialog.DBGrid1->currentIndex().row() + 1;
    });
    f["scroll_vs_straight_ratio"] =
        f["straight_read_s"] > 0 ? f["lookup_scroll_to_end_s"] / f["straight_read_s"] : 0;
    f["peak_rss_mb"] = peakMb();
    for (const auto& [name, value] : f) std::printf("%s %.4f\n", name.c_str(), value);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    long long rows = 1'000'000;
    std::string server = std::getenv("PALLET_TEST_PG") ? std::getenv("PALLET_TEST_PG") : "";
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--measure") return measure(argv[i + 1], 1, argv);
        if (option == "--rows") rows = std::stoll(argv[i + 1]);
        if (option == "--server") server = argv[i + 1];
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench_lookup." + std::to_string(getpid()));
    std::filesystem::create_directory(folder);
    const std::string file = (folder / "bench.sqlite").string();
    try {
        makeFile(file, rows);
        if (!server.empty()) makeServerTable(server, rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_lookup: %s\n", e.what());
        return 1;
    }
    const auto sqlite = bench::childFigures(argv[0], file);
    std::filesystem::remove_all(folder);
    for (const auto& [name, value] : sqlite) std::printf("%s: %.3f\n", name.c_str(), value);
    if (server.empty()) return 0;
    const auto postgres = bench::childFigures(argv[0], server);
    std::map<std::string, double> onFile(sqlite.begin(), sqlite.end());
    for (const auto& [name, value] : postgres)
        std::printf("postgres_%s: %.3f\n", name.c_str(), value);
    for (const auto& [name, value] : postgres) {
        const double file = onFile.count(name) ? onFile.at(name) : 0;
        if (name.size() > 2 && name.ends_with("_s") && file > 0)
            std::printf("postgres_over_sqlite_%s: %.2f\n", name.c_str(), value / file);
    }
    return 0;
}
