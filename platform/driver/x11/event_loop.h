// X11 driver: the wait loop. It sleeps in poll() on the X connection and on the process's
// termination signals (held from its first wait on) until an event comes or the next timer's
// deadline passes, and turns X events into the platform's input events through a table indexed
// by event type. Changes of the display are taken in first and reported in their place among
// the input.
#pragma once

#include "xlib.h"

#include <signal.h>

#include <array>
#include <cstdint>
#include <deque>

#include "connection.h"
#include "driver/common/clocks.h"
#include "driver/driver.h"
#include "program_screen.h"
#include "surfaces.h"
#include "driver/common/termination_signals.h"

namespace platform::x11 {

class EventLoop {
public:
    EventLoop(Connection& c, Surfaces& surfaces, ProgramScreen& screen, TerminationSignals& signals);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Event Wait(int64_t deadline_ms);
    // The server time of the latest input, for requests that must name the user's action.
    Time last_input_time() const { return last_input_time_; }

private:
    using Handler = void (EventLoop::*)(XEvent&);
    static const std::array<Handler, LASTEvent>& Handlers();

    // Moves everything the server sent that Xlib and xcb hold or the socket has into Xlib's queue.
    void TakeInRead();
    void Dispatch(XEvent& event);
    // Reports a change of the program's screen that events have told of, once it is read.
    void FollowScreen();
    void Push(Event e) { pending_.push_back(e); }
    // A pointer position on the root, in the program's screen coordinates.
    Point RootPoint(int x, int y) const { return screen_.mapping().ToProgram(Point{x, y}); }

    void OnExpose(XEvent& e);
    void OnButton(XEvent& e);
    void OnMotion(XEvent& e);
    void OnKey(XEvent& e);
    void OnFocus(XEvent& e);
    void OnMap(XEvent& e);
    void OnUnmap(XEvent& e);
    void OnReparent(XEvent& e);
    void OnConfigure(XEvent& e);
    void OnClientMessage(XEvent& e);
    void OnSelectionRequest(XEvent& e);
    void OnMapping(XEvent& e);

    Connection& c_;
    Surfaces& surfaces_;
    ProgramScreen& screen_;
    std::deque<Event> pending_;
    Time last_input_time_ = 0;
    TerminationSignals& signals_;
    struct sigaction old_pipe_{};
    bool reported_signal_ = false;
    // The connection's bytes read when its buffers were last emptied into Xlib's queue.
    uint64_t read_seen_ = 0;
};

// The Modifier bits of an X event's state.
unsigned ModifiersOf(unsigned int state);

}  // namespace platform::x11
