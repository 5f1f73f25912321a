// The database of the lookup tests: a host database with a small table of named fruit
// (teste.fruta: codigo, nome), where names differ only in case, carry accents, a single quote or
// nothing, and a table of numbered rows (teste.numero) of any size, behind the alias Data_Base.
#pragma once

#include "session/database.h"
#include "tests/session/host_database.h"

namespace lookup_test {

// codigo -> nome of teste.fruta; codigo 6 has no name.
//   1 BANANA, 2 Banana, 3 AÇÃO, 4 O'Neil, 5 Maçã, 6 null, 7 Uva
class FruitDatabase {
  public:
    FruitDatabase();
    db::Session& session() { return host_.session(); }
    // Fills teste.numero with the numbers 1 to count.
    void addNumbers(int count);
    // How many rows teste.fruta holds.
    int fruitCount();

  private:
    testing_support::HostDatabase host_;
    session::Database dataBase_{QStringLiteral("Data_Base")};
};

}  // namespace lookup_test
