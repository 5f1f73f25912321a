// The traceability code's stored and printed forms. Part of hostdb (DESIGN section 3).
#include "hostdb/rastreabilidade.h"

#include <algorithm>
#include <cctype>

namespace hostdb {
namespace {

// Turns a traceability code into text by walking a layout run by run, and reads the sixteen-digit
// stored form back. Storing is printing with a fixed layout after a range check, so the widths in
// that layout, the limits checked and the offsets used in parsing must change together.
constexpr std::size_t kStoredLength = 16;

std::string padded(std::int64_t number, std::size_t width) {
    // The sign is dropped and a longer number is kept whole: 3412 at width 5 gives 03412, while
    // 12345 at width 3 stays 12345.
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The text of one run of the same character in a layout.
std::string runText(char letter, std::size_t length, const Rastreabilidade& code) {
    const auto& d = code.dataAbate;
    switch (letter) {
        case 'E':
            return padded(code.empresa, length);
        case 'S':
            return padded(code.sif, length);
        case 'D':
            return padded(d.day, length);
        case 'M':
            return padded(d.month, length);
        case 'A':
            // Only a run of exactly two is cut: the year 2024 gives 24 for AA, but 2024 for A, AAA
            // or AAAA.
            return length == 2 ? padded(d.year % 100, 2) : padded(d.year, length);
        default:
            return std::string(length, letter);
    }
}

std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char ch : digits) value = value * 10 + (ch - '0');
    return value;
}

}  // namespace

std::string formatRastreabilidade(std::string_view layout, const Rastreabilidade& code) {
    std::string out;
    for (std::size_t i = 0; i < layout.size();) {
        const char letter = layout[i];
        if (letter == '"') {
            // A quote that is never closed takes the rest of the layout as literal text; i then
            // passes the end, which stops the loop.
            const std::size_t close = std::min(layout.find('"', i + 1), layout.size());
            out += layout.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < layout.size() && layout[end] == letter) ++end;
        out += runText(letter, end - i, code);
        i = end;
    }
    return out;
}

std::optional<std::string> storedRastreabilidade(const Rastreabilidade& code) {
    // Padding never cuts, so company 1000 would make seventeen digits and shift every later field.
    if (code.empresa < 0 || code.empresa > 999 || code.sif < 0 || code.sif > 99999)
        return std::nullopt;
    if (!code.dataAbate.valid()) return std::nullopt;
    return formatRastreabilidade("EEESSSSSAAAAMMDD", code);
}

std::optional<Rastreabilidade> parseStoredRastreabilidade(std::string_view stored) {
    const bool digits = std::all_of(stored.begin(), stored.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch));
    });
    // The length test also refuses empty text, for which all_of is true.
    if (stored.size() != kStoredLength || !digits) return std::nullopt;
    Rastreabilidade code;
    code.empresa = digitsValue(stored.substr(0, 3));
    code.sif = digitsValue(stored.substr(3, 5));
    code.dataAbate.year = static_cast<int>(digitsValue(stored.substr(8, 4)));
    code.dataAbate.month = static_cast<int>(digitsValue(stored.substr(12, 2)));
    code.dataAbate.day = static_cast<int>(digitsValue(stored.substr(14, 2)));
    code.dataAbate.hour = code.dataAbate.minute = code.dataAbate.second = 0;
    if (!code.dataAbate.valid()) return std::nullopt;
    return code;
}

}  // namespace hostdb
