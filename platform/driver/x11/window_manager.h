// X11 driver: what is known of the running window manager, and so how a window of ours is first
// asked to stay on top and out of the focus. A profile is only the starting point: the lift
// judges each means by what the server shows afterwards and moves on when one does not work
// (lift.h), and a window the manager will not leave at its place, its size, undecorated and on
// every workspace is taken out of the manager's hands (surfaces.h).
#pragma once

#include <cstdint>
#include <string>

#include "connection.h"

namespace platform::x11 {

// The ways of asking for a lift without the focus, in the order they are tried.
enum class LiftMeans : uint8_t {
    RaiseWindow,  // XRaiseWindow
    Restack,      // _NET_RESTACK_WINDOW with source 2 (a pager: no focus-stealing check)
    PulseAbove,   // _NET_WM_STATE_ABOVE set and dropped at once: a raise where the manager keeps it up
    // _NET_WM_STATE_ABOVE held while the program keeps lifting the window (until a little past its
    // next tick); once it stops, the state is dropped and the window put under the active one, so
    // that what the user activated meanwhile (a screen saver) covers it.
    HoldAbove,
    TakeOver,     // out of the manager's hands: override-redirect, lifted by the server alone
};

struct WindowManagerProfile {
    LiftMeans first_means = LiftMeans::RaiseWindow;
    // WM_HINTS input. False (with WM_TAKE_FOCUS) leaves the focus to us: we take it on a click.
    bool input_hint = false;
    bool utility_type = false;  // _NET_WM_WINDOW_TYPE_UTILITY in place of NORMAL
    // Asks again for the place, size and a border of 0 once mapped, where the manager first
    // places the window by a rule of its own.
    bool reassert_place = false;
    // The compositor's X server of a Wayland session: its windows are not in the X stacking, so
    // the "above" state is held for as long as the program keeps lifting, and never judged.
    bool xwayland = false;
};

// What the server shows of who manages it.
struct ManagerFacts {
    std::string name;      // _NET_WM_NAME of the EWMH check window; "unknown" without a name
    bool runs = false;     // some client manages the root (EWMH or not)
    bool xwayland = false; // the server is a Wayland compositor's XWayland
};

ManagerFacts ReadManagerFacts(Connection& c);
WindowManagerProfile ProfileFor(const ManagerFacts& facts);

}  // namespace platform::x11
