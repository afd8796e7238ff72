// The move loop of SC_MOVE.
#include "user/tracking/move_tracker.h"

#include "state.h"
#include "user/tracking/input_grab.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Moves a top-level window's surface with the mouse or the arrow keys while leaving the window's
// own rect alone. InputGrab::Run hands each event to a local handler, whose result says whether to
// go on; `now` and `accept` carry the outcome out of the loop. An accepted move goes through
// MoveWindow, which sets the rect and sends WM_MOVE, and a cancelled one puts the surface back at
// the rect.
constexpr int kKeyStep = 8;

}  // namespace

void TrackMove(uint16_t hwnd, bool by_mouse, Point start) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->TopLevel() || w->Iconic() || !w->Visible() || !InputGrabPossible()) return;
    const Rect original = w->rect;
    Rect now = original;
    bool accept = false;
    auto move_to = [&](Rect r) {
        now = r;
        if (!Users().display_lost) State().driver->MoveSurface(OwnWindow(hwnd)->native, r);
    };
    {
        // The inner block ends the grab before MoveWindow sends messages to the program.
        InputGrab grab;
        auto input = [&](const Event& e) {
            switch (e.type) {
                case Event::Type::Motion:
                    // Measured from the original place, so steps do not add up: start (100, 50)
                    // and pointer (130, 45) give an offset of (30, -5).
                    if (by_mouse) move_to(original.Offset(e.screen.x - start.x, e.screen.y - start.y));
                    return true;
                case Event::Type::ButtonUp:
                    if (by_mouse) accept = true;
                    return !by_mouse;
                case Event::Type::ButtonDown:
                    if (!by_mouse) accept = true;
                    return by_mouse;
                default:  // a key
                    switch (e.vk) {
                        case VK_LEFT: move_to(now.Offset(-kKeyStep, 0)); return true;
                        case VK_RIGHT: move_to(now.Offset(kKeyStep, 0)); return true;
                        case VK_UP: move_to(now.Offset(0, -kKeyStep)); return true;
                        case VK_DOWN: move_to(now.Offset(0, kKeyStep)); return true;
                        case VK_RETURN: accept = true; return false;
                        case VK_ESCAPE: return false;
                        default: return true;
                    }
            }
        };
        grab.Run([&] { return OwnWindow(hwnd) != nullptr; }, input);
    }
    Window* after = OwnWindow(hwnd);
    if (!after) return;
    if (accept) {
        MoveWindow(hwnd, now.left, now.top, now.Width(), now.Height(), FALSE);
    } else if (!Users().display_lost) {
        State().driver->MoveSurface(after->native, after->rect);
    }
}

}  // namespace platform::user
