// Display drivers: the two clocks the platform reads, in milliseconds.
#pragma once

#include <cstdint>

namespace platform {

int64_t MonotonicNowMs();  // never goes back
int64_t WallClockNowMs();  // since 1970, UTC

}  // namespace platform
