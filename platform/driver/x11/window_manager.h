// X11 driver: what each window manager needs so that a window of ours maps exactly where and as
// large as it asks, undecorated and without the focus, and can lift itself over the window the
// user brought forward without taking the focus. Measured under each of them, not assumed.
#pragma once

#include <string>

#include "connection.h"

namespace platform::x11 {

// How a lift is asked for and what the window says of itself. A window manager we do not know
// gets the profile that worked under every one measured.
struct WindowManagerProfile {
    bool raise_window = false;  // XRaiseWindow
    bool restack = false;       // _NET_RESTACK_WINDOW with source 2 (a pager: no focus-stealing check)
    // _NET_WM_STATE_ABOVE set and dropped at once: a raise, where the manager keeps the window up.
    bool pulse_above = false;
    // _NET_WM_STATE_ABOVE held while the program keeps lifting the window (until a little past its
    // next tick); once it stops, the state is dropped and the window put under the active one, so
    // that what the user activated meanwhile (a screen saver) covers it.
    bool hold_above = false;
    bool input_hint = true;     // WM_HINTS input; False where the manager would focus us itself
    bool utility_type = false;  // _NET_WM_WINDOW_TYPE_UTILITY in place of NORMAL
    // Asks again for the place, size and a border of 0 once mapped, where the manager first
    // places the window by a rule of its own.
    bool reassert_place = false;
};

// The name of the running EWMH window manager (_NET_WM_NAME of its check window); empty when none.
std::string RunningWindowManager(Connection& c);
WindowManagerProfile ProfileFor(const std::string& window_manager);

}  // namespace platform::x11
