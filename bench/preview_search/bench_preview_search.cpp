// bench_preview_search: the preview's search on the detailed whole-plant report of a large demo
// database. The viewer produces the pages from the event loop as the preview does, and a pallet
// number is typed into the search field as soon as page 1 shows (Ctrl+F then the digits); it
// measures, side by side in one run, how long after its page exists the first hit is shown, and
// how long after the last page exists the count is complete. A second search, typed once every
// page exists, measures the whole count over the finished report. One "name: value" line per
// figure.
//
//   bench_preview_search --db FILE          a host database to read
//   bench_preview_search --boxes N          a demo database of N boxes, made once and kept in /tmp
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <string>

#include "bench/common/plant.h"
#include "forms/preview_search.h"
#include "platform/report/viewer.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/runtime_folder.h"
#include "reports/pallet_production/report_run.h"
#include "session/database.h"
#include "session/routines.h"

namespace {

namespace pp = pallet_production;

void figure(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}

// The pallet of the report's last rows: its page comes late in the production.
QString lastPallet(db::Session& session) {
    auto cursor = session.query("SELECT MAX(id_pallet) AS p FROM morva_pcp.pallet", db::Params());
    cursor->next();
    return QString::number(static_cast<qlonglong>(cursor->value(0).toDouble()));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::provideRuntimeFolder();
    QApplication app(argc, argv);
    const std::string path = bench::plantDatabase(argc, argv).path;
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_preview_search --db FILE | --boxes N\n");
        return 2;
    }
    ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    auto session = bench::openPlant(path);
    session::Database dataBase(QStringLiteral("Data_Base"));
    dataBase.adopt(session.get());
    const QString pallet = lastPallet(*session);

    pp::ReportLayouts layouts([] { return QImage(); });
    pp::ReportQueries consultas;
    report::Report& shown =
        pp::prepareRun(consultas, layouts, pp::ReportCriterios{}, QDate::currentDate());

    QWidget window;
    report::Viewer viewer(&window);
    viewer.setPageStatusText(QStringLiteral("Página %1 de %2"));
    viewer.setProducingText(QStringLiteral("%1 (gerando...)"));
    forms::PreviewSearch search(viewer, window, &window);
    window.resize(1200, 900);
    window.show();

    // When each page count was reached, from the start of the production.
    QElapsedTimer clock;
    std::vector<qint64> pageAt{0};
    QObject::connect(&viewer, &report::Viewer::pagesAdded, [&](int count) {
        while (static_cast<int>(pageAt.size()) <= count) pageAt.push_back(clock.nsecsElapsed());
    });
    clock.start();
    viewer.setReport(&shown);
    viewer.produce();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(&search.field(), pallet);
    const qint64 typed = clock.nsecsElapsed();
    qint64 firstShown = -1;
    qint64 counted = -1;
    while (counted < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (firstShown < 0 && search.currentHit() >= 0 && viewer.highlightPage() > 0)
            firstShown = clock.nsecsElapsed();
        if (search.finished()) counted = clock.nsecsElapsed();
    }
    const report::SearchHit& first =
        search.hits().at(static_cast<std::size_t>(search.currentHit()));
    const double ms = 1e-6;
    figure("pages", viewer.pageCount());
    figure("hits", static_cast<double>(search.hits().size()));
    figure("hit_page", first.page);
    figure("typed_ms", typed * ms);
    figure("hit_page_exists_ms", pageAt[static_cast<std::size_t>(first.page)] * ms);
    figure("first_hit_shown_ms", firstShown * ms);
    figure("first_hit_after_its_page_ms",
           (firstShown - pageAt[static_cast<std::size_t>(first.page)]) * ms);
    figure("last_page_exists_ms", pageAt.back() * ms);
    figure("count_complete_ms", counted * ms);
    figure("count_after_last_page_ms", (counted - pageAt.back()) * ms);

    // Every page exists: a new search counts the whole report.
    QElapsedTimer again;
    again.start();
    QTest::keyClick(&search.field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&search.field(), pallet);
    qint64 againFirst = -1;
    while (!search.finished()) {
        if (againFirst < 0 && search.currentHit() >= 0) againFirst = again.nsecsElapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (againFirst < 0) againFirst = again.nsecsElapsed();
    figure("complete_report_first_hit_ms", againFirst * ms);
    figure("complete_report_count_ms", again.nsecsElapsed() * ms);
    return 0;
}
