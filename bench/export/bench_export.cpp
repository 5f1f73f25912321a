// Benchmark of the exports (DESIGN section 7): the rows of a report with the twelve columns of the
// detailed pallet report (texts, numbers, dates, with that layout's display formats) written as a
// workbook (forms::writeReportRowsXlsx) and as a CSV file (forms::writeReportRowsCsv), at each
// size given by --rows N (repeatable; 100,000 by default). Each export runs in a child process of
// its own, so its peak memory is its own; the rows are made on the fly and hold no memory. Prints
// one "name: value" line per figure and, with two sizes or more, the ratio of each export's peak
// memory at the largest size to its peak at the smallest: a constant-memory export stays near 1.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "forms/report_rows_export.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

namespace {

const QStringList kColumns{"DESCRICAO_CAMARA",
                           "DESCRICAO",
                           "ID_PALLET",
                           "DATA_ALOCACAO",
                           "DATA_PRODUCAO",
                           "DATA_ETIQUETA",
                           "CODIGO_RASTREABILIDADE",
                           "DESCRICAO_TABELA_PCP",
                           "ID_ORDEM_VENDA",
                           "PRODUTO",
                           "NUMERO_CAIXA",
                           "PESO_LIQUIDO"};

class GeneratedRows final : public report::RowSource {
  public:
    explicit GeneratedRows(int rows) : rows_(rows) {}
    QStringList columns() const override { return kColumns; }
    void restart() override { at_ = -1; }
    bool next() override { return ++at_ < rows_; }
    QVariant value(int column) const override {
        switch (column) {
            case 0:
                return QStringLiteral("%1-Câmara de Resfriados %1").arg(at_ / 4000 + 1);
            case 1:
                return QStringLiteral("Rua %1 - Posição %2 - Nível %3")
                    .arg(at_ / 400 % 26)
                    .arg(at_ / 40 % 10)
                    .arg(at_ % 4);
            case 2:
                return double(at_ / 40 + 1000);
            case 3:
            case 4:
            case 5:
                // Of fixed offset, as the query hands dates out (session/query.h).
                return QDateTime(QDate(2024, 5, 1 + at_ % 28), QTime(8, at_ % 60, at_ % 60),
                                 Qt::UTC);
            case 6:
                return QStringLiteral("001.%1.240626").arg(at_, 5, 10, QLatin1Char('0'));
            case 7:
                return QStringLiteral("115-OP 115 - Desossa Bovinos %1").arg(at_ % 3);
            case 8:
                return at_ % 5 == 0 ? QVariant() : QVariant(double(at_ % 97));
            case 9:
                return QStringLiteral("2002-Paleta Bovina Congelada %1").arg(at_ % 13);
            case 10:
                return QStringLiteral("12406280%1").arg(at_, 5, 10, QLatin1Char('0'));
            default:
                return 10.0 + (at_ % 1000) / 37.0;
        }
    }

  private:
    int rows_;
    int at_ = -1;
};

// The display format of each column in the detailed layout.
QString formatOf(const QString& column) {
    if (column == u"DATA_ALOCACAO" || column == u"DATA_PRODUCAO")
        return QStringLiteral("dd/mm/yyyy");
    if (column == u"DATA_ETIQUETA") return QStringLiteral("dd/mm hh:mm");
    if (column == u"PESO_LIQUIDO") return QStringLiteral("#,0.000;-#,0.000");
    return {};
}

// The detail band: one data text per column, each under a title label of the page header.
void buildReport(report::Report& r) {
    using report::Element;
    r.pageHeader().setHeight(10);
    const double width = r.page().printableWidth() / kColumns.size();
    for (int i = 0; i < kColumns.size(); ++i) {
        r.pageHeader().add(Element::label(QStringLiteral("titulo%1").arg(i), kColumns[i].toLower())
                               .setRect(i * width, 5, width, 4));
        r.detail().add(
            Element::data(QStringLiteral("dado%1").arg(i), kColumns[i], formatOf(kColumns[i]))
                .setRect(i * width, 0, width, 3.18));
    }
    r.detail().setHeight(3.18);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Processor time used so far, which a machine busy with other work inflates less than the clock.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `work` in a child process; prints its time, its peak memory and the file's size, and
// returns the peak in kilobytes (0 when it failed).
long measure(const char* name, const QString& path, const std::function<void()>& work) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const long before = peakKb();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        try {
            work();
        } catch (const std::exception& e) {
            std::printf("%s: failed: %s\n", name, e.what());
            std::fflush(stdout);
            _exit(1);
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf(
            "%s seconds: %.2f (processor %.2f)\n%s peak memory MB: %.1f (bare process %.1f)\n"
            "%s file MB: %.1f\n",
            name, seconds, cpuSeconds() - cpuBefore, name, peakKb() / 1024.0, before / 1024.0, name,
            QFileInfo(path).size() / 1048576.0);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rows") == 0) sizes.push_back(std::atoi(argv[i + 1]));
    }
    if (sizes.empty()) sizes.push_back(100000);
    std::sort(sizes.begin(), sizes.end());
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("rows.xlsx"));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    std::vector<std::pair<long, long>> peaks;  // workbook, CSV
    for (const int rows : sizes) {
        GeneratedRows source(rows);
        report::Report r(QStringLiteral("bench"));
        r.setDataSource(&source);
        buildReport(r);
        std::printf("rows: %d, columns: %lld\n", rows, static_cast<long long>(kColumns.size()));
        const long workbook = measure("xlsx", xlsx, [&] { forms::writeReportRowsXlsx(r, xlsx); });
        const long text = measure("csv", csv, [&] { forms::writeReportRowsCsv(r, csv); });
        peaks.emplace_back(workbook, text);
    }
    if (sizes.size() > 1 && peaks.front().first > 0 && peaks.front().second > 0) {
        std::printf("xlsx peak memory ratio %d/%d rows: %.2f\n", sizes.back(), sizes.front(),
                    double(peaks.back().first) / double(peaks.front().first));
        std::printf("csv peak memory ratio %d/%d rows: %.2f\n", sizes.back(), sizes.front(),
                    double(peaks.back().second) / double(peaks.front().second));
    }
    return 0;
}
