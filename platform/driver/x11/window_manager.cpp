// X11 driver: the window managers' profiles, each from watching the clock on a private server
// with an xterm activated over it every 2 s (an activation raises it and takes the focus):
//   none      XRaiseWindow is honoured at once; nothing else to ask.
//   openbox   XRaiseWindow is honoured without the focus moving.
//   icewm     XRaiseWindow alone is refused (the window is marked urgent instead);
//             _NET_WM_STATE_ABOVE lifts it every time.
//   fluxbox   XRaiseWindow and restacking are refused; setting _NET_WM_STATE_ABOVE lifts it and it
//             stays up once the state is dropped again, so a short pulse is a plain raise.
//   xfwm4     XRaiseWindow gives the focus to a window whose input hint is True;
//             _NET_WM_STATE_ABOVE lifts it without the focus.
//   awesome   places new windows by its own rule and gives NORMAL windows a title bar; a UTILITY
//             window moved back once mapped is exact; raises are ignored, the state lifts it.
//   i3        floats a window of fixed size at a size of its own first; a configure request once
//             mapped sets the exact place and size. XRaiseWindow orders the floating ones.
//   metacity  refuses XRaiseWindow (urgent instead), honours _NET_RESTACK_WINDOW from a pager.
//   marco     refuses both; _NET_WM_STATE_ABOVE lifts it.
//   taken over from the start (override-redirect), since each frames, moves, tiles, focuses at map
//   whatever the hints say, or leaves the window behind on other workspaces:
//             fvwm and fvwm3 (title bar, moved), twm and lwm (framed), cwm, evilwm and blackbox
//             (border, focus even with the input hint False), wmaker and pekwm (focus at map),
//             bspwm, herbstluftwm, dwm, xmonad, spectrwm and ratpoison (tiled or bordered, placed
//             by their own rule, not sticky), matchbox (full screen), AfterStep (under its bar).
//             A manager that does not announce itself (no EWMH check window) or does without a
//             name (Window Maker, which also keeps the focus from a window that takes it on a
//             click) is treated so too.
//   kwin, mutter, muffin, compiz, enlightenment, sawfish: XRaiseWindow is refused (focus-stealing
//             prevention); _NET_WM_STATE_ABOVE lifts it.
// Every other manager starts from the held state too, with the focus left to us, and is judged.
#include "window_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "properties.h"
#include "xwayland_session.h"

namespace platform::x11 {

namespace {

constexpr size_t kMaxNameBytes = 256;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// Managers whose names contain these words keep a window neither where nor as it asks.
constexpr std::array<std::string_view, 18> kTakenOver = {
    "fvwm", "twm", "lwm", "cwm", "evilwm", "blackbox", "window maker", "windowmaker", "wmaker", "pekwm",
    "bspwm", "herbstluftwm", "dwm", "xmonad", "spectrwm", "ratpoison", "matchbox", "afterstep",
};

bool NameHas(const std::string& lower, std::string_view word) { return lower.find(word) != std::string::npos; }

}  // namespace

ManagerFacts ReadManagerFacts(Connection& c) {
    ManagerFacts f;
    if (c.gone()) return f;
    Display* d = c.display();
    f.xwayland = IsXWaylandServer(c);
    // Whoever redirects the root's structure requests manages its windows, announced or not.
    XWindowAttributes a{};
    {
        ErrorTrap trap(c);
        c.NoteRoundTrips(2);
        if (XGetWindowAttributes(d, c.root(), &a)) f.runs = (a.all_event_masks & SubstructureRedirectMask) != 0;
    }
    const Atom check = c.atoms().net_supporting_wm_check;
    auto child = ReadOneItem(c, c.root(), check, XA_WINDOW);
    if (!child || *child == 0) return f;
    auto self = ReadOneItem(c, static_cast<Window>(*child), check, XA_WINDOW);
    if (!self || *self != *child) return f;  // a stale property left by a manager that has gone
    ReadStatus s = ReadText(c, static_cast<Window>(*child), c.atoms().net_wm_name,
                            {c.atoms().utf8_string, XA_STRING}, kMaxNameBytes, f.name);
    if (s != ReadStatus::Ok || f.name.empty()) f.name = "unknown";
    f.runs = true;
    return f;
}

WindowManagerProfile ProfileFor(const ManagerFacts& facts) {
    WindowManagerProfile p;
    if (facts.xwayland) {
        // The compositor moves the keyboard: a window that does not take input never gets it.
        p.first_means = LiftMeans::HoldAbove;
        p.input_hint = true;
        p.xwayland = true;
        return p;
    }
    if (!facts.runs) {
        p.input_hint = true;  // nobody else gives the focus: a click does, as the server routes it
        return p;
    }
    const std::string wm = Lower(facts.name);
    if (facts.name.empty() || facts.name == "unknown") {
        // No check window (twm, lwm, xmonad's default), or one without a name (Window Maker).
        p.first_means = LiftMeans::TakeOver;
    } else if (wm == "openbox") {
        p.input_hint = true;
    } else if (wm == "jwm") {
        // honours XRaiseWindow, not the held state; its stacking list lies (the server's is believed)
    } else if (wm == "i3") {
        p.input_hint = true;
        p.reassert_place = true;
    } else if (wm == "metacity") {
        p.first_means = LiftMeans::Restack;
        p.input_hint = true;
    } else if (wm == "fluxbox") {
        p.first_means = LiftMeans::PulseAbove;
    } else if (wm == "awesome") {
        p.first_means = LiftMeans::HoldAbove;
        p.utility_type = true;
        p.reassert_place = true;
    } else if (NameHas(wm, "icewm") || wm == "xfwm4" || NameHas(wm, "marco")) {
        p.first_means = LiftMeans::HoldAbove;
        p.input_hint = true;
    } else if (NameHas(wm, "mutter")) {
        // mutter and muffin keep the focus from a window that takes none but takes it itself on
        // a click; with the input hint True they give it on a click and not at map.
        p.first_means = LiftMeans::HoldAbove;
        p.input_hint = true;
    } else if (std::any_of(kTakenOver.begin(), kTakenOver.end(), [&](std::string_view w) { return NameHas(wm, w); })) {
        p.first_means = LiftMeans::TakeOver;
    } else {
        // KWin, mutter and muffin, compiz, Enlightenment, sawfish and most others: the held state
        // is what a manager that refuses a plain raise from a window without the focus honours.
        p.first_means = LiftMeans::HoldAbove;
    }
    return p;
}

}  // namespace platform::x11
