// X11 driver: the single-instance lock, a manager-style selection on the display.
// The server drops a selection when its owner's connection closes, so a crashed instance
// never keeps the next one out.
#pragma once

#include "xlib.h"


#include <string>

#include "connection.h"

namespace platform::x11 {

class InstanceLock {
public:
    explicit InstanceLock(Connection& c) : c_(c) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this connection now holds the lock called `name` (or already held it).
    bool Claim(const std::string& name);
    // The selection the lock is, 0 before a claim.
    Atom selection() const { return selection_; }
    Window owner_window() const { return window_; }

private:
    Time ServerTime();

    Connection& c_;
    Window window_ = 0;
    Atom selection_ = 0;
    bool held_ = false;
};

// The selection's name for a lock name: printable ASCII kept, anything else replaced.
std::string LockSelectionName(const std::string& name);

}  // namespace platform::x11
