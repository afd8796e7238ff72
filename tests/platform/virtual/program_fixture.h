// Test programs that talk to the display driver directly, so the virtual desktop's lock-step runner,
// clocks and input can be tested without the rest of the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "driver/driver.h"

namespace platform::testing {

// What a ticker program saw, read by the test between its calls on the desktop.
struct TickerLog {
    NativeWindow surface = 0;
    std::vector<int64_t> tick_mono;  // the monotonic clock at each deadline
    std::vector<int64_t> tick_wall;  // the wall clock at each deadline
    std::vector<Event> events;       // everything else, in order
};

struct TickerOptions {
    Rect rect = Rect::FromSize(10, 20, 100, 30);
    int64_t period_ms = 1000;   // 0: no deadline, input only
    Pixel colour = 0x112233;
    bool activate = false;      // activate its surface when shown
    bool ignore_terminate = false;
};

// One surface, filled with a colour and shown; a deadline every period from the previous one;
// every event logged. Ends with 3 on Terminate, 1 on DisplayGone, 0 on a close request.
inline int Ticker(std::unique_ptr<Driver> d, TickerLog& log, TickerOptions o = {}) {
    SurfaceSpec wanted;
    wanted.rect = o.rect;
    wanted.title = "ticker";
    log.surface = d->CreateSurface(wanted);
    Surface pixels(o.rect.Width(), o.rect.Height(), o.colour);
    d->Present(log.surface, pixels, pixels.Bounds());
    d->ShowSurface(log.surface, o.activate);
    int64_t next = d->MonotonicMs() + o.period_ms;
    for (;;) {
        Event e = d->WaitEvent(o.period_ms > 0 ? next : -1);
        if (e.type == Event::Type::None) {
            log.tick_mono.push_back(d->MonotonicMs());
            log.tick_wall.push_back(d->WallClockMs());
            next += o.period_ms;
            continue;
        }
        log.events.push_back(e);
        if (e.type == Event::Type::Terminate && !o.ignore_terminate) return 3;
        if (e.type == Event::Type::DisplayGone) return 1;
        if (e.type == Event::Type::CloseRequest) return 0;
    }
}

}  // namespace platform::testing
