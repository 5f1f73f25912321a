// Oracle-style errors: "ORA-nnnnn: message".
#include "platform/db/error.h"

#include <cstdio>

namespace db {

// Pads the code to five digits; the constructor puts this prefix into what() and keeps code and
// bare message separately.
std::string oraCode(int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "ORA-%05d", code);
    return buf;
}

Error::Error(int code, const std::string& message)
    : std::runtime_error(oraCode(code) + ": " + message), code_(code), message_(message) {}

}  // namespace db
