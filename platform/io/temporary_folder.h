// A private folder for work files, such as a workbook being assembled before it is copied to the
// user's file (DESIGN section 8). It is made in the temporary folder (TMPDIR, else /tmp) and
// removed with what it holds when the object goes; a terminating signal removes it too, with the
// files in it, where the program installed termination.h's handlers.
#pragma once

#include <string>

#include "platform/io/termination.h"

namespace io {

class TemporaryFolder {
  public:
    // Throws std::runtime_error "no temporary folder in PARENT: REASON".
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // The folder it was made in (TMPDIR), for messages about its space.
    const std::string& parent() const { return parent_; }

  private:
    std::string parent_;
    std::string path_;
    RegisteredTemporary folder_;
};

}  // namespace io
