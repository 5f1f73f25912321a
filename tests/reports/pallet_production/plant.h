// The plant of the report window's tests: the small plant of the report statement tests
// (tests/platform/db/report_fixture.h) with a third product, a mix of three products (7), a mix
// without products (8), companies 1 and 2 permitted to the user TESTE, company 1 current, and a
// server session on it behind the alias Data_Base, as DBSync leaves it.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/db/session.h"
#include "session/database.h"

namespace pallet_test {

class Plant {
  public:
    Plant();
    db::Session& session() { return *session_; }
    const std::string& path() const { return path_; }
    // The numbers under a key of MORVA.CLAUSULA_IN in this session, ascending.
    std::vector<double> numbersUnder(int key);

  private:
    QTemporaryDir dir_;
    std::string path_;
    std::unique_ptr<db::Session> session_;
    session::Database dataBase_{QStringLiteral("Data_Base")};
};

}  // namespace pallet_test
