// UTF-8 validation and decoding, Unicode case mapping with the C.UTF-8 locale's case tables,
// and ASCII case mapping.
#include "platform/db/unicode.h"

#include <locale.h>
#include <cctype>
#include <clocale>
#include <cwctype>

namespace db {

namespace {

// Length of the well-formed sequence starting at text[i], or 0 (RFC 3629 table).
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    // The bounds test comes first, so a sequence cut off by the end of the text yields false
    // instead of reading past it. The default range is that of an ordinary continuation byte.
    auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < s.size() && byte(k) >= lo && byte(k) <= hi;
    };
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
    // must take one byte.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form of a value under 0x800;
        // after 0xED one above 0x9F would give a surrogate, U+D800 to U+DFFF.
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // The same narrowing for four bytes: 0xF0 0x90 starts at U+10000, and 0xF4 0x8F ends at
        // U+10FFFF.
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

locale_t unicodeLocale() {
    // Created on first use and kept for the life of the process. newlocale returns a null handle
    // on failure, so callers test it before use.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

// Encodes without validating: a surrogate in the input is written out as three bytes. U+00E9
// becomes 0xC3 0xA9.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::size_t invalidUtf8At(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperAscii(c);
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte that starts no well-formed sequence counts as a code point of its own value, so
        // decoding never fails: a lone 0xC3 becomes U+00C3, which toUtf8 writes back as two bytes.
        const std::size_t n = c < 0x80 ? 1 : sequenceLength(s, i);
        if (n <= 1) {
            out += static_cast<char32_t>(c);
            ++i;
            continue;
        }
        // The lead byte gives its low bits and each continuation byte six more: E2 82 AC gives
        // 0x2, then 0x82, then 0x20AC.
        char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

std::string toUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) append(out, cp);
    return out;
}

char32_t upperUnicode(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(upperAscii(static_cast<char>(c)));
    locale_t loc = unicodeLocale();
    // The mapping is one character to one, so a letter whose upper case is several characters
    // cannot expand. Without the locale, non-ASCII characters stay as they are.
    return loc ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), loc)) : c;
}

char32_t lowerUnicode(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(lowerAscii(static_cast<char>(c)));
    locale_t loc = unicodeLocale();
    return loc ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc)) : c;
}

bool isAlphanumericUnicode(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    locale_t loc = unicodeLocale();
    // Without the locale, no character beyond ASCII counts as alphanumeric.
    return loc && iswalnum_l(static_cast<wint_t>(c), loc);
}

namespace {

// Text mapped character by character; ASCII text without a decoding.
template <typename Map>
std::string mapped(std::string_view s, Map&& map) {
    bool ascii = true;
    for (char c : s) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(s);
        // The narrowing cast relies on the map returning a one-byte value for ASCII input.
        for (char& c : out) c = static_cast<char>(map(static_cast<char32_t>(c)));
        return out;
    }
    // The result may differ from the input in byte length, so this path rebuilds the string
    // instead of mapping in place.
    std::u32string points = toCodePoints(s);
    for (char32_t& c : points) c = map(c);
    return toUtf8(points);
}

}  // namespace

std::string upperUnicode(std::string_view s) {
    // The lambda selects the char32_t overload; the overloaded name alone could not be deduced as
    // Map.
    return mapped(s, [](char32_t c) { return upperUnicode(c); });
}

std::string lowerUnicode(std::string_view s) {
    return mapped(s, [](char32_t c) { return lowerUnicode(c); });
}

}  // namespace db
