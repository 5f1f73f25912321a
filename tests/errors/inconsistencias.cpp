// The host database of the error tests (DESIGN section 7).
#include "tests/errors/inconsistencias.h"

#include <sqlite3.h>
#include <QApplication>

#include <string_view>

#include "errors/tf_processar_contabilizacao_inconsistencia.h"

namespace errors_test {
namespace {

// Drives the accounting package and its table in a test database, and watches what SQLite does
// with them. An inconsistency goes through registra into the package's queue and reaches the table
// only with grava; the check reads its outcome from that queue, and zera empties both. Recording
// and read refusal are SQLite hooks on the host session, which stay on until the destructor
// removes them.
const char* const kPacote = "MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.";

// SQLite calls this as a statement starts. The text still has its parameter placeholders, and
// simplified() folds line breaks and repeated spaces so that esvaziouATabela can compare prefixes.
int registraComando(unsigned, void* context, void* statement, void*) {
    auto* comandos = static_cast<QStringList*>(context);
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        *comandos << QString::fromUtf8(sql).simplified();
    return 0;
}

// SQLite asks this while it prepares a statement, so a refused read fails before any row is
// fetched. The table name contains the dot, as it is one quoted identifier and not a schema and a
// table.
int semLeitura(void*, int action, const char* table, const char*, const char*, const char*) {
    const bool leTabela = action == SQLITE_READ && table &&
                          std::string_view(table) == "morva_fis.inconsistencia_contabilizacao";
    return leTabela ? SQLITE_DENY : SQLITE_OK;
}

}  // namespace

Inconsistencias::Inconsistencias() = default;

Inconsistencias::~Inconsistencias() {
    // The trace hook holds a pointer to comandos_, so it is detached while that member still
    // exists.
    sqlite3_trace_v2(host.session().handle(), 0, nullptr, nullptr);
    sqlite3_set_authorizer(host.session().handle(), nullptr, nullptr);
}

void Inconsistencias::recusaLeitura() {
    sqlite3_set_authorizer(host.session().handle(), semLeitura, nullptr);
}

void Inconsistencias::registra(int empresa, const std::string& especie,
                               const std::string& descricao, const QDate& data, int chave,
                               const std::string& documento) {
    host.session().execute(std::string("BEGIN ") + kPacote +
                               "REGISTRA_INCONSISTENCIA(:e, TO_DATE(:d, 'DD/MM/YYYY'), :c, :es, "
                               ":doc, :de); END;",
                           {{"e", empresa},
                            {"d", data.toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
                            {"c", chave},
                            {"es", especie},
                            {"doc", documento},
                            {"de", descricao}});
}

void Inconsistencias::grava() {
    host.session().execute(std::string("BEGIN ") + kPacote + "GRAVA_INCONSISTENCIA; END;");
}

void Inconsistencias::zera() {
    host.session().execute(std::string("BEGIN ") + kPacote + "ZERA_INCONSISTENCIA; END;");
    host.session().executeNative(R"(DELETE FROM "morva_fis.inconsistencia_contabilizacao")");
}

// Turns the expected failure into a return value. An exception of another type passes through, and
// a check that succeeds becomes a logic_error, so a test cannot mistake it for a failure.
db::Error Inconsistencias::verifica() {
    try {
        verificaSemErro();
    } catch (const db::Error& e) {
        return e;
    }
    throw std::logic_error("the accounting check passed");
}

void Inconsistencias::verificaSemErro() {
    host.session().execute(std::string("BEGIN ") + kPacote + "VERIFICA_CONTABILIZACAO; END;");
}

int Inconsistencias::linhasNaTabela() {
    const auto cursor =
        host.session().query("select count(*) from morva_fis.inconsistencia_contabilizacao");
    // A count without grouping gives exactly one row, even for an empty table.
    cursor->next();
    return static_cast<int>(cursor->value(0).toDouble());
}

void Inconsistencias::registraComandos() {
    sqlite3_trace_v2(host.session().handle(), SQLITE_TRACE_STMT, registraComando, &comandos_);
}

bool Inconsistencias::esvaziouATabela() const {
    for (const QString& comando : comandos_)
        if (comando.startsWith(
                QStringLiteral("DELETE FROM \"morva_fis.inconsistencia_contabilizacao\"")))
            return true;
    return false;
}

// Hidden windows are found too, since allWidgets lists every living widget. The pointers stay
// owned by whoever created the windows.
std::vector<TF_ProcessarContabilizacaoInconsistencia*> Inconsistencias::janelasDeListagem() const {
    std::vector<TF_ProcessarContabilizacaoInconsistencia*> janelas;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* j = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w))
            janelas.push_back(j);
    return janelas;
}

}  // namespace errors_test
