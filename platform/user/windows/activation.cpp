// Activation and focus: GetActiveWindow, SetActiveWindow, GetFocus, SetFocus.
#include "user/windows/activation.h"

#include "state.h"
#include "user/windows/foreign.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Keeps the active window and the focus in Users() and sends the messages that go with each
// change. API calls and the driver's focus events meet in Activate, which picks a window able to
// take activation, has Deactivate clear the old one, and then records the new one. State is
// written before the message that reports it, because SendTo can run handlers that destroy windows
// or move activation again; Activate and SetFocus therefore check their target once more before
// going on.
void MarkFrame(uint16_t hwnd) {
    if (Window* w = OwnWindow(hwnd)) w->frame_dirty = true;
}

// The window of ours a focus change on surface `native` is about; a desktop icon stands for its
// iconic window.
uint16_t WindowForFocusEvent(NativeWindow native) {
    if (uint16_t hwnd = OwnWindowForNative(native)) return hwnd;
    uint16_t owner = HandleForNative(native);
    Window* w = OwnWindow(owner);
    // HandleForNative also answers for other popups, such as a menu, so the surface must be the
    // window's own icon.
    return (w && w->Iconic() && w->icon_native == native) ? owner : 0;
}

}  // namespace

uint16_t ModalSubstitute(uint16_t hwnd) {
    // Follows a chain: if A is disabled and owns disabled B, which owns enabled C, the answer is
    // C. The cap ends the walk even if owners form a circle.
    for (int depth = 0; depth < 16; ++depth) {
        Window* w = OwnWindow(hwnd);
        if (!w) return 0;
        if (w->Enabled()) return hwnd;
        uint16_t next = 0;
        for (uint16_t owned : OwnedBy(hwnd)) {
            Window* o = OwnWindow(owned);
            if (o->Visible()) next = owned;  // the most recent one
        }
        if (!next) return 0;
        hwnd = next;
    }
    return 0;
}

void Deactivate(uint16_t next) {
    auto& u = Users();
    uint16_t old = u.active;
    if (!old) return;
    // Cleared before any message goes out, so a handler that leads back here finds nothing left to
    // deactivate.
    u.active = 0;
    MarkFrame(old);
    SendTo(old, WM_NCACTIVATE, FALSE, 0);
    SendTo(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(next, 0));
    // Tested after the activation messages, since their handlers may have moved the focus already.
    if (u.focus && IsWithin(u.focus, old)) {
        uint16_t focus = u.focus;
        u.focus = 0;
        SendTo(focus, WM_KILLFOCUS, next, 0);
    }
}

void Activate(uint16_t hwnd, int how, bool tell_driver) {
    hwnd = ModalSubstitute(TopLevelOf(hwnd));
    Window* w = OwnWindow(hwnd);
    if (!w || w->destroying || Users().shutting_down) return;
    auto& u = Users();
    if (u.active == hwnd) return;
    uint16_t old = u.active;
    Deactivate(hwnd);
    if (!OwnWindow(hwnd)) return;  // destroyed by the old window's handlers
    u.active = hwnd;
    MarkFrame(hwnd);
    // An iconic window is active through its desktop icon.
    NativeWindow native = w->Iconic() ? w->icon_native : w->native;
    bool iconic = w->Iconic();
    // tell_driver is false when the driver itself reported the change, so it is not asked for what
    // has already happened.
    if (tell_driver && native && !u.display_lost) State().driver->ActivateSurface(native);
    SendTo(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendTo(hwnd, WM_ACTIVATE, static_cast<WPARAM>(how), MAKELPARAM(old, iconic ? 1 : 0));
}

void FocusLeaves(uint16_t hwnd) {
    auto& u = Users();
    if (u.focus && IsWithin(u.focus, hwnd)) {
        uint16_t focus = u.focus;
        u.focus = 0;
        SendTo(focus, WM_KILLFOCUS, 0, 0);
    }
}

void ActivationLeaves(uint16_t hwnd) {
    auto& u = Users();
    if (u.active != hwnd) {
        FocusLeaves(hwnd);
        return;
    }
    Window* w = OwnWindow(hwnd);
    uint16_t successor = 0;
    if (w && w->owner) {
        Window* o = OwnWindow(w->owner);
        if (o && o->Visible() && !o->destroying) successor = ModalSubstitute(w->owner);
        // A disabled owner can lead straight back to the closing message box it owns, which is no
        // successor to itself.
        if (successor == hwnd) successor = 0;
    }
    if (successor)
        Activate(successor, WA_ACTIVE, true);
    else
        Deactivate(0);
}

void OnFocusIn(NativeWindow native) {
    uint16_t hwnd = WindowForFocusEvent(native);
    if (!hwnd || hwnd == Users().active) return;
    uint16_t target = ModalSubstitute(hwnd);
    if (!target) return;
    // A disabled window passes the focus on to the window that holds it (a message box).
    Activate(target, WA_ACTIVE, target != hwnd);
}

void OnFocusOut(NativeWindow native) {
    uint16_t hwnd = WindowForFocusEvent(native);
    // A late event for a window that is no longer the active one changes nothing.
    if (!hwnd || hwnd != Users().active) return;
    Deactivate(0);
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND WINAPI GetActiveWindow(void) {
    if (!Started()) return 0;
    auto& u = Users();
    if (u.display_lost) return u.active;
    NativeWindow native = State().driver->ActiveWindow();
    // Our own record answers when the driver names no window.
    if (native == 0) return u.active;
    uint16_t h = HandleForNative(native);
    return h ? h : u.active;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    uint16_t top = TopLevelOf(hwnd);
    Window* w = OwnWindow(top);
    if (!w || !w->Visible()) return 0;
    HWND old = GetActiveWindow();
    Activate(top, WA_ACTIVE, true);
    return old;
}

HWND WINAPI GetFocus(void) {
    if (!Started()) return 0;
    return Users().focus;
}

HWND WINAPI SetFocus(HWND hwnd) {
    auto& u = Users();
    uint16_t old = u.focus;
    if (hwnd == 0) {
        if (old) {
            u.focus = 0;
            SendTo(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = OwnWindow(hwnd);
    if (!w || w->destroying || !w->Enabled()) return 0;
    uint16_t before = old;  // what the caller is told had the focus
    uint16_t top = TopLevelOf(hwnd);
    if (u.active != top) {
        Activate(top, WA_ACTIVE, true);
        // A modal window may have taken the activation instead, or a handler may have destroyed
        // `hwnd`.
        if (u.active != top || !OwnWindow(hwnd)) return 0;
        // The activation may have changed the focus, so the window to notify is read again.
        old = u.focus;
    }
    if (u.focus == hwnd) return before;
    u.focus = hwnd;
    if (old) SendTo(old, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have set the focus elsewhere.
    if (u.focus == hwnd) SendTo(hwnd, WM_SETFOCUS, old, 0);
    return before;
}
