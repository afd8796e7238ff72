// Reading the driver: events to messages, clocks.
#include "user/messages/event_pump.h"

#include "state.h"
#include "user/input/input.h"
#include "user/paint/present.h"
#include "user/windows/activation.h"
#include "user/windows/begin_shutdown.h"
#include "user/windows/screen_change.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

// Reads the driver's clocks and carries its events into USER. PollDriver drains what is ready and
// WaitDriver takes a single event; both present damage first, so the screen is current before a
// wait, then pass events to HandleEvent. Once display_lost or shutting_down is set, both return
// without touching the driver.
Clocks Now() {
    Driver& d = *State().driver;
    return Clocks{d.MonotonicMs(), d.WallClockMs()};
}

void HandleEvent(const Event& e) {
    auto& u = Users();
    switch (e.type) {
        case Event::Type::None:
            break;
        case Event::Type::ButtonDown:
        case Event::Type::ButtonUp:
        case Event::Type::Motion:
            if (!u.shutting_down) HandleMouse(e);
            break;
        case Event::Type::KeyDown:
        case Event::Type::KeyUp:
            if (!u.shutting_down) HandleKey(e);
            break;
        case Event::Type::FocusIn:
            if (!u.shutting_down) OnFocusIn(e.window);
            break;
        case Event::Type::FocusOut:
            if (!u.shutting_down) OnFocusOut(e.window);
            break;
        case Event::Type::CloseRequest: {
            uint16_t hwnd = OwnWindowForNative(e.window);
            Window* w = OwnWindow(hwnd);
            // A disabled window drops the request; otherwise it is queued, so the program meets it
            // in message order and not inside this call.
            if (w && w->Enabled() && !u.shutting_down) {
                QueuedMessage m;
                m.msg.hwnd = hwnd;
                m.msg.message = WM_SYSCOMMAND;
                m.msg.wParam = SC_CLOSE;
                m.msg.time = static_cast<DWORD>(e.time_ms);
                u.queue.Post(m);
            }
            break;
        }
        case Event::Type::DisplayGone:
            // Set before BeginShutdown, since PresentDamage gives up as soon as it sees this flag.
            u.display_lost = true;
            BeginShutdown();
            break;
        case Event::Type::Terminate:
            BeginShutdown();
            break;
        case Event::Type::ScreenChanged:
            if (!u.shutting_down) FollowScreenChange();
            break;
    }
}

void PollDriver() {
    auto& u = Users();
    // While tracking_input is set, events are left for the loop that is taking them; WaitDriver
    // makes no such test.
    if (u.display_lost || u.shutting_down || u.tracking_input) return;
    PresentDamage();
    // The cap keeps a steady stream of events from holding the caller here; the flags are tested
    // again because HandleEvent can set them.
    for (int i = 0; i < 256 && !u.display_lost && !u.shutting_down; ++i) {
        // The deadline is the present moment: at 5000 ms it is 5000, so an idle driver answers
        // None at once.
        Event e = State().driver->WaitEvent(State().driver->MonotonicMs());
        if (e.type == Event::Type::None) break;
        HandleEvent(e);
    }
}

void WaitDriver(int64_t deadline_ms) {
    auto& u = Users();
    if (u.display_lost || u.shutting_down) return;
    PresentDamage();
    HandleEvent(State().driver->WaitEvent(deadline_ms));
}

}  // namespace platform::user
