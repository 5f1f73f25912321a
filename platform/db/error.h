// Oracle-style errors of the embedded database: "ORA-nnnnn: message". Part of platform/db.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/db/export.h"

namespace db {

class PALLETDB_EXPORT Error : public std::runtime_error {
  public:
    // code is the ORA number (942 for ORA-00942); message the text after "ORA-nnnnn: ".
    Error(int code, const std::string& message);
    int code() const { return code_; }
    // The text after the code, without the "ORA-nnnnn: " prefix.
    const std::string& message() const { return message_; }

  private:
    int code_;
    std::string message_;
};

// "ORA-00942" for 942.
PALLETDB_EXPORT std::string oraCode(int code);

}  // namespace db
