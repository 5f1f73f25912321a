// The run of the pallet and production report up to its output (DESIGN section 2).
#include "reports/pallet_production/execucao.h"

#include "reports/pallet_production/statements.h"
#include "session/routines.h"

namespace pallet_production {

namespace {

// Prepares one run of the report: it writes the product codes of the chosen mix to a stored list,
// picks the detailed or the summary statement, binds the parameters, opens the query and hands
// back the layout to output. preparaExecucao drives these steps and their order matters, since the
// mix list and the parameters must be in place before Q_Relatorio opens. The list sits under one
// key, which gravaListaMix clears before writing.
constexpr int kChaveMix = 4;

QStringList linhas(const char* statement) {
    QStringList lines;
    for (const std::string& line : statementLines(statement)) lines << QString::fromStdString(line);
    return lines;
}

}  // namespace

ConsultasRelatorio::ConsultasRelatorio() {
    Q_RelatorioAna.setSql(linhas(kRelatorioAna));
    Q_RelatorioSint.setSql(linhas(kRelatorioSint));
    // A placeholder text; preparaExecucao replaces it before opening the query.
    Q_Relatorio.setSql({QStringLiteral("SELECT 1 FROM DUAL")});
}

void gravaListaMix(const CriteriosRelatorio& c) {
    session::LimpaClausulaIn(kChaveMix);
    const QString mix = mixEfetivo(c);
    // With no mix chosen the list gets the single entry 0 instead of staying empty.
    if (!c.mix || mix == QStringLiteral("0")) {
        session::GravaClausulaIn(kChaveMix, 0.0);
        return;
    }
    session::Query q;
    q.setSql({QStringLiteral("SELECT SEQUENCIAL_PRODUTO "),
              QStringLiteral("  FROM MORVA_VEN.PRODUTO_MIX_ITEM "),
              QStringLiteral(" WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, 0, ID_PRODUTO_MIX, "
                             ":ID_PRODUTO_MIX)")});
    q.setFloat(QStringLiteral("ID_PRODUTO_MIX"), numeroLocal(mix));
    for (q.open(); !q.eof(); q.next()) {
        session::GravaClausulaIn(kChaveMix,
                                 q.field(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
    }
}

void aplicaParametros(session::Query& query, const std::vector<Parametro>& parametros) {
    for (const Parametro& p : parametros) {
        if (const auto* number = std::get_if<double>(&p.valor)) {
            query.setFloat(p.nome, *number);
        } else if (const auto* integer = std::get_if<qint64>(&p.valor)) {
            query.setInteger(p.nome, *integer);
        } else if (const auto* text = std::get_if<QString>(&p.valor)) {
            query.setText(p.nome, *text);
        } else {
            // std::get throws if the variant holds something else, so a new value type needs its
            // own branch above.
            query.setDate(p.nome, std::get<QDate>(p.valor));
        }
    }
}

report::Report& preparaExecucao(ConsultasRelatorio& consultas, RelatorioLayouts& layouts,
                                const CriteriosRelatorio& c, const QDate& hoje) {
    gravaListaMix(c);
    consultas.Q_Relatorio.close();
    const session::Query& texto =
        c.sintetico ? consultas.Q_RelatorioSint : consultas.Q_RelatorioAna;
    // The two source queries only supply text. The text goes in before the parameters, which
    // belong to the statement set here.
    consultas.Q_Relatorio.setSql(texto.lines());
    aplicaParametros(consultas.Q_Relatorio, parametrosRelatorio(c, hoje));
    setCaptions(layouts, c);
    consultas.Q_Relatorio.open();
    setPackingColumns(layouts, c);
    layouts.setDataSource(&consultas.pp_Relatorio);
    return layouts.relatorio(c);
}

}  // namespace pallet_production
