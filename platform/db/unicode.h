// UTF-8 checks and case mapping, written once for the whole database: statements must be valid
// UTF-8 (the database character set is Unicode), unquoted identifiers fold with Unicode upper case
// (`código` is `CÓDIGO`), UPPER, LOWER and INITCAP map every letter, and SQL words, format
// models and generated names are ASCII. Part of platform/db (DESIGN section 3).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace db {

// The byte offset of the first byte that does not begin a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF included), or npos when the text is valid.
std::size_t invalidUtf8At(std::string_view text);

// The text with every letter upper-cased (lower-cased) by Unicode's simple case mapping; valid
// UTF-8 in, valid UTF-8 out.
std::string upperUnicode(std::string_view text);
std::string lowerUnicode(std::string_view text);

// The text with its ASCII letters upper-cased (lower-cased), every other byte as it is: for SQL
// words, format models and the names the engine makes, which are ASCII.
std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);
inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Code points of UTF-8 text and back, for the character functions that count characters. A byte
// that begins no well-formed sequence stands for itself.
std::u32string toCodePoints(std::string_view text);
std::string toUtf8(std::u32string_view codePoints);

// One code point's case mapping and class, by Unicode (the C.UTF-8 locale's tables).
char32_t upperUnicode(char32_t c);
char32_t lowerUnicode(char32_t c);
bool isAlphanumericUnicode(char32_t c);

}  // namespace db
