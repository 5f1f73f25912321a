// The host database of the error tests (DESIGN section 7).
#include "tests/errors/inconsistency_database.h"

#include <sqlite3.h>
#include <QApplication>

#include <string_view>

#include "errors/tf_processar_contabilizacao_inconsistencia.h"

namespace errors_test {
namespace {

// Feeds the accounting package in a test database and observes the effects from two sides: the
// rows that end up in the table and the statements SQLite was given. The usual path is queue, then
// store, then a look at tableRowCount or the listing windows; check and checkPasses run the same
// block and differ only in which outcome they accept. Hooks set on the session affect whatever
// runs on it later, the class's own calls included.
const char* const kPackage = "MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.";

// The context is the list given to recordStatements. The zero is only the return value that the
// callback's signature asks for.
int recordStatement(unsigned, void* context, void* statement, void*) {
    auto* statements = static_cast<QStringList*>(context);
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        *statements << QString::fromUtf8(sql).simplified();
    return 0;
}

// Only the read action on this one table is denied. Inserting and deleting are separate actions
// and get SQLITE_OK, as do reads of other tables.
int noReads(void*, int action, const char* table, const char*, const char*, const char*) {
    const bool readsTable = action == SQLITE_READ && table &&
                            std::string_view(table) == "morva_fis.inconsistencia_contabilizacao";
    return readsTable ? SQLITE_DENY : SQLITE_OK;
}

}  // namespace

InconsistencyDatabase::InconsistencyDatabase() = default;

InconsistencyDatabase::~InconsistencyDatabase() {
    // statements_ is declared after host and so destroyed before it; a trace left on could write
    // to a list that no longer exists while the session closes.
    sqlite3_trace_v2(host.session().handle(), 0, nullptr, nullptr);
    sqlite3_set_authorizer(host.session().handle(), nullptr, nullptr);
}

void InconsistencyDatabase::refuseReads() {
    sqlite3_set_authorizer(host.session().handle(), noReads, nullptr);
}

void InconsistencyDatabase::queue(int empresa, const std::string& especie,
                                  const std::string& descricao, const QDate& data, int chave,
                                  const std::string& documento) {
    host.session().execute(std::string("BEGIN ") + kPackage +
                               "REGISTRA_INCONSISTENCIA(:e, TO_DATE(:d, 'DD/MM/YYYY'), :c, :es, "
                               ":doc, :de); END;",
                           {{"e", empresa},
                            {"d", data.toString(QStringLiteral("dd/MM/yyyy")).toStdString()},
                            {"c", chave},
                            {"es", especie},
                            {"doc", documento},
                            {"de", descricao}});
}

void InconsistencyDatabase::store() {
    host.session().execute(std::string("BEGIN ") + kPackage + "GRAVA_INCONSISTENCIA; END;");
}

// Both steps are needed: the first leaves rows already stored, and the second does not touch what
// is still queued. With recording on, the second also makes emptiedTable true.
void InconsistencyDatabase::clear() {
    host.session().execute(std::string("BEGIN ") + kPackage + "ZERA_INCONSISTENCIA; END;");
    host.session().executeNative(R"(DELETE FROM "morva_fis.inconsistencia_contabilizacao")");
}

db::Error InconsistencyDatabase::check() {
    try {
        checkPasses();
    } catch (const db::Error& e) {
        return e;
    }
    // Reached only when checkPasses returned normally; it lies outside the try block.
    throw std::logic_error("the accounting check passed");
}

void InconsistencyDatabase::checkPasses() {
    host.session().execute(std::string("BEGIN ") + kPackage + "VERIFICA_CONTABILIZACAO; END;");
}

int InconsistencyDatabase::tableRowCount() {
    const auto cursor =
        host.session().query("select count(*) from morva_fis.inconsistencia_contabilizacao");
    cursor->next();
    return static_cast<int>(cursor->value(0).toDouble());
}

void InconsistencyDatabase::recordStatements() {
    // Statements run before this call are not in the list, and nothing here clears it afterwards.
    sqlite3_trace_v2(host.session().handle(), SQLITE_TRACE_STMT, recordStatement, &statements_);
}

// Compares only the beginning, with exact case and quoting, so a DELETE with a condition after the
// table name counts as well.
bool InconsistencyDatabase::emptiedTable() const {
    for (const QString& ran : statements_)
        if (ran.startsWith(
                QStringLiteral("DELETE FROM \"morva_fis.inconsistencia_contabilizacao\"")))
            return true;
    return false;
}

std::vector<TF_ProcessarContabilizacaoInconsistencia*> InconsistencyDatabase::listingWindows()
    const {
    std::vector<TF_ProcessarContabilizacaoInconsistencia*> windows;
    // The widgets come in no particular order, so a caller with several windows should not rely on
    // positions.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* j = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w))
            windows.push_back(j);
    return windows;
}

}  // namespace errors_test
