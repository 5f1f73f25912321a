// The database of the lookup tests.
#include "tests/lookup/fruit_database.h"

#include <string>

namespace lookup_test {

FruitDatabase::FruitDatabase() {
    dataBase_.adopt(&host_.session());
    host_.session().executeNative(R"(
        CREATE TABLE "teste.fruta"(codigo INTEGER PRIMARY KEY, nome TEXT);
        INSERT INTO "teste.fruta" VALUES (1, 'BANANA'), (2, 'Banana'), (3, 'AÇÃO'),
            (4, 'O''Neil'), (5, 'Maçã'), (6, NULL), (7, 'Uva');
        CREATE TABLE "teste.numero"(numero INTEGER PRIMARY KEY);)");
}

// The recursion yields 1 before it compares with count, so count must be at least 1. A second call
// would insert 1 again and break the primary key.
void FruitDatabase::addNumbers(int count) {
    host_.session().executeNative(
        R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )" +
        std::to_string(count) + R"() INSERT INTO "teste.numero" SELECT i FROM n)");
}

int FruitDatabase::fruitCount() {
    const auto cursor = host_.session().query("select count(*) from teste.fruta");
    cursor->next();
    return static_cast<int>(cursor->value(0).toDouble());
}

}  // namespace lookup_test
