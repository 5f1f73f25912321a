// libFuzzer harness of the front end (lexer, parser, binder, checks, and the SQLite and PostgreSQL
// emitters) on the host schema: any text gives a translation for each backend or a db::Error,
// never a crash, a hang or a leak. Built by fuzz/CMakeLists.txt with clang:
//   cmake -S . -B build-fuzz -G Ninja -DPALLET_FUZZ=ON
//     -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   ninja -C build-fuzz db_sql_fuzzer
//   mkdir -p corpus && cp tests/platform/db/fuzz/corpus/* corpus/
//   build-fuzz/tests/platform/db/fuzz/db_sql_fuzzer -max_total_time=300 -max_len=4096 corpus
// The report statements of reports/pallet_production/statements.cpp are good seeds too: copy
// their texts into the corpus folder.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/db/bind/catalog.h"
#include "platform/db/server.h"
#include "platform/db/syntax/parser.h"
#include "platform/db/translation.h"

namespace {

// A session on an in-memory host database, and the catalog of its tables.
struct FrontEnd {
    std::unique_ptr<db::Session> session =
        db::openServerSession({.path = ":memory:", .create = true});
    db::sql::Catalog catalog{session->handle()};
};

FrontEnd& frontEnd() {
    static FrontEnd f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::map<std::string, db::OraType> types = {
        {"A", db::OraType::Number}, {"B", db::OraType::Varchar2}, {"C", db::OraType::Date}};
    FrontEnd& f = frontEnd();
    try {
        const auto statement = db::sql::parse(text);
        f.catalog.refresh();
        for (const auto backend : {db::sql::Backend::Sqlite, db::sql::Backend::Postgres})
            db::sql::translate(text, *statement, f.catalog, f.session->packages(), types, backend);
    } catch (const db::Error&) {
    }
    return 0;
}
