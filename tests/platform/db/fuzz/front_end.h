// What the fuzzer does with one input, shared with the ordinary test that replays its corpus
// (corpus_replay_test.cpp): the text parsed, bound against the host schema and emitted for each
// backend, on an in-memory host database made once per process.
#pragma once

#include <optional>
#include <string>

namespace dbfuzz {

// The text through the front end for SQLite and for PostgreSQL, with the parameters :A (NUMBER),
// :B (VARCHAR2) and :C (DATE): the Oracle error refusing it, or nothing when both backends have
// a translation. Anything else (a crash, another exception) is a fault.
std::optional<std::string> translateForEachBackend(const std::string& text);

}  // namespace dbfuzz
