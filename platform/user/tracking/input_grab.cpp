// Loops that take the driver's input: the pump they share.
#include "user/tracking/input_grab.h"

#include "state.h"
#include "user/messages/event_pump.h"
#include "user/paint/present.h"
#include "user/windows/foreign.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Bounded, so that a window that never validates what it paints cannot hold the loop.
constexpr int kMostDispatchedAtOnce = 64;

// Each PeekMessage is filtered to a single message, so input already queued stays there. Paints
// and timers have separate limits of 64, so a flood of paints cannot use up the timers' share.
void KeepProgramGoing() {
    MSG m;
    for (int i = 0; i < kMostDispatchedAtOnce && PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        DispatchMessage(&m);
    for (int i = 0; i < kMostDispatchedAtOnce && PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_REMOVE); ++i)
        DispatchMessage(&m);
}

}  // namespace

// The InputGrab constructor does not test tracking_input itself, so a caller must ask here before
// it creates one.
bool InputGrabPossible() {
    auto& u = Users();
    return !u.tracking_input && !u.shutting_down && !u.display_lost;
}

InputGrab::InputGrab() { Users().tracking_input = true; }

InputGrab::~InputGrab() { Users().tracking_input = false; }

void InputGrab::Run(const std::function<bool()>& alive, const std::function<bool(const Event&)>& input,
                    uint16_t stays_active) {
    auto& u = Users();
    for (;;) {
        KeepProgramGoing();
        // Tested after the dispatching, because a paint or timer procedure may have destroyed the
        // window, and before a wait that could otherwise go on for nothing.
        if (!alive() || u.shutting_down || u.display_lost) return;
        PresentDamage();
        // The wait is bounded by the next timer deadline; when it yields None, the loop goes round
        // and dispatches the timer that fell due.
        Event e = State().driver->WaitEvent(u.timers.NextDeadline(Now()));
        switch (e.type) {
            case Event::Type::None:
            case Event::Type::KeyUp:
                continue;
            case Event::Type::Motion:
            case Event::Type::ButtonDown:
            case Event::Type::ButtonUp:
            case Event::Type::KeyDown:
                if (!input(e)) return;
                continue;
            case Event::Type::FocusIn:
            case Event::Type::FocusOut:
                if (stays_active && HandleForNative(State().driver->ActiveWindow()) == stays_active) continue;
                break;
            default:
                break;
        }
        PassOn(e);
        return;
    }
}

void InputGrab::PassOn(const Event& e) {
    // The flag is cleared first so that HandleEvent runs as it would outside a grab.
    Users().tracking_input = false;
    HandleEvent(e);
}

}  // namespace platform::user
