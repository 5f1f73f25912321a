// The host database of the error tests (DESIGN section 7): the server's online accounting check
// with inconsistencies queued and written, the rows of morva_fis.inconsistencia_contabilizacao,
// the statements the server ran, and the listing windows alive, behind the alias Data_Base.
#pragma once

#include <QDate>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "tests/session/host_database.h"

class TF_ProcessarContabilizacaoInconsistencia;

namespace errors_test {

class InconsistencyDatabase {
  public:
    InconsistencyDatabase();
    ~InconsistencyDatabase();

    // Queues an inconsistency in the accounting package, as an accounting rule does.
    void queue(int empresa, const std::string& especie, const std::string& descricao,
               const QDate& data = QDate(2025, 3, 10), int chave = 100,
               const std::string& documento = "000123");
    // Writes the queue to the table, as the error translator has the server do.
    void store();
    // Empties the package's queue and the table.
    void clear();
    // The error of the accounting check with the queue as it is (as the failed operation raised
    // it); throws when the check passes.
    db::Error check();
    // Runs the check, which throws when the queue holds anything.
    void checkPasses();
    int tableRowCount();

    // From now on, records every statement the server runs (SQLite's text of it).
    void recordStatements();
    const QStringList& statements() const { return statements_; }
    // Whether a recorded statement deleted the rows of morva_fis.inconsistencia_contabilizacao.
    bool emptiedTable() const;

    // From now on, the server refuses to read the table (writing and deleting still work), as a
    // listing that cannot open its statement meets it.
    void refuseReads();

    std::vector<TF_ProcessarContabilizacaoInconsistencia*> listingWindows() const;

    testing_support::HostDatabase host;

  private:
    QStringList statements_;
};

}  // namespace errors_test
