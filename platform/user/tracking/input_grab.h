// Room tracking/ of USER: loops that take the input for themselves while they run, the input grab
// and the move loop. May use messages/ and below.
//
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

    // Until `input` returns false: dispatches the program's paints and timers, stops when `alive`
    // is false (what the loop works on is gone) or the program is ending, presents what changed, and
    // waits for the next driver event. Pointer motion, button presses and releases and key presses
    // go to `input`; key releases are dropped. A change of the active window ends the loop unless
    // `stays_active` (when not 0) is still active, a focus change among its own surfaces (the
    // window, its desktop icon, a popup of it); that and every other event (a close request, the
    // end of the program) end the loop and go where they would have gone without it.
    void Run(const std::function<bool()>& alive, const std::function<bool(const Event&)>& input,
             uint16_t stays_active = 0);

    // Ends the grab and lets `e` go where it would have gone had no loop been running.
    void PassOn(const Event& e);
};

}  // namespace platform::user
