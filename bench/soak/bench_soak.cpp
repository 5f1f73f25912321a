// bench_soak: many workstations on one server for a long while. N sessions (8 by default), each a
// process of its own, run the pallet and production report's statements and two lookups in a
// loop, as the library runs them, while a writer process adds one box every 50 ms; for 15 minutes
// by default. Prints one "name: value" line per figure: each report's and lookup's median and 95th
// percentile, the writer's insert latency, every session's resident memory in the first and the
// last minute, errors and inconsistent results.
//
//   bench_soak [--server URI] [--reports-on URI] [--whole-plant-only] [--sessions N]
//              [--seconds S] [--interval-ms MS]
// The server is the URI given, or PALLET_TEST_PG; it must hold a demo database
// (pallet-report demo-db). The boxes the writer adds (numbered SOAK-k) are removed at the start.
// --reports-on names another server the sessions read on, a hot standby of the first, while the
// writer writes on the first (bench/standby compares both); --whole-plant-only leaves the
// sessions the reports over every box (detailed and summary), without the chamber's and the
// lookups.
//
// What a result is checked against. The writer adds box k (k = 1, 2, ...) with identifier
// base + k, as a copy of one box in stock on a pallet of chamber 1 and a weight of its own, and
// commits each box before the next, so at any moment the committed boxes are exactly 1..K. A
// session reads K before and after each report; the report, one statement, reads one snapshot,
// so it must show the boxes the demo held (their number and their total weight in grams exactly
// as before the writer started) plus exactly the boxes 1..k for one k between the two readings:
// no box lost, none twice, none of a later commit without every earlier one. The summary report
// shows counts only: its box total minus the demo's must lie between the two readings. The
// lookups read data the writer does not touch: their rows must be those read before it started.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lookup/lookup_grid_model.h"
#include "lookup/lookup_statement.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "reports/pallet_production/criterios.h"
#include "reports/pallet_production/lookups.h"
#include "reports/pallet_production/report_run.h"
#include "reports/pallet_production/statements.h"
#include "session/database.h"
#include "session/query.h"

namespace {

namespace pp = pallet_production;
using Clock = std::chrono::steady_clock;

const char* const kSoakPrefix = "SOAK-";

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Options {
    std::string server;
    std::string reportsOn;  // where the sessions read; empty: the server
    bool wholePlantOnly = false;
    int sessions = 8;
    double seconds = 15 * 60;
    int intervalMs = 50;
    const std::string& reportServer() const { return reportsOn.empty() ? server : reportsOn; }
};

// The connection a session of the library makes: the server, the session's settings, the
// company, the alias the queries use.
struct LibrarySession {
    explicit LibrarySession(const std::string& server)
        : connection(db::openServerSession({.path = server})) {
        connection->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
        connection->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
        dataBase.adopt(connection.get());
    }
    std::unique_ptr<db::Session> connection;
    session::Database dataBase{QStringLiteral("Data_Base")};
};

qint64 scalar(const QString& sql) {
    session::Query q;
    q.setSql({sql});
    q.open();
    const qint64 value = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
    q.close();
    return value;
}

// The first identifier after the demo's boxes; the writer's box k is this + k - 1.
qint64 firstSoakId() {
    return scalar(
        QStringLiteral("SELECT max(id_lote_entrada) + 1 FROM morva_pcp.lote_entrada "
                       "WHERE numero_caixa NOT LIKE 'SOAK-%'"));
}

// The boxes the writer has committed, K.
qint64 committed(qint64 firstId) {
    return std::max<qint64>(
        0, scalar(QStringLiteral("SELECT max(id_lote_entrada) FROM morva_pcp.lote_entrada")) -
               firstId + 1);
}

// The weight of the writer's box k, in grams.
qint64 soakGrams(qint64 k) {
    return 1000 + k % 997;
}

int column(const session::Query& q, const char* name) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        if (q.fieldName(i).compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0) return i;
    }
    throw std::runtime_error(std::string("no column ") + name);
}

// What one report run showed.
struct ReportSeen {
    long rows = 0;
    qint64 demoBoxes = 0;    // boxes not the writer's (detailed), or every box (summary)
    qint64 demoGrams = 0;    // their net weight
    std::vector<qint64> ks;  // the writer's boxes, by number
};

