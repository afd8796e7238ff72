// Wayland driver: waiting for the compositor, a key repeat or a deadline.
#include "event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "driver/common/clocks.h"

namespace platform::wayland {

namespace {

Event Now(Event::Type type) {
    Event e;
    e.type = type;
    e.time_ms = MonotonicNowMs();
    return e;
}

}  // namespace

EventLoop::EventLoop(Connection& c, Seat& seat, TerminationSignals& signals, std::deque<Event>& events)
    : c_(c), seat_(seat), signals_(signals), events_(events) {
    // A write to a compositor that has just gone must end as a lost display, not kill the process.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_pipe_);
}

EventLoop::~EventLoop() { sigaction(SIGPIPE, &old_pipe_, nullptr); }

bool EventLoop::DispatchQueued() {
    if (!c_.Check(wl_display_dispatch_pending(c_.display()))) return false;
    seat_.ReportFocusChange();
    return true;
}

Event EventLoop::Wait(int64_t deadline_ms) {
    // From here on a request to end is an event: the program ends in order.
    signals_.Hold();
    wl_display* d = c_.display();
    for (;;) {
        if (!events_.empty()) {
            Event e = events_.front();
            events_.pop_front();
            return e;
        }
        if (c_.gone()) return Now(Event::Type::DisplayGone);
        if (reported_signal_) return Now(Event::Type::Terminate);  // said every time it asks

        int64_t now = MonotonicNowMs();
        seat_.OnTime(now);
        if (!events_.empty()) continue;
        if (deadline_ms >= 0 && now >= deadline_ms) return Event{Event::Type::None, 0, {}, MouseButton::Left, 0, 0, 0, now};

        // Events already read off the socket are dispatched before the wait may start.
        bool ready = true;
        while (wl_display_prepare_read(d) != 0) {
            if (!DispatchQueued()) {
                ready = false;
                break;
            }
        }
        if (!ready) continue;
        seat_.ReportFocusChange();
        if (!events_.empty()) {
            wl_display_cancel_read(d);
            continue;
        }
        // Everything sent goes before sleeping; a full socket is written as it drains.
        bool flushed = true;
        if (wl_display_flush(d) < 0) {
            if (errno == EAGAIN) {
                flushed = false;
            } else {
                wl_display_cancel_read(d);
                c_.Check(-1);
                continue;
            }
        }
        int64_t wake = deadline_ms;
        int64_t repeat = seat_.NextDeadline();
        if (repeat >= 0 && (wake < 0 || repeat < wake)) wake = repeat;
        int64_t wait = wake < 0 ? -1 : std::max<int64_t>(0, wake - now);
        int timeout = wait > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wait);
        pollfd fds[2] = {{wl_display_get_fd(d), static_cast<short>(POLLIN | (flushed ? 0 : POLLOUT)), 0},
                         {signals_.fd(), POLLIN, 0}};
        int n = poll(fds, signals_.fd() >= 0 ? 2 : 1, timeout);
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            // A closed connection ends here, which marks it gone.
            if (!c_.Check(wl_display_read_events(d))) continue;
        } else {
            wl_display_cancel_read(d);
        }
        if (n < 0 && errno != EINTR) return Now(Event::Type::None);
        if (n <= 0) continue;
        if (signals_.fd() >= 0 && (fds[1].revents & POLLIN) && signals_.Take()) reported_signal_ = true;
        DispatchQueued();
    }
}

}  // namespace platform::wayland
