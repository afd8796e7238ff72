// X11 driver: our surfaces as X windows. Each keeps a copy of the pixels last presented, so an
// Expose is answered from it at once, without asking the program to paint. Surfaces come in the
// program's coordinates; windows and their copies are in the root's, through the screen mapping.
#pragma once

#include "xlib.h"


#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "connection.h"
#include "driver/driver.h"
#include "driver/screen_mapping.h"
#include "lift.h"
#include "window_icon.h"
#include "window_manager.h"

namespace platform::x11 {

// What our windows are told of.
inline constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;

// X has no empty windows: an empty surface is a one-pixel window with nothing to show.
inline unsigned int XSize(int length) { return length > 0 ? static_cast<unsigned int>(length) : 1u; }

class Surfaces {
public:
    // Fails (valid() false, `error` set) when the screen cannot show 24-bit colour.
    Surfaces(Connection& c, const ScreenMapping& mapping, std::string& error);
    ~Surfaces();
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;
    bool valid() const { return gc_ != nullptr; }

    Window Create(const SurfaceSpec& wanted);
    void Destroy(Window w);
    void Move(Window w, const Rect& rect);
    void SetTitle(Window w, const std::string& title);
    // `time` is the server time of the input that led to showing it (0: none).
    void Show(Window w, bool activate, Time time);
    void Hide(Window w);
    // What the driver sees of the whole screen, for judging what the window manager did:
    // whether a window of ours stands on top, and the other program's window that is active.
    // and whether the screen is locked (nothing is lifted over a locker).
    // `lifted` whether a lift asked for at the stacking's change count it is given took effect.
    void SetScreenLooks(std::function<bool(Window)> on_top, std::function<Window()> active_elsewhere,
                        std::function<bool()> locked, std::function<bool(Window, uint64_t)> lifted) {
        on_top_ = std::move(on_top);
        active_elsewhere_ = std::move(active_elsewhere);
        locked_ = std::move(locked);
        lifted_ = std::move(lifted);
    }
    // Lifts it over the other programs' windows without the focus (lift.h); `now_ms` is monotonic.
    // A lift the program keeps asking for while the window holds the "above" state renews it and
    // sends nothing; KeepsRaised says so.
    bool KeepsRaised(Window w, int64_t now_ms);
    // `changes`: the stacking's change count when the lift is asked for.
    void Raise(Window w, int64_t now_ms, uint64_t changes);
    // Whether the lift holds the "above" state on the window, and the server the compositor's.
    bool HoldsAbove(Window w) const;
    bool OnXWayland() const { return profile_.xwayland; }
    // When something of ours is next due (a held state to drop, a look at what the manager did,
    // a window being taken over), -1 for never; and doing what is due.
    int64_t NextDeadline() const;
    void OnTime(int64_t now_ms);
    void Activate(Window w, Time time);
    void Present(Window w, const Surface& pixels, const Rect& dirty);