// One run of the report's statement as the report run makes it: key 4 of the product mix, the
// statement, its parameters from the criteria, every row read.
ReportSeen runReport(const pp::ReportCriterios& c) {
    pp::ReportQueries queries;
    pp::writeMixList(c);
    session::Query& q = queries.Q_Relatorio;
    q.setSql(c.sintetico ? queries.Q_RelatorioSint.lines() : queries.Q_RelatorioAna.lines());
    pp::bindParameters(q, pp::reportParameters(c, QDate::currentDate()));
    q.open();
    ReportSeen seen;
    const int boxes = c.sintetico ? column(q, "quantidade_caixa") : column(q, "numero_caixa");
    const int weight = c.sintetico ? -1 : column(q, "peso_liquido");
    for (; !q.eof(); q.next()) {
        ++seen.rows;
        if (c.sintetico) {
            seen.demoBoxes += q.field(boxes).asInteger();
            continue;
        }
        const QString numero = q.field(boxes).asText();
        if (numero.startsWith(QLatin1StringView(kSoakPrefix))) {
            seen.ks.push_back(numero.mid(5).toLongLong());
        } else {
            ++seen.demoBoxes;
            seen.demoGrams += std::llround(q.field(weight).asFloat() * 1000.0);
        }
    }
    q.close();
    return seen;
}

// A lookup as its dialog's grid reads it: the statement the dialog opens and its first rows, or,
// when `scroll`, Ctrl+End (every row counted, the last ones kept); the row count and a checksum
// of the texts of the rows the grid holds.
std::pair<long, std::size_t> runLookup(const QString& sql, bool scroll) {
    session::Query q;
    q.setSql(lookup::baseStatement(sql, QString()));
    lookup::LookupGridModel model(q);
    model.open();
    if (scroll) model.countToEnd(nullptr);
    std::size_t sum = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (!model.inMemory(r)) continue;
        for (int c = 0; c < model.columnCount(); ++c)
            sum = sum * 31 + std::hash<QString>()(model.text(r, c));
    }
    const long rows = model.rowCount();
    model.close();
    return {rows, sum};
}

struct Work {
    std::string name;
    pp::ReportCriterios criterios;
    QString lookupSql;
    bool scroll = false;
    bool isReport() const { return lookupSql.isEmpty(); }
};

Work report(std::string name, const pp::ReportCriterios& c) {
    Work w;
    w.name = std::move(name);
    w.criterios = c;
    return w;
}

Work lookupOf(std::string name, QString sql, bool scroll) {
    Work w;
    w.name = std::move(name);
    w.lookupSql = std::move(sql);
    w.scroll = scroll;
    return w;
}

std::vector<Work> workList(const Options& o) {
    pp::ReportCriterios chamber;
    chamber.camaraChecked = true;
    chamber.camara = 1;
    pp::ReportCriterios summary;
    summary.sintetico = true;
    if (o.wholePlantOnly)
        return {report("report_detailed_all", {}), report("report_summary_all", summary)};
    return {report("report_detailed_all", {}), report("report_detailed_chamber", chamber),
            report("report_summary_all", summary),
            lookupOf("lookup_pallet_scrolled", pp::palletLookup(0), true),
            lookupOf("lookup_order_first_batch", pp::ordemProducaoLookup(QStringLiteral("0"), 0),
                     false)};
}

