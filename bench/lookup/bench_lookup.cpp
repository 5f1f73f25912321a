// bench_lookup: the lookup dialog on a table of many rows (one million by default). It measures,
// side by side in one run, the opening of the dialog until its first rows show, the scroll from
// the first row to the last (the grid asking for a batch at a time), and reading every row of the
// same statement straight through the query contract; with the resident memory after opening and
// at the end. Prints one "name: value" line per figure.
//
//   bench_lookup [--rows N]
#include <sys/resource.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "lookup/tf_pesquisa_global5.h"
#include "platform/db/server.h"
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

const QString kStatement =
    QStringLiteral("SELECT b.codigo \"Código\", b.descricao \"Descrição\" FROM bench.linha b");

}  // namespace

int main(int argc, char** argv) {
    long long rows = 1'000'000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rows") rows = std::stoll(argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::provideRuntimeFolder();
    QApplication app(argc, argv);

    QTemporaryDir dir;
    auto session = db::openServerSession(
        {.path = dir.filePath(QStringLiteral("bench.sqlite")).toStdString(), .create = true});
    session->executeNative(
        "CREATE TABLE \"bench.linha\"(codigo INTEGER PRIMARY KEY, descricao TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO \"bench.linha\" SELECT i, 'Endereço ' || i || ' - Rua ' || (i % 97) "
        "FROM n;");
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(session.get());

    const auto straight = Clock::now();
    long long read = 0;
    {
        session::Query q;
        q.setSql({kStatement});
        for (q.open(); !q.eof(); q.next()) ++read;
    }
    const double straightS = since(straight);

    TF_PesquisaGlobal5 dialog;
    double openS = 0, scrollS = 0, openMb = 0;
    int shownRows = 0, scrolledRows = 0;
    const auto opening = Clock::now();
    QTimer::singleShot(0, &dialog, [&] {
        openS = since(opening);
        openMb = residentMb();
        QAbstractItemModel& model = *dialog.DBGrid1->model();
        shownRows = model.rowCount();
        const auto scrolling = Clock::now();
        // As a user dragging the scroll bar to its end again and again: the grid asks for more.
        while (model.canFetchMore({})) {
            const int before = model.rowCount();
            dialog.DBGrid1->scrollToBottom();
            QCoreApplication::processEvents();
            if (model.rowCount() == before) model.fetchMore({});  // a view that did not ask
        }
        scrollS = since(scrolling);
        scrolledRows = model.rowCount();
        dialog.reject();
    });
    dialog.Open(kStatement, 1, 2, 3, pgWordSearch, QString());

    std::printf("rows: %lld\n", read);
    std::printf("straight_read_s: %.3f\n", straightS);
    std::printf("lookup_open_s: %.3f\n", openS);
    std::printf("lookup_first_rows: %d\n", shownRows);
    std::printf("lookup_open_mb: %.1f\n", openMb);
    std::printf("lookup_scroll_to_end_s: %.3f\n", scrollS);
    std::printf("lookup_rows_at_end: %d\n", scrolledRows);
    std::printf("scroll_vs_straight_ratio: %.2f\n", straightS > 0 ? scrollS / straightS : 0);
    std::printf("peak_rss_mb: %.1f\n", peakMb());
    return 0;
}
