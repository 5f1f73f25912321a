// libFuzzer harness of the front end (lexer, parser, binder, checks, and the SQLite and PostgreSQL
// emitters) on the host schema (front_end.cpp): any text gives a translation for each backend or a
// db::Error, never a crash, a hang or a leak. Its corpus is replayed in every test run by
// corpus_replay_test.cpp. Built by fuzz/CMakeLists.txt with clang:
//   cmake -S . -B build-fuzz -G Ninja -DPALLET_FUZZ=ON
//     -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   ninja -C build-fuzz db_sql_fuzzer
//   mkdir -p corpus && cp tests/platform/db/fuzz/corpus/* corpus/
//   build-fuzz/tests/platform/db/fuzz/db_sql_fuzzer -max_total_time=300 -max_len=4096 corpus
// The report statements of reports/pallet_production/statements.cpp are good seeds too: copy
// their texts into the corpus folder.
#include <cstdint>
#include <string>

#include "front_end.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dbfuzz::translateForEachBackend(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
