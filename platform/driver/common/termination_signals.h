// Display drivers: SIGTERM, SIGINT and SIGHUP, the requests to end the process. Until the first
// wait for events they end it at once with status 0: start-up (connecting, claiming the instance
// lock, the program's own first steps) may wait where no event loop looks, and nothing of the
// program's has been changed or opened for writing yet. From the first wait on they are held and
// read from a descriptor beside the display's connection, so that the program ends in order (its
// windows destroyed, its settings saved).
#pragma once

#include <signal.h>

namespace platform {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From now on the signals wait on fd() instead of ending the process.
    void Hold();
    // Readable when a held signal waits; -1 when none could be made.
    int fd() const { return fd_; }
    // True when one or more held signals were waiting (they are taken); for when fd() is readable.
    bool Take();

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace platform
