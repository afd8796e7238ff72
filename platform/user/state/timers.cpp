// Window timers: scheduling on a fixed grid of deadlines, coalescing late ones.
#include "user/state/timers.h"

#include <algorithm>

namespace platform::user {

namespace {

// The first wall-clock time just after a second boundary that lies within one period from `wall`.
int64_t AlignedStart(int64_t wall, uint32_t period) {
    int64_t earliest = wall + period - 1000;  // exclusive
    int64_t second = earliest - TimerTable::kSecondOffset;
    int64_t boundary = (second >= 0 ? second / 1000 : (second - 999) / 1000) * 1000;
    int64_t t = boundary + TimerTable::kSecondOffset;
    while (t <= earliest) t += 1000;
    return t;
}

}  // namespace

uint16_t TimerTable::Set(uint16_t hwnd, uint16_t id, uint32_t period, TIMERPROC proc, Clocks now) {
    auto found = std::find_if(timers_.begin(), timers_.end(),
                              [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (hwnd == 0 && (id == 0 || found != timers_.end())) {
        // A timer without a window gets an id of its own.
        id = 1;
        while (Find(0, id)) ++id;
        found = timers_.end();
    }
    if (found == timers_.end()) {
        if (timers_.size() >= kMaxTimers) return 0;
        timers_.push_back(Timer{});
        found = timers_.end() - 1;
    }
    Timer& t = *found;
    t.hwnd = hwnd;
    t.id = id;
    t.period = std::max(period, kMinPeriod);
    t.proc = proc;
    t.pending = false;
    Schedule(t, now);
    return id == 0 ? 1 : id;
}

bool TimerTable::Kill(uint16_t hwnd, uint16_t id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TimerTable::KillWindow(uint16_t hwnd) {
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

const Timer* TimerTable::Find(uint16_t hwnd, uint16_t id) const {
    for (const auto& t : timers_)
        if (t.hwnd == hwnd && t.id == id) return &t;
    return nullptr;
}

void TimerTable::Schedule(Timer& t, Clocks now) {
    t.aligned = t.period % 1000 == 0;
    t.next = t.aligned ? AlignedStart(now.wall, t.period) : now.mono + t.period;
}

void TimerTable::Advance(Timer& t, Clocks now) {
    int64_t clock = t.aligned ? now.wall : now.mono;
    if (clock >= t.next) {
        int64_t periods = (clock - t.next) / t.period + 1;
        t.next += periods * t.period;
    }
}

// An aligned timer's deadline, started again from the present when the wall clock went back
// (rather than waiting the change out).
int64_t TimerTable::AlignedNext(const Timer& t, Clocks now) {
    if (t.next - now.wall > static_cast<int64_t>(t.period)) return AlignedStart(now.wall, t.period);
    return t.next;
}

void TimerTable::Update(Clocks now) {
    for (auto& t : timers_) {
        if (t.aligned) t.next = AlignedNext(t, now);
        int64_t clock = t.aligned ? now.wall : now.mono;
        if (clock < t.next) continue;
        if (!t.pending) {
            t.pending = true;
            t.pending_since = ++pending_counter_;
        }
        Advance(t, now);
    }
}

int64_t TimerTable::NextDeadline(Clocks now) const {
    int64_t best = -1;
    for (const auto& t : timers_) {
        if (t.pending) continue;
        int64_t due = t.aligned ? now.mono + std::max<int64_t>(0, AlignedNext(t, now) - now.wall) : t.next;
        if (best < 0 || due < best) best = due;
    }
    return best;
}

}  // namespace platform::user
