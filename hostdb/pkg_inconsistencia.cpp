// MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting check. Checks of the accounting
// rules queue what they find with REGISTRA_INCONSISTENCIA; VERIFICA_CONTABILIZACAO then fails with
// an error marked CTB_ONLINE while the queue holds anything; grava_inconsistencia writes the queue
// to MORVA_FIS.INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia empties it. The queue is
// package state: private to the session. Part of hostdb (DESIGN section 3).
#include <memory>
#include <vector>

#include "hostdb/arguments.h"
#include "hostdb/packages.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/handle.h"

namespace hostdb {

using db::sqlite::Statement;

namespace {

constexpr const char* kPackage = "MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.";
// The error of a failed check; its text carries the marker the error translator looks for.
constexpr int kCheckFailed = 20500;

struct Inconsistency {
    db::Value empresa, data, chave, especie, documento, descricao;
};
using Queue = std::vector<Inconsistency>;

db::Value optional(const auto& value) {
    return value ? db::Value(*value) : db::Value();
}

Inconsistency fromArguments(db::Session& session, std::span<const db::Value> args) {
    return {optional(integerArgument(argument(args, 0))),
            optional(dateArgument(session, argument(args, 1))),
            optional(integerArgument(argument(args, 2))),
            optional(textArgument(argument(args, 3))),
            optional(textArgument(argument(args, 4))),
            optional(textArgument(argument(args, 5)))};
}

void write(sqlite3* db, const Queue& queue) {
    Statement insert(
        db,
        "INSERT INTO \"morva_fis.inconsistencia_contabilizacao\" (codigo_empresa, data, "
        "chave, especie, documento, descricao_erro) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& row : queue) {
        insert.bindValue(1, row.empresa).bindValue(2, row.data).bindValue(3, row.chave);
        insert.bindValue(4, row.especie).bindValue(5, row.documento).bindValue(6, row.descricao);
        insert.run();
    }
}

db::Routine procedure(const char* name, int args, db::Routine::Body body) {
    return {.name = std::string(kPackage) + name,
            .procedure = true,
            .minArgs = args,
            .maxArgs = args,
            .body = std::move(body)};
}

}  // namespace

void registerPkgInconsistenciaContabil(db::Session& session) {
    auto queue = std::make_shared<Queue>();
    auto& packages = session.packages();
    packages.add(procedure("REGISTRA_INCONSISTENCIA", 6,
                           [queue](db::Session& session, std::span<const db::Value> args) {
                               queue->push_back(fromArguments(session, args));
                               return db::Value();
                           }));
    packages.add(procedure("VERIFICA_CONTABILIZACAO", 0, [queue](db::Session&, auto) {
        if (queue->empty()) return db::Value();
        throw db::Error(kCheckFailed, "CTB_ONLINE: a contabilização on-line encontrou " +
                                          std::to_string(queue->size()) + " inconsistência(s)");
    }));
    packages.add(procedure("GRAVA_INCONSISTENCIA", 0, [queue](db::Session& s, auto) {
        write(s.handle(), *queue);
        return db::Value();
    }));
    packages.add(procedure("ZERA_INCONSISTENCIA", 0, [queue](db::Session&, auto) {
        queue->clear();
        return db::Value();
    }));
}

}  // namespace hostdb
