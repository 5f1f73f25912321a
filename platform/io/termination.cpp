// Temporary files removed on a terminating signal (DESIGN section 8).
#include "platform/io/termination.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace io {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A place in the registry. Its name lives in the place itself, so the handler never reads memory
// that a writer has freed.
struct Slot {
    enum State { kFree, kFilling, kLive };
    std::atomic<int> state{kFree};
    bool folder = false;
    char path[PATH_MAX];
};

// As many files as a process writes at once, with room to spare.
Slot slots[32];

// The program's own step, set before the handlers are installed.
void (*firstStep)() noexcept = nullptr;

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the states");

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals) sigaddset(&set, signal);
    return set;
}

// A thread that creates a file holds the signals off until its name is registered. A signal
// that another thread takes meanwhile waits in the handler for the name, which is why the
// creating thread itself must not run the handler then.
class SignalsHeldOff {
  public:
    SignalsHeldOff() {
        const sigset_t set = terminationSignals();
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeldOff() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeldOff(const SignalsHeldOff&) = delete;
    SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

  private:
    sigset_t previous_;
};

// The state of a place once no thread is filling it in.
int settled(const Slot& slot) {
    int state = slot.state.load();
    while (state == Slot::kFilling) state = slot.state.load();
    return state;
}

// Removes the files in `path` and then the folder, with system calls alone: the names of the
// files that a library makes there come and go, so they are read from the folder itself.
void removeFolder(const char* path) {
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    alignas(dirent64) char entries[4096];
    long length = 0;
    while ((length = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
        for (long at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            const char* name = entry->d_name;
            const bool dots = name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
            if (!dots) unlinkat(folder, name, 0);
            at += entry->d_reclen;
        }
    }
    close(folder);
    rmdir(path);
}

extern "C" void onTermination(int signal) {
    if (firstStep) firstStep();
    for (Slot& slot : slots) {
        if (settled(slot) == Slot::kLive && !slot.folder) unlink(slot.path);
    }
    for (Slot& slot : slots) {
        if (settled(slot) == Slot::kLive && slot.folder) removeFolder(slot.path);
    }
    // The signal is blocked while its handler runs: raised again, it ends the process with its
    // default action as soon as the handler returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

}  // namespace

void removeTemporariesOnTermination(void (*first)() noexcept) {
    firstStep = first;
    struct sigaction handler {};
    handler.sa_handler = onTermination;
    handler.sa_mask = terminationSignals();
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &handler, nullptr);
    }
}

template <typename Make>
int RegisteredTemporary::registered(const std::string& path, bool folder, Make make) {
    release();
    if (path.size() >= sizeof slots[0].path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const SignalsHeldOff heldOff;
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
        int free = Slot::kFree;
        if (!slots[i].state.compare_exchange_strong(free, Slot::kFilling)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].folder = folder;
        const int result = make(slots[i].path);
        const int error = errno;
        slots[i].state.store(result >= 0 ? Slot::kLive : Slot::kFree);
        if (result >= 0) slot_ = i;
        errno = error;
        return result;
    }
    errno = EMFILE;
    return -1;
}

int RegisteredTemporary::create(const std::string& pattern, int flags) {
    return registered(pattern, false, [flags](char* name) { return mkostemp(name, flags); });
}

bool RegisteredTemporary::createFolder(const std::string& pattern) {
    return registered(pattern, true, [](char* name) { return mkdtemp(name) ? 0 : -1; }) == 0;
}

std::string RegisteredTemporary::name() const {
    return slot_ >= 0 ? std::string(slots[slot_].path) : std::string();
}

void RegisteredTemporary::release() {
    if (slot_ < 0) return;
    slots[slot_].state.store(Slot::kFree);
    slot_ = -1;
}

}  // namespace io
