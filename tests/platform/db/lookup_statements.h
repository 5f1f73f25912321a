// The statements of the report's criteria lookups exactly as the search buttons send them, with
// their conditions: run by lookup_statements_test.cpp, replayed by corpus_replay_test.cpp.
#pragma once

#include <cstddef>

namespace dbtest {

constexpr std::size_t kLookupCount = 7;
extern const char* const kLookups[kLookupCount];

}  // namespace dbtest
