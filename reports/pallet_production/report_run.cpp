// The run of the pallet and production report up to its output (DESIGN section 2).
#include "reports/pallet_production/report_run.h"

#include <QCoreApplication>
#include <chrono>
#include <stdexcept>

#include "platform/db/session.h"
#include "reports/pallet_production/statements.h"
#include "session/connection_settings.h"
#include "session/database.h"
#include "session/routines.h"

namespace pallet_production {

namespace {

// Prepares a report run up to the opened query and returns the report to output. prepareRun()
// calls the other functions in a fixed order: the freshness check, which can stop the run before
// anything is written, then the key rows of the product mix, the statement with its parameters,
// and the layouts. The key rows must be in place before the query opens, because the statement
// reads them.
constexpr int kMixKey = 4;

QStringList statementText(const char* statement) {
    QStringList lines;
    for (const std::string& line : statementLines(statement)) lines << QString::fromStdString(line);
    return lines;
}

// "4 s", "2 min 5 s", "3 h 20 min": a lag, to the second below an hour.
QString duration(std::chrono::milliseconds lag) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(lag).count();
    if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
    if (seconds < 3600) return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    // 12059 seconds give 3 h and, from the remaining 1259, 20 min; the last 59 seconds are
    // dropped.
    return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

}  // namespace

QString checkFreshness() {
    session::Database* database = session::Database::byAlias(QStringLiteral("Data_Base"));
    // An empty text means there is nothing to say about lag: no such connection, or a server that
    // reports none.
    if (!database) return {};
    const auto lag = database->session().replayLag();
    if (!lag) return {};
    const int limit = database->maxStandbyLag();
    const QString where =
        QStringLiteral("connection/max_standby_lag, ") + session::ConnectionSettings::fileName();
    // The server is a standby but its lag could not be measured. With a limit set the run must
    // fail, since nothing shows the data is within it; with a limit of 0, meaning none, the report
    // goes out with a sentence saying the lag is unknown.
    if (!lag->behind) {
        if (limit > 0)
            throw std::runtime_error(
                QCoreApplication::translate(
                    "pallet_production::ReportRun",
                    "Não se sabe quanto os dados do servidor em espera estão atrás dos do servidor "
                    "principal, e o limite é de %1 (%2): o relatório não foi emitido.")
                    .arg(duration(std::chrono::seconds(limit)), where)
                    .toStdString());
        return QCoreApplication::translate(
            "pallet_production::ReportRun",
            "Dados de um servidor em espera, com atraso desconhecido em relação ao servidor "
            "principal");
    }
    // A lag exactly equal to the limit still passes.
    if (limit > 0 && *lag->behind > std::chrono::seconds(limit))
        throw std::runtime_error(
            QCoreApplication::translate(
                "pallet_production::ReportRun",
                "Os dados do servidor em espera estão %1 atrás dos do servidor "
                "principal, mais que o limite de %2 (%3): o relatório não foi "
                "emitido.")
                .arg(duration(*lag->behind), duration(std::chrono::seconds(limit)), where)
                .toStdString());
    return QCoreApplication::translate(
               "pallet_production::ReportRun",
               "Dados de um servidor em espera, com atraso de %1 em relação ao servidor principal")
        .arg(duration(*lag->behind));
}

ReportQueries::ReportQueries() {
    Q_RelatorioAna.setSql(statementText(kRelatorioAna));
    Q_RelatorioSint.setSql(statementText(kRelatorioSint));
    // A placeholder text; prepareRun() replaces it with the chosen statement before opening the
    // query.
    Q_Relatorio.setSql({QStringLiteral("SELECT 1 FROM DUAL")});
}

void writeMixList(const ReportCriterios& c) {
    // Cleared on every run, so that rows left by an earlier choice of mix do not widen this one.
    session::LimpaClausulaIn(kMixKey);
    const QString mix = effectiveMix(c);
    if (!c.mix || mix == QStringLiteral("0")) {
        // The single 0 stands for every product. A chosen mix without items writes no row at all,
        // which is a different case from this one.
        session::GravaClausulaIn(kMixKey, 0.0);
        return;
    }
    session::Query q;
    // DECODE compares the column with itself when the bound value is 0, which lets every mix
    // through; a value of 7 keeps only the items of mix 7.
    q.setSql({QStringLiteral("SELECT SEQUENCIAL_PRODUTO "),
              QStringLiteral("  FROM MORVA_VEN.PRODUTO_MIX_ITEM "),
              QStringLiteral(" WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, 0, ID_PRODUTO_MIX, "
                             ":ID_PRODUTO_MIX)")});
    q.setFloat(QStringLiteral("ID_PRODUTO_MIX"), localNumber(mix));
    for (q.open(); !q.eof(); q.next()) {
        session::GravaClausulaIn(kMixKey, q.field(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
    }
}

void bindParameters(session::Query& query, const std::vector<Parameter>& parameters) {
    for (const Parameter& p : parameters) {
        if (const auto* number = std::get_if<double>(&p.value)) {
            query.setFloat(p.name, *number);
        } else if (const auto* integer = std::get_if<qint64>(&p.value)) {
            query.setInteger(p.name, *integer);
        } else if (const auto* text = std::get_if<QString>(&p.value)) {
            query.setText(p.name, *text);
        } else {
            // Whatever is not a number, an integer or a text must be a date here. A new kind added
            // to Parameter needs its own branch above, or std::get throws.
            query.setDate(p.name, std::get<QDate>(p.value));
        }
    }
}

// The returned report belongs to the layouts and reads its rows through the queries, so both must
// outlive the output. An exception from any step leaves the caller without a report.
report::Report& prepareRun(ReportQueries& queries, ReportLayouts& layouts, const ReportCriterios& c,
                           const QDate& today) {
    // One action of the user: after a failover the connection is made again before the run,
    // never between the key rows it writes and the statement that reads them.
    const session::Database::Action run(session::Database::byAlias(QStringLiteral("Data_Base")));
    const QString freshness = checkFreshness();
    writeMixList(c);
    // The same query object serves run after run, so the previous result is closed before its text
    // changes.
    queries.Q_Relatorio.close();
    const session::Query& chosen = c.sintetico ? queries.Q_RelatorioSint : queries.Q_RelatorioAna;
    // Only the text is copied; the two source queries are never opened here. Binding comes after
    // it because the parameters belong to the new text.
    queries.Q_Relatorio.setSql(chosen.lines());
    bindParameters(queries.Q_Relatorio, reportParameters(c, today));
    setCaptions(layouts, c);
    const CriteriosHeader header = criteriosHeader(c, today);
    setCriteriosHeader(layouts, header);
    queries.Q_Relatorio.open();
    setPackingColumns(layouts, c);
    setFreshness(layouts, freshness);
    // The pipeline is attached once the query is open, since its restart() needs an active query
    // to stand on the first row.
    layouts.setDataSource(&queries.pp_Relatorio);
    report::Report& shown = layouts.reportFor(c);
    shown.setSubject(criteriosLine(c, header));
    shown.setAuthor(header.usuario);
    return shown;
}

}  // namespace pallet_production
