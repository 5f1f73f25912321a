// What a program leaves behind when it is told to stop (DESIGN section 8): Ctrl+C (SIGINT), kill
// (SIGTERM) or a closed terminal (SIGHUP) while a file is being written must not leave its
// temporary file beside the target. Temporary files are created through a registry here; a
// program that owns its signals (pallet-report) installs the handlers, which remove every
// registered file and then end the process as the signal asks: its default action, so that the
// shell sees "killed by SIGINT". The library never takes a host's signals: a host that loads it
// decides. The handler does only async-signal-safe work (unlink on fixed buffers); another such
// step, such as cancelling a server statement, belongs beside the unlinking.
#pragma once

#include <string>

namespace io {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP, except for a signal the process was told
// to ignore (nohup, a background job), which stays ignored. Call once, early in main().
void removeTemporariesOnTermination();

// A temporary file whose name is in the registry for as long as the object holds it.
class RegisteredTemporary {
  public:
    RegisteredTemporary() = default;
    ~RegisteredTemporary() { release(); }
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

    // Creates a new file from `pattern`, whose last six characters are "XXXXXX", as mkostemp(3)
    // with `flags`, and registers its name, with the signals held off in this thread meanwhile so
    // that no file comes into being unregistered. Returns the descriptor, or -1 with errno set
    // (ENAMETOOLONG for a name longer than the registry holds, EMFILE when it is full).
    int create(const std::string& pattern, int flags);
    // The name the file was created under; empty when none is held.
    std::string name() const;
    // Takes the name out: the file was renamed into place or removed.
    void release();

  private:
    int slot_ = -1;
};

}  // namespace io
