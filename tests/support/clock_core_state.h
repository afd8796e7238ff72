// Test support: puts the clock core's state (the face shown, the stopwatch, the alarm) back as it
// is at program start, so that tests run in one process do not see each other's clock.
#pragma once

#include <string.h>

#include "MYFUNCS.h"

namespace testsupport {

inline void ResetClockCoreState()
{
    ClockState = CLOCK_MODE;
    TimeOrDate = SHOW_TIME;
    StopWatchState = 0;
    SWCount = 0;
    LastSWCount = 0;
    strcpy(AlarmStr, "11:11:11 AM");
    AlarmSecTime = 0;
    IsAlarmOn = 0;
    IsBeepOn = 0;
    AlarmGoneOff = 0;
    counter = 0;
}

}  // namespace testsupport
