// Temporary files removed on a terminating signal (DESIGN section 8).
#include "platform/io/termination.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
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
    char path[PATH_MAX];
};

// As many files as a process writes at once, with room to spare.
Slot slots[32];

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

extern "C" void onTermination(int signal) {
    for (Slot& slot : slots) {
        int state = slot.state.load();
        while (state == Slot::kFilling) state = slot.state.load();
        if (state == Slot::kLive) unlink(slot.path);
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

void removeTemporariesOnTermination() {
    struct sigaction handler {};
    handler.sa_handler = onTermination;
    handler.sa_mask = terminationSignals();
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &handler, nullptr);
    }
}

int RegisteredTemporary::create(const std::string& pattern, int flags) {
    release();
    if (pattern.size() >= sizeof slots[0].path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const SignalsHeldOff heldOff;
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
        int free = Slot::kFree;
        if (!slots[i].state.compare_exchange_strong(free, Slot::kFilling)) continue;
        std::memcpy(slots[i].path, pattern.c_str(), pattern.size() + 1);
        const int fd = mkostemp(slots[i].path, flags);
        const int error = errno;
        slots[i].state.store(fd >= 0 ? Slot::kLive : Slot::kFree);
        if (fd >= 0) slot_ = i;
        errno = error;
        return fd;
    }
    errno = EMFILE;
    return -1;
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
