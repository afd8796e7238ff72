// Window timers: at most sixteen at a time, as in Windows 3.x. A timer is due when its deadline
// passes; due deadlines that pile up while the program is busy make a single WM_TIMER. Deadlines
// follow from the previous one, never from "now", so a timer does not drift; a timer whose period is
// whole seconds is kept a few milliseconds after each wall-clock second, so a clock repainted by it
// shows every second once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "windows.h"

namespace platform::user {

// The two clocks a timer is measured against, read together.
struct Clocks {
    int64_t mono = 0;  // milliseconds on a clock that never goes back
    int64_t wall = 0;  // milliseconds since 1970
};

struct Timer {
    uint16_t hwnd = 0;
    uint16_t id = 0;
    uint32_t period = 0;   // milliseconds
    TIMERPROC proc = nullptr;
    bool aligned = false;  // whole seconds: `next` is wall-clock time, else monotonic
    int64_t next = 0;      // the next deadline
    bool pending = false;  // a WM_TIMER waits to be taken
    uint64_t pending_since = 0;
};

class TimerTable {
public:
    static constexpr int kMaxTimers = 16;
    static constexpr uint32_t kMinPeriod = 55;   // the system timer's tick
    static constexpr int64_t kSecondOffset = 5;  // how long after a wall-clock second aligned timers fire

    // Starts or restarts the timer (hwnd, id). With hwnd 0 and id 0 a free id is chosen. Returns the
    // timer's id, or 0 when all timers are in use.
    uint16_t Set(uint16_t hwnd, uint16_t id, uint32_t period, TIMERPROC proc, Clocks now);
    bool Kill(uint16_t hwnd, uint16_t id);
    void KillWindow(uint16_t hwnd);

    // Marks every timer whose deadline has passed as pending and moves its deadline on to the next
    // one in the future.
    void Update(Clocks now);

    // The pending timer that has waited longest among those `accept` takes, or nullptr.
    template <typename Accept>
    Timer* FirstPending(Accept accept) {
        Timer* best = nullptr;
        for (auto& t : timers_)
            if (t.pending && accept(t) && (!best || t.pending_since < best->pending_since)) best = &t;
        return best;
    }
    void Take(Timer& t) { t.pending = false; }

    // The monotonic time at which the next timer falls due, or -1 when none is waiting to.
    int64_t NextDeadline(Clocks now) const;

    const Timer* Find(uint16_t hwnd, uint16_t id) const;
    size_t Count() const { return timers_.size(); }

private:
    static int64_t AlignedNext(const Timer& t, Clocks now);
    void Schedule(Timer& t, Clocks now);
    void Advance(Timer& t, Clocks now);

    std::vector<Timer> timers_;
    uint64_t pending_counter_ = 0;
};

}  // namespace platform::user
