// UTF-8 checks and case mapping shared by the front end: statements must be valid UTF-8 (the
// database character set is Unicode), and unquoted identifiers fold with Unicode upper case
// (`código` is `CÓDIGO`). Part of platform/db (DESIGN section 3).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace db {

// The byte offset of the first byte that does not begin a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF included), or npos when the text is valid.
std::size_t invalidUtf8At(std::string_view text);

// The text with every letter upper-cased by Unicode's simple case mapping; valid UTF-8 in, valid
// UTF-8 out.
std::string upperUnicode(std::string_view text);

}  // namespace db