    bool Owns(Window w) const { return windows_.count(w) != 0; }
    bool ParentIsRoot(Window w) const {
        auto it = windows_.find(w);
        return it != windows_.end() && it->second.parent == c_.root();
    }
    bool IsTopLevel(Window w) const;
    // Events the loop passes on.
    void OnExpose(Window w, const Rect& area);
    void OnMapped(Window w, bool mapped);
    void OnReparented(Window w, Window parent);
    // Moved or resized, by us or by the manager: `told` on the root when `on_root`, else in its frame.
    void OnConfigured(Window w, const Rect& told, int border, bool on_root);
    // The window got the focus without the program asking for it: unless a click on it follows
    // at once (a manager that focuses on a click does so before the click arrives), the focus
    // goes back (a manager focusing it at map or at a workspace switch). True says the event is
    // not to be reported yet; TakeHeldFocus says the click came and the focus is to be reported.
    // The loss of a focus handed back is no news either.
    bool HoldUnaskedFocus(Window w, int64_t now_ms);
    bool TakeHeldFocus(Window w);
    bool SwallowFocusOut(Window w);
    // The window manager offers the focus (WM_TAKE_FOCUS): taken where it was wanted.
    void OnTakeFocus(Window w, Time time);
    // The user clicked or typed in the window at this server time (EWMH's _NET_WM_USER_TIME).
    void OnUserInput(Window w, Time time);

private:
    struct Entry {
        SurfaceKind kind = SurfaceKind::TopLevel;
        Rect rect;                  // root coordinates
        bool shown = false;         // asked to be shown
        bool mapped = false;        // the server says it is mapped
        bool focus_on_map = false;  // give it the focus once it is mapped
        Time focus_time = 0;
        Window focus_before = 0;    // the window that had the focus when this one took it
        Surface backing;            // the pixels last presented, in the root's pixels
        IconPixmaps icon;           // WM_HINTS' icon
        bool dialog = false;        // a dialog or message box: the focus is its own to take
        bool focus_wanted = false;  // the focus is ours to have: asked by the program or a click
        bool focus_refused = false; // a focus given unasked was handed back; its loss is no news
        int64_t focus_unasked_until = -1;  // a focus given unasked, waiting for a click until then
        int64_t clicked_at_ms = -1;        // the latest click on it
        int64_t handed_back_at_ms = -1;    // a focus given unasked was handed back, no click since
        Window parent = 0;          // as the server last said (a manager's frame, or the root)
        bool taken_over = false;    // override-redirect: out of the window manager's hands
        bool withdrawing = false;   // being handed back by the manager before it is taken over
        bool taken_over_below = false;  // to be shown under the active window, not over it
        int64_t takeover_due = -1;  // when to stop waiting for the manager to let it go
        int64_t place_check_due = -1;  // when to look at where the manager has put it
        int64_t lift_check_due = -1;   // when to look at what a lift did
        uint64_t lift_changes = 0;     // the stacking's change count when it was asked for
        int place_misses = 0;          // looks in a row that found it out of place
        int64_t lower_check_due = -1;  // when to look at whether dropping the held state let it down
        SurfaceSpec wanted;           // what it was made as, its title as it is now
    };
    // Whether a window manager is to keep the window on top and in place (a plain top-level
    // window that is no dialog): the windows a manager may be relieved of.
    static bool Keepable(const Entry& e) { return e.kind == SurfaceKind::TopLevel && !e.dialog; }
    void LearnManager();
    // Its properties: who it is, its place and size, its title, its owner.
    void Identify(Window w, Entry& e);
    // Made anew under the same id, override-redirect: what a manager left on the old window
    // (awesome's passive button grabs, which swallow every click) goes with it.
    void Recreate(Window w, Entry& e);
    void LookAtPlaceSoon(Entry& e);
    void CheckPlace(Window w, Entry& e, int64_t now_ms);
    void TakeOver(Window w, Entry& e, int64_t now_ms, bool below);
    void FinishTakeOver(Window w, Entry& e);
    Entry* Find(Window w);
    void SetSizeHints(Window w, const Rect& rect);
    void SetIdentity(Window w, const SurfaceSpec& wanted);
    void PutArea(Window w, const Entry& e, const Rect& area);
    void PutDirect(Window w, const Surface& copy, const Rect& area);
    void Focus(Window w, Entry& e, Time time);
    // The window goes: if it still has the focus, the focus goes back to the window it came from.
    void GiveFocusBack(Window w, Entry& e);
    void HandFocusBack(Window w, Entry& e);  // a focus nobody asked for
    unsigned long ServerPixel(Pixel p) const;

    Connection& c_;
    const ScreenMapping& mapping_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    bool direct_ = false;  // the server's pixels are ours as they are (0x00RRGGBB in 32 bits)
    std::vector<uint8_t> rows_;  // for those: the rows of an area being sent, kept between sends
    size_t max_request_bytes_ = 0;
    unsigned long red_mask_ = 0, green_mask_ = 0, blue_mask_ = 0;
    GC gc_ = nullptr;
    xcb_gcontext_t gcontext_ = 0;  // the same, as xcb names it
    std::map<Window, Entry> windows_;
    ManagerFacts manager_;
    bool manager_known_ = false;
    WindowManagerProfile profile_;  // of the window manager running when the latest top-level was made
    Lift lift_;
    std::function<bool(Window)> on_top_;
    std::function<Window()> active_elsewhere_;
    std::function<bool()> locked_;
    std::function<bool(Window, uint64_t)> lifted_;
};

}  // namespace platform::x11
