// The plant of the report window's tests.
#include "tests/reports/pallet_production/plant.h"

#include "platform/db/server.h"
#include "tests/platform/db/report_fixture.h"

namespace pallet_test {

// path_ can be built from dir_ because the class declares dir_ first, and members are initialised
// in declaration order.
Plant::Plant() : path_(dir_.filePath(QStringLiteral("planta.sqlite")).toStdString()) {
    {
        // The fixture is destroyed at the end of this block, before the server session opens the
        // same file.
        auto fixture = dbtest::openReportFixture(path_);
        fixture->executeNative(R"(
INSERT INTO "morva_ven.produto" VALUES (503, 'P3', 'Fraldinha', 1);
INSERT INTO "morva_ven.produto_mix" VALUES (7, 'Mix Três'), (8, 'Mix Vazio');
INSERT INTO "morva_ven.produto_mix_item" VALUES (7, 501), (7, 502), (7, 503);
INSERT INTO "morva.usuario_empresa" VALUES ('TESTE', 1), ('TESTE', 2);
)");
    }
    session_ = db::openServerSession({.path = path_, .user = "TESTE"});
    session_->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    session_->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(1); END;");
    // Only a raw pointer is handed over: session_ keeps the ownership and, declared before
    // dataBase_, is destroyed after it.
    dataBase_.adopt(session_.get());
}

std::vector<double> Plant::numbersUnder(int key) {
    auto cursor = session_->query(
        "SELECT NUMERO FROM MORVA.CLAUSULA_IN WHERE CHAVE = :k ORDER BY NUMERO", {{"k", key}});
    std::vector<double> numbers;
    while (cursor->next()) numbers.push_back(cursor->value(0).toDouble());
    return numbers;
}

}  // namespace pallet_test
