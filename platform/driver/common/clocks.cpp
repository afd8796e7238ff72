// Display drivers: the clocks, from clock_gettime.
#include "clocks.h"

#include <ctime>

namespace platform {

namespace {

int64_t ClockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

int64_t MonotonicNowMs() { return ClockMs(CLOCK_MONOTONIC); }
int64_t WallClockNowMs() { return ClockMs(CLOCK_REALTIME); }

}  // namespace platform
