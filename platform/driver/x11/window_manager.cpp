// X11 driver: the window managers' profiles. Each line says what was measured on a private
// server, with an xterm activated over the window every 2 s (an activation raises it and takes
// the focus), and so what the window manager needs:
//   none      XRaiseWindow is honoured at once; nothing else to ask.
//   openbox   XRaiseWindow is honoured without the focus moving.
//   icewm     XRaiseWindow alone is refused (the window is marked urgent instead); together with
//             _NET_RESTACK_WINDOW from a pager it is lifted, but not every time (below for
//             over 1.3 s at times). _NET_WM_STATE_ABOVE lifts it every time, and dropping it puts
//             the window back under the active one.
//   fluxbox   focuses a new window whatever its user time, unless its input hint is False.
//             XRaiseWindow and restacking are refused; setting _NET_WM_STATE_ABOVE lifts it and
//             it stays up once the state is dropped again, so a short pulse is a plain raise.
//   xfwm4     XRaiseWindow is honoured but gives the focus to a window whose input hint is
//             True; _NET_WM_STATE_ABOVE lifts it without the focus. Dropping the state puts the
//             window back under the active one.
//   awesome   places new windows by its own rule, gives NORMAL windows a title bar and the focus;
//             ignores raises and restacking. A UTILITY window with input False, moved back (border
//             0) once mapped, is exact and unfocused; _NET_WM_STATE_ABOVE lifts it, and dropping it
//             puts the window back under the active one.
//   i3        floats a window of fixed size, first at a size of its own minimum (50 rows) and
//             with a border; a configure request once mapped sets the exact place and size.
//             Floating windows are above tiled ones; XRaiseWindow orders the floating ones.
//   metacity  refuses XRaiseWindow (urgent instead), honours _NET_RESTACK_WINDOW from a pager.
//   marco     refuses both; _NET_WM_STATE_ABOVE lifts it, dropping it puts it back under the
//             active window.
// Every one of them keeps the position and size of WM_NORMAL_HINTS (USPosition, min = max),
// honours _MOTIF_WM_HINTS' "no decorations", keeps the focus away at map with a user time of 0
// (except awesome, above), and puts a window with _NET_WM_DESKTOP 0xFFFFFFFF on every desktop.
#include "window_manager.h"

#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr size_t kMaxNameBytes = 256;

}  // namespace

std::string RunningWindowManager(Connection& c) {
    const Atom check = c.atoms().net_supporting_wm_check;
    auto child = ReadOneItem(c, c.root(), check, XA_WINDOW);
    if (!child || *child == 0) return {};
    auto self = ReadOneItem(c, static_cast<Window>(*child), check, XA_WINDOW);
    if (!self || *self != *child) return {};  // a stale property left by a manager that has gone
    std::string name;
    ReadStatus s = ReadText(c, static_cast<Window>(*child), c.atoms().net_wm_name,
                            {c.atoms().utf8_string, XA_STRING}, kMaxNameBytes, name);
    return s == ReadStatus::Ok && !name.empty() ? name : std::string("unknown");
}

WindowManagerProfile ProfileFor(const std::string& wm) {
    WindowManagerProfile p;
    if (wm.empty() || wm == "Openbox" || wm == "i3") {
        p.raise_window = true;
        p.reassert_place = wm == "i3";
    } else if (wm == "Metacity") {
        p.restack = true;
    } else if (wm == "Fluxbox") {
        p.pulse_above = true;
        p.input_hint = false;
    } else if (wm == "awesome") {
        p.hold_above = true;
        p.input_hint = false;
        p.utility_type = true;
        p.reassert_place = true;
    } else {
        // icewm, xfwm4, marco ("Metacity (Marco)") and any other: the state worked under every one.
        p.hold_above = true;
    }
    return p;
}

}  // namespace platform::x11
