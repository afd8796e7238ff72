// Display drivers: the requests to end the process, first as an immediate end, then as readable data.
#include "termination_signals.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>

namespace platform {

namespace {

constexpr std::array<int, 3> kEnding = {SIGTERM, SIGINT, SIGHUP};

sigset_t EndingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEnding) sigaddset(&set, s);
    return set;
}

void EndAtOnce(int) { _exit(0); }

// Drivers may overlap (tests open two); the first installs, the last puts back.
struct Installed {
    int users = 0;
    int holders = 0;
    std::array<struct sigaction, kEnding.size()> old_actions{};
    sigset_t old_mask{};
};
Installed& Process() {
    static Installed installed;
    return installed;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    Installed& p = Process();
    if (p.users++ == 0) {
        struct sigaction end_at_once{};
        end_at_once.sa_handler = EndAtOnce;
        sigfillset(&end_at_once.sa_mask);
        for (size_t i = 0; i < kEnding.size(); ++i) sigaction(kEnding[i], &end_at_once, &p.old_actions[i]);
    }
    sigset_t set = EndingSet();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

TerminationSignals::~TerminationSignals() {
    Installed& p = Process();
    if (held_ && --p.holders == 0) {
        // Requests to end that came after the one reported (a second Ctrl+C) are taken here, so
        // that letting them through again cannot kill a process that is already ending in order.
        sigset_t set = EndingSet();
        const timespec now{};
        while (sigtimedwait(&set, nullptr, &now) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &p.old_mask, nullptr);
    }
    if (fd_ >= 0) close(fd_);
    if (--p.users == 0)
        for (size_t i = 0; i < kEnding.size(); ++i) sigaction(kEnding[i], &p.old_actions[i], nullptr);
}

void TerminationSignals::Hold() {
    if (held_) return;
    held_ = true;
    Installed& p = Process();
    sigset_t set = EndingSet();
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &set, &old);
    if (p.holders++ == 0) p.old_mask = old;
}

bool TerminationSignals::Take() {
    // Called when poll says a signal is waiting: one read takes it (and any that came with it).
    if (fd_ < 0) return false;
    std::array<signalfd_siginfo, 4> info{};
    return read(fd_, info.data(), sizeof info) >= static_cast<ssize_t>(sizeof info[0]);
}

}  // namespace platform
