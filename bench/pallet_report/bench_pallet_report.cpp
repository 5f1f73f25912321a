// bench_pallet_report: the detailed report on a demo database of many boxes, with every
// criterion off and with one chamber. For each it measures, side by side in one run, the report
// statement alone (bound as the run binds it, every row read), the run up to its first generated
// page, the complete PDF, and every page generated without output (what the PDF adds is
// the difference), and prints one "name: value" line per figure.
//
//   bench_pallet_report --db FILE          a host database to read
//   bench_pallet_report --boxes N          a demo database of N boxes, made once and kept in /tmp
#include <sys/resource.h>

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/common/plant.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/runtime_folder.h"
#include "reports/pallet_production/report_run.h"
#include "reports/pallet_production/statements.h"
#include "session/database.h"
#include "session/routines.h"

namespace {

namespace pp = pallet_production;
using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void figure(const std::string& prefix, const char* name, double value) {
    std::printf("%s%s: %.3f\n", prefix.c_str(), name, value);
}

// The statement alone: key 4, then every row read, bound as the run binds it.
double statementSeconds(db::Session& session, const pp::ReportCriterios& c, long& rows) {
    db::Params params;
    for (const pp::Parameter& p : pp::reportParameters(c, QDate::currentDate())) {
        const std::string name = p.name.toStdString();
        if (const auto* d = std::get_if<double>(&p.value))
            params.set(name, *d);
        else if (const auto* i = std::get_if<qint64>(&p.value))
            params.set(name, std::int64_t{*i});
        else if (const auto* t = std::get_if<QString>(&p.value))
            params.set(name, t->toStdString());
        else
            params.set(name,
                       session::toDbDateTime(QDateTime(std::get<QDate>(p.value), QTime(0, 0))));
    }
    return seconds([&] {
        pp::writeMixList(c);
        auto cursor = session.query(pp::kRelatorioAna, params);
        for (rows = 0; cursor->next(); ++rows) {
        }
    });
}

// Pages of the report, generated without output.
int pageCount(const pp::ReportCriterios& c) {
    pp::ReportLayouts layouts([] { return QImage(); });
    pp::ReportQueries consultas;
    report::Generator generator(pp::prepareRun(consultas, layouts, c, QDate::currentDate()));
    int pages = 0;
    while (generator.nextPage()) ++pages;
    return pages;
}

void measure(const std::string& prefix, db::Session& session, const pp::ReportCriterios& c,
             const QString& pdf) {
    long rows = 0;
    const double statement = statementSeconds(session, c, rows);
    const double firstPage = seconds([&] {
        pp::ReportLayouts layouts([] { return session::LogotipoEmpresa(); });
        pp::ReportQueries consultas;
        report::Generator generator(pp::prepareRun(consultas, layouts, c, QDate::currentDate()));
        generator.nextPage();
    });
    const double complete = seconds([&] {
        pp::ReportLayouts layouts([] { return session::LogotipoEmpresa(); });
        pp::ReportQueries consultas;
        report::writePdf(pp::prepareRun(consultas, layouts, c, QDate::currentDate()), pdf);
    });
    int pages = 0;
    const double generation = seconds([&] { pages = pageCount(c); });
    figure(prefix, "rows", static_cast<double>(rows));
    figure(prefix, "statement_s", statement);
    figure(prefix, "first_page_s", firstPage);
    figure(prefix, "first_page_ratio", firstPage / statement);
    figure(prefix, "pdf_s", complete);
    figure(prefix, "generate_s", generation);
    figure(prefix, "pages", pages);
    figure(prefix, "pages_per_s", pages / complete);
    figure(prefix, "pdf_mb", static_cast<double>(QFileInfo(pdf).size()) / (1024.0 * 1024.0));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::provideRuntimeFolder();
    QGuiApplication app(argc, argv);
    const bench::PlantDatabase plant = bench::plantDatabase(argc, argv);
    if (plant.path.empty()) {
        std::fprintf(stderr, "usage: bench_pallet_report --db FILE | --boxes N\n");
        return 2;
    }
    if (plant.generationSeconds > 0) figure("", "generation_s", plant.generationSeconds);
    ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    auto session = bench::openPlant(plant.path);
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(session.get());
    QTemporaryDir out;
    pp::ReportCriterios todos;
    measure("all_", *session, todos, out.filePath("todos.pdf"));
    pp::ReportCriterios camara;
    camara.camaraChecked = true;
    camara.camara = 1;
    measure("chamber_", *session, camara, out.filePath("camara.pdf"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figure("", "peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
