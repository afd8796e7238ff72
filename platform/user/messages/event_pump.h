// Between USER and the driver: reading the clocks, and turning the driver's events into messages
// (input), activation changes, close requests and the end of the program.
#pragma once

#include <cstdint>

#include "driver/driver.h"
#include "user/state/timers.h"

namespace platform::user {

Clocks Now();

// Presents what changed, then takes every event the driver has ready without waiting.
void PollDriver();
// Presents what changed, then waits for one event or the monotonic deadline (-1: no deadline).
void WaitDriver(int64_t deadline_ms);
void HandleEvent(const Event& e);

}  // namespace platform::user
