// The platform's own loops that take the driver's input while they run: the system menu, a combo
// box's dropped-down list, moving a window. Meanwhile the program's paints and timers go on, and
// the program's own message loops read no driver events.
#pragma once

#include <cstdint>
#include <functional>

#include "driver/driver.h"

namespace platform::user {

// Whether such a loop may start: none runs, the program is not ending and the display is there.
bool InputGrabPossible();

class InputGrab {
public:
    InputGrab();
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    // Until `handle` returns false: dispatches the program's paints and timers, stops when `alive`
    // is false (what the loop works on is gone) or the program is ending, presents what changed,
    // and hands `handle` the next driver event.
    void Run(const std::function<bool()>& alive, const std::function<bool(const Event&)>& handle);

    // Ends the grab and lets `e` go where it would have gone had no loop been running.
    void PassOn(const Event& e);

    // Whether the active window on the screen is still `hwnd` (one of its surfaces: the window, its
    // desktop icon, a popup of it), so that a focus change among them leaves the loop running.
    static bool ActiveIs(uint16_t hwnd);
};

}  // namespace platform::user
