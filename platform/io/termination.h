// What a program leaves behind when it is told to stop (DESIGN section 8): Ctrl+C (SIGINT), kill
// (SIGTERM) or a closed terminal (SIGHUP) while a file is being written must not leave its
// temporary file beside the target, nor a work folder in TMPDIR. Temporary files and folders
// are created through a registry here; a program that owns its signals (pallet-report) installs
// the handlers, which remove every registered file and folder and then end the process as the
// signal asks: its default action, so that the shell sees "killed by SIGINT". The library never
// takes a host's signals: a host that loads it decides. The handler does only async-signal-safe
// work (system calls on fixed buffers); a program may give it one step more to take first, as
// pallet-report has it cancel the statements its server connections are running, so that no
// statement runs on after the program has gone.
#pragma once

#include <string>

namespace io {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP, except for a signal the process was told
// to ignore (nohup, a background job), which stays ignored. `first`, when given, runs before the
// files are removed and must be async-signal-safe. Call once, early in main().
void removeTemporariesOnTermination(void (*first)() noexcept = nullptr);

// A temporary file or folder whose name is in the registry for as long as the object holds it.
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
    // The same for a folder, as mkdtemp(3): the handler removes it with the files in it (one
    // level: a folder for work files). Returns false with errno set.
    bool createFolder(const std::string& pattern);
    // The name the file was created under; empty when none is held.
    std::string name() const;
    // Takes the name out: the file was renamed into place or removed.
    void release();

  private:
    // Claims a place, copies `path` into it and runs `make` on the copy there (which may change
    // it, as mkostemp does), with the signals held off; registers the name when `make` returns
    // 0 or more, and returns what it returned (-1 with errno set for a failure).
    template <typename Make>
    int registered(const std::string& path, bool folder, Make make);

    int slot_ = -1;
};

}  // namespace io
