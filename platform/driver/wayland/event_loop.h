// Wayland driver: the wait. It sleeps in poll() on the compositor's socket and on the process's
// termination signals (held from its first wait on) until an event comes, a key repeat is due or
// the deadline passes, reading and dispatching the compositor's events the way libwayland asks
// (prepare, read, dispatch) and flushing what was sent before it sleeps. A steady tick is one
// wake-up at its deadline.
#pragma once

#include <deque>

#include "connection.h"
#include "driver/common/termination_signals.h"
#include "driver/driver.h"
#include "seat.h"

namespace platform::wayland {

class EventLoop {
public:
    EventLoop(Connection& c, Seat& seat, TerminationSignals& signals, std::deque<Event>& events);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Event Wait(int64_t deadline_ms);

private:
    // Dispatches what libwayland has queued, then reports focus changes; false when gone.
    bool DispatchQueued();

    Connection& c_;
    Seat& seat_;
    TerminationSignals& signals_;
    std::deque<Event>& events_;
    struct sigaction old_pipe_{};
    bool reported_signal_ = false;
};

}  // namespace platform::wayland
