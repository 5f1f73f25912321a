// libFuzzer harness of the front end (lexer, parser, binder, checks, SQLite emitter): any text
// gives a translation or a db::Error, never a crash, a hang or a leak.
// Built by fuzz/CMakeLists.txt with clang:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPALLET_FUZZ=ON
//   ninja -C build-fuzz db_sql_fuzzer
//   mkdir -p corpus && cp tests/platform/db/fuzz/corpus/* corpus/
//   build-fuzz/tests/platform/db/fuzz/db_sql_fuzzer -max_total_time=300 -max_len=4096 corpus
// The report statements of reports/pallet_production/statements.cpp are good seeds too: copy
// their texts into the corpus folder.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/server.h"

namespace {

db::Session& session() {
    static std::unique_ptr<db::Session> s = db::openServerSession({.path = ":memory:", .create = true});
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        session().translate(text, {{"A", db::OraType::Number}, {"B", db::OraType::Varchar2}, {"C", db::OraType::Date}});
    } catch (const db::Error&) {
    }
    return 0;
}