// Waits until the standby `standby` has replayed everything `primary` has written so far.
void awaitReplay(db::postgres::Connection& primary, const std::string& standby) {
    const std::string target = primary.exec("SELECT pg_current_wal_lsn()").text(0, 0);
    db::postgres::Connection reader({.conninfo = standby});
    while (reader.exec("SELECT coalesce(pg_last_wal_replay_lsn() >= $1::pg_lsn, false)", {target})
               .text(0, 0) != "t")
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The demo's figures before the writer starts: per work, boxes and grams, or rows and checksum.
void baseline(const Options& o, const std::filesystem::path& file) {
    {
        auto writable = db::openServerSession({.path = o.server});
        writable->executeNative(
            "DELETE FROM morva_pcp.lote_entrada WHERE numero_caixa LIKE 'SOAK-%'");
        if (!o.reportsOn.empty()) awaitReplay(*writable->server(), o.reportsOn);
    }
    LibrarySession library(o.reportServer());
    std::ofstream out(file);
    out << "first_id " << firstSoakId() << '\n';
    // The box the writer copies: in stock, on a pallet of chamber 1, of a production-order item.
    out << "template "
        << scalar(QStringLiteral(
               "SELECT min(l.id_lote_entrada) FROM morva_pcp.lote_entrada l, morva_pcp.pallet pa, "
               "morva_mat.camara c WHERE pa.id_pallet = l.id_pallet AND c.id_camara = pa.id_camara "
               "AND c.codigo_camara = 1 AND l.expedido = 0 AND l.cancelado = 0 "
               "AND l.id_item_tabela_pcp IS NOT NULL"))
        << '\n';
    for (const Work& w : workList(o)) {
        if (w.isReport()) {
            const ReportSeen seen = runReport(w.criterios);
            out << w.name << ' ' << seen.demoBoxes << ' ' << seen.demoGrams << '\n';
        } else {
            const auto [rows, sum] = runLookup(w.lookupSql, w.scroll);
            out << w.name << ' ' << rows << ' ' << sum << '\n';
        }
    }
}

std::map<std::string, std::pair<long long, unsigned long long>> readBaseline(
    const std::filesystem::path& file) {
    std::map<std::string, std::pair<long long, unsigned long long>> figures;
    std::ifstream in(file);
    for (std::string name; in >> name;) {
        if (name == "first_id" || name == "template")
            in >> figures[name].first;
        else
            in >> figures[name].first >> figures[name].second;
    }
    return figures;
}

// A session: the work list in a loop until the deadline; one "name seconds" line per run, one
// "inconsistent name ..." or "error name ..." line per fault.
int runSession(const Options& o, const std::filesystem::path& folder, int index) {
    const auto base = readBaseline(folder / "baseline");
    std::ofstream out(folder / ("session." + std::to_string(index)));
    LibrarySession library(o.reportServer());
    const qint64 firstId = base.at("first_id").first;
    const auto start = Clock::now();
    const std::vector<Work> list = workList(o);
    // Sessions start at different places of the list, so each statement always runs somewhere.
    for (std::size_t i = index; since(start) < o.seconds; ++i) {
        const Work& w = list[i % list.size()];
        const auto& expected = base.at(w.name);
        try {
            const qint64 before = w.isReport() ? committed(firstId) : 0;
            const auto run = Clock::now();
            std::ostringstream fault;
            if (w.isReport()) {
                ReportSeen seen = runReport(w.criterios);
                const double s = since(run);
                const qint64 after = committed(firstId);
                out << w.name << ' ' << s << '\n';
                qint64 k = 0;
                if (w.criterios.sintetico) {
                    k = seen.demoBoxes - expected.first;
                } else {
                    std::sort(seen.ks.begin(), seen.ks.end());
                    k = static_cast<qint64>(seen.ks.size());
                    for (qint64 j = 0; j < k; ++j) {
                        if (seen.ks[j] != j + 1) {
                            fault << " box " << j + 1 << " missing or doubled";
                            break;
                        }
                    }
                    if (seen.demoBoxes != expected.first ||
                        seen.demoGrams != static_cast<qint64>(expected.second))
                        fault << " demo boxes " << seen.demoBoxes << " grams " << seen.demoGrams
                              << " expected " << expected.first << ' ' << expected.second;
                }
                if (k < before || k > after)
                    fault << " writer's boxes " << k << " not within " << before << ".." << after;
                out << "seen " << w.name << ' ' << k << '\n';
            } else {
                const auto [rows, sum] = runLookup(w.lookupSql, w.scroll);
                out << w.name << ' ' << since(run) << '\n';
                if (rows != expected.first || sum != expected.second)
                    fault << " rows " << rows << " expected " << expected.first;
            }
            if (!fault.str().empty()) out << "inconsistent " << w.name << fault.str() << '\n';
        } catch (const std::exception& e) {
            out << "error " << w.name << ' ' << e.what() << '\n';
        }
        out.flush();
    }
    return 0;
}

// The writer: box k every interval, on a fixed schedule, each insert committed on its own; one
// "insert seconds" line per box.
int writer(const Options& o, const std::filesystem::path& folder) {
    const auto base = readBaseline(folder / "baseline");
    std::ofstream out(folder / "writer");
    auto connection = db::openServerSession({.path = o.server});
    const qint64 firstId = base.at("first_id").first;
    const std::string templateId = std::to_string(base.at("template").first);
    const auto start = Clock::now();
    const auto interval = std::chrono::milliseconds(o.intervalMs);
    for (qint64 k = 1; since(start) < o.seconds; ++k) {
        std::this_thread::sleep_until(start + interval * k);
        const std::string grams = std::to_string(soakGrams(k));
        const auto insert = Clock::now();
        try {
            connection->executeNative(
                "INSERT INTO morva_pcp.lote_entrada SELECT " + std::to_string(firstId + k - 1) +
                ", '" + kSoakPrefix + std::to_string(k) +
                "', sequencial_produto, id_pallet, id_tabela_pcp, id_item_tabela_pcp, "
                "id_linha_producao, codigo_almoxarifado, quantidade, " +
                grams + " / 1000.0, tara_total, codigo_sif, data_producao, data_impressa, " +
                "data_etiqueta, data_abate, data_movimentacao_saida, expedido, cancelado "
                "FROM morva_pcp.lote_entrada WHERE id_lote_entrada = " +
                templateId);
            out << "insert " << since(insert) << '\n';
        } catch (const std::exception& e) {
            out << "error insert " << e.what() << '\n';
            break;  // the boxes must stay 1..K without a gap
        }
    }
    return 0;
}

double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

pid_t spawn(const char* self, const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(self)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    return child;
}

int run(const char* self, const Options& o, const std::vector<std::string>& passOn) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench_soak." + std::to_string(getpid()));
    std::filesystem::create_directory(folder);
    auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), passOn.begin(), passOn.end());
        arguments.insert(arguments.end(), {"--folder", folder.string()});
        return arguments;
    };
    int status = 0;
    waitpid(spawn(self, with({"--baseline"})), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_soak: the baseline failed\n");
        return 1;
    }
    const auto base = readBaseline(folder / "baseline");
    std::vector<pid_t> sessions;
    for (int i = 0; i < o.sessions; ++i)
        sessions.push_back(spawn(self, with({"--session", std::to_string(i)})));
    const pid_t writerPid = spawn(self, with({"--writer"}));
    // Resident memory of every session once a second.
    const double window = std::min(60.0, o.seconds / 4);
    std::vector<double> firstMb(sessions.size()), lastMb(sessions.size()), peakMb(sessions.size());
    const auto start = Clock::now();
    for (int alive = o.sessions; alive > 0;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double t = since(start);
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            const double mb = residentMb(sessions[i]);
            if (mb <= 0) continue;
            if (t <= window) firstMb[i] = std::max(firstMb[i], mb);
            if (t >= o.seconds - window) lastMb[i] = std::max(lastMb[i], mb);
            peakMb[i] = std::max(peakMb[i], mb);
        }
        alive = 0;
        for (pid_t p : sessions) alive += waitpid(p, &status, WNOHANG) == 0 ? 1 : 0;
    }
    waitpid(writerPid, &status, 0);

    std::map<std::string, std::vector<double>> times;
    long inconsistent = 0, errors = 0, checked = 0;
    std::map<std::string, qint64> seenMax;
    std::vector<std::string> faults;
    for (int i = 0; i <= o.sessions; ++i) {
        std::ifstream in(folder / (i < o.sessions ? "session." + std::to_string(i) : "writer"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first, name;
            words >> first;
            if (first == "inconsistent" || first == "error") {
                (first == "error" ? errors : inconsistent) += 1;
                if (faults.size() < 10) faults.push_back(line);
            } else if (first == "seen") {
                qint64 k = 0;
                words >> name >> k;
                seenMax[name] = std::max(seenMax[name], k);
            } else {
                double s = 0;
                words >> s;
                times[first].push_back(s);
                if (first != "insert") ++checked;
            }
        }
    }
    std::filesystem::remove_all(folder);

    std::printf("sessions: %d\nduration_s: %.0f\nwriter_interval_ms: %d\n", o.sessions, o.seconds,
                o.intervalMs);
    std::printf("reports_on_standby: %d\n", o.reportsOn.empty() ? 0 : 1);
    for (const Work& w : workList(o)) {
        const auto& v = times[w.name];
        // Boxes the report showed before the writer started; rows for a lookup.
        std::printf("%s_at_start: %lld\n", w.name.c_str(), base.at(w.name).first);
        std::printf("%s_runs: %zu\n%s_median_s: %.3f\n%s_p95_s: %.3f\n%s_max_s: %.3f\n",
                    w.name.c_str(), v.size(), w.name.c_str(), percentile(v, 0.5), w.name.c_str(),
                    percentile(v, 0.95), w.name.c_str(), percentile(v, 1.0));
        if (w.isReport())
            std::printf("%s_writer_boxes_seen_max: %lld\n", w.name.c_str(), seenMax[w.name]);
    }
    const auto& inserts = times["insert"];
    std::printf("writer_boxes_added: %zu\n", inserts.size());
    std::printf(
        "writer_insert_median_ms: %.2f\nwriter_insert_p95_ms: %.2f\n"
        "writer_insert_max_ms: %.2f\n",
        percentile(inserts, 0.5) * 1000, percentile(inserts, 0.95) * 1000,
        percentile(inserts, 1.0) * 1000);
    double growth = -1e9;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        std::printf(
            "session_%zu_rss_first_window_mb: %.1f\nsession_%zu_rss_last_window_mb: %.1f\n"
            "session_%zu_rss_peak_mb: %.1f\n",
            i, firstMb[i], i, lastMb[i], i, peakMb[i]);
        growth = std::max(growth, lastMb[i] - firstMb[i]);
    }
    // A session's memory moves between two levels with the statement it runs; the highest of
    // every session in the first window against the highest in the last is the client's trend.
    std::printf("rss_window_s: %.0f\nrss_growth_max_mb: %.1f\n", window, growth);
    std::printf("rss_first_window_max_mb: %.1f\nrss_last_window_max_mb: %.1f\n",
                *std::max_element(firstMb.begin(), firstMb.end()),
                *std::max_element(lastMb.begin(), lastMb.end()));
    std::printf("results_checked: %ld\nresults_inconsistent: %ld\nerrors: %ld\n", checked,
                inconsistent, errors);
    for (const std::string& f : faults) std::printf("fault: %s\n", f.c_str());
    return inconsistent == 0 && errors == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_soak [--server URI] [--reports-on URI] [--whole-plant-only] "
                 "[--sessions N] [--seconds S] [--interval-ms MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The lookups run in the dialogs' grid model, which lives beside widgets; no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees the program's name alone: it would take --session N for its own session management.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Options o;
    if (const char* uri = std::getenv("PALLET_TEST_PG")) o.server = uri;
    if (const char* uri = std::getenv("BENCH_SOAK_REPORTS_ON")) o.reportsOn = uri;
    std::string role, folder;
    int index = 0;
    // The options the sessions and the writer are given; the server reaches them through the
    // environment, so that no process's command line shows a password the URI may hold.
    std::vector<std::string> passOn;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--baseline" || option == "--writer") {
                role = option;
                continue;
            }
            if (option == "--whole-plant-only") {
                o.wholePlantOnly = true;
                passOn.push_back(option);
                continue;
            }
            if (i + 1 >= argc) return usage();
            const std::string value = argv[++i];
            if (option == "--session") {
                role = option;
                index = std::stoi(value);
            } else if (option == "--folder") {
                folder = value;
            } else if (option == "--server") {
                o.server = value;
            } else if (option == "--reports-on") {
                o.reportsOn = value;
            } else if (option == "--sessions") {
                o.sessions = std::stoi(value);
            } else if (option == "--seconds") {
                o.seconds = std::stod(value);
            } else if (option == "--interval-ms") {
                o.intervalMs = std::stoi(value);
            } else {
                return usage();
            }
            if (option == "--sessions" || option == "--seconds" || option == "--interval-ms")
                passOn.insert(passOn.end(), {option, value});
        }
    } catch (const std::logic_error&) {
        return usage();
    }
    if (o.sessions < 1 || o.seconds <= 0 || o.intervalMs < 1) return usage();
    if (o.server.empty()) {
        std::fprintf(stderr, "bench_soak: name the server with --server URI or PALLET_TEST_PG\n");
        return 2;
    }
    setenv("PALLET_TEST_PG", o.server.c_str(), 1);
    if (!o.reportsOn.empty()) setenv("BENCH_SOAK_REPORTS_ON", o.reportsOn.c_str(), 1);
    try {
        if (role == "--baseline") return baseline(o, std::filesystem::path(folder) / "baseline"), 0;
        if (role == "--session") return runSession(o, folder, index);
        if (role == "--writer") return writer(o, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_soak %s: %s\n", role.c_str(), e.what());
        return 1;
    }
    return run(argv[0], o, passOn);
}
