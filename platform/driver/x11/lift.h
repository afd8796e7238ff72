// X11 driver: lifting a top-level window of ours over the others without taking the focus, by
// the means its window manager honours (window_manager.h), and never over a screen locker.
#pragma once

#include "xlib.h"

#include <cstdint>
#include <functional>
#include <map>

#include "connection.h"
#include "screen_lock.h"
#include "window_manager.h"

namespace platform::x11 {

class Lift {
public:
    explicit Lift(Connection& c) : c_(c), lock_(c) {}

    // `ours` tells our own windows from another client's.
    void Raise(Window w, const WindowManagerProfile& profile, int64_t now_ms, const std::function<bool(Window)>& ours);
    // The window is hidden or destroyed: it holds no state any more.
    void Forget(Window w) { above_.erase(w); }
    // When a held _NET_WM_STATE_ABOVE is next due to be dropped (-1: none), and dropping what is due.
    int64_t NextDeadline() const;
    void DropDue(int64_t now_ms);

private:
    void SetAbove(Window w, bool above);
    void DropAll();

    Connection& c_;
    ScreenLock lock_;
    struct Held {
        int64_t until = 0;         // when the state is dropped
        bool put_under = false;    // then put the window under the active one (a hold, not a pulse)
    };
    std::map<Window, Held> above_;  // windows holding the state
};

}  // namespace platform::x11
