// The move loop of SC_MOVE.
#include "user/move_tracker.h"

#include "state.h"
#include "user/event_pump.h"
#include "user/present.h"
#include "user/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Moves a top-level window by mouse or arrow keys in a loop of its own, which reads driver events
// directly and dispatches paint and timer messages between them. While it runs only the driver's
// surface moves; the window's own rectangle stays as it was. Accepting hands the last position to
// MoveWindow, and cancelling puts the surface back. Each arrow key event shifts the window by the
// step below.
constexpr int kKeyStep = 8;

}  // namespace

void TrackMove(uint16_t hwnd, bool by_mouse, Point start) {
    auto& u = Users();
    Window* w = OwnWindow(hwnd);
    if (!w || !w->TopLevel() || w->Iconic() || !w->Visible() || u.tracking_input || u.shutting_down ||
        u.display_lost)
        return;
    const Rect original = w->rect;
    Rect now = original;
    bool accept = false;
    bool done = false;
    u.tracking_input = true;
    auto move_to = [&](Rect r) {
        now = r;
        if (!u.display_lost) State().driver->MoveSurface(OwnWindow(hwnd)->native, r);
    };
    while (!done) {
        MSG m;
        while (PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&m);
        while (PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessage(&m);
        // The messages dispatched above run program code that may destroy the window, so the
        // handle is looked up afresh instead of trusting `w`.
        if (!OwnWindow(hwnd) || u.shutting_down || u.display_lost) break;
        PresentDamage();
        Event e = State().driver->WaitEvent(u.timers.NextDeadline(Now()));
        switch (e.type) {
            case Event::Type::None:
            case Event::Type::KeyUp:
                break;
            case Event::Type::Motion:
                // The offset is taken from the original rectangle, so steps do not add up: with a
                // start of (100, 50), a pointer at (110, 45) gives a shift of (10, -5) whatever
                // came before.
                if (by_mouse) move_to(original.Offset(e.screen.x - start.x, e.screen.y - start.y));
                break;
            case Event::Type::ButtonUp:
                if (by_mouse) accept = done = true;
                break;
            case Event::Type::ButtonDown:
                // A mouse move ends when the button is released, a keyboard move when one is
                // pressed.
                if (!by_mouse) accept = done = true;
                break;
            case Event::Type::KeyDown:
                switch (e.vk) {
                    case VK_LEFT: move_to(now.Offset(-kKeyStep, 0)); break;
                    case VK_RIGHT: move_to(now.Offset(kKeyStep, 0)); break;
                    case VK_UP: move_to(now.Offset(0, -kKeyStep)); break;
                    case VK_DOWN: move_to(now.Offset(0, kKeyStep)); break;
                    case VK_RETURN: accept = done = true; break;
                    case VK_ESCAPE: done = true; break;
                    default: break;
                }
                break;
            default:
                done = true;
                // Any other event cancels the move. Tracking is switched off first so that
                // HandleEvent does not run as part of it.
                u.tracking_input = false;
                HandleEvent(e);
                break;
        }
    }
    u.tracking_input = false;
    Window* after = OwnWindow(hwnd);
    if (!after) return;
    if (accept) {
        MoveWindow(hwnd, now.left, now.top, now.Width(), now.Height(), FALSE);
    } else if (!u.display_lost) {
        // The current rectangle is used, not `original`, since program code may have moved the
        // window during the loop.
        State().driver->MoveSurface(after->native, after->rect);
    }
}

}  // namespace platform::user
