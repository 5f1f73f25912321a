// Oracle errors read back from a backend's message text. Part of platform/db (DESIGN section 3).
#include "platform/db/raised_error.h"

#include <charconv>
#include <string>

namespace db {

std::optional<Error> raisedOracleError(std::string_view message) {
    if (message.substr(0, 4) != "ORA-" || message.size() < 11 || message.substr(9, 2) != ": ")
        return std::nullopt;
    int code = 0;
    const auto digits = message.substr(4, 5);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return Error(code, std::string(message.substr(11)));
}

}  // namespace db
