/* Clock core: the stopwatch.
 * Start, stop, reset and the once-a-second tick. The stamps come from the monotonic clock, so
 * setting the wall clock does not change a running stopwatch's reading. */
#include "MYFUNCS.h"

/* The face can show at most this many seconds (09:06:07). */
#define STOPWATCH_MAX_SECS 32767

void StartOrStopStopWatch(void)
{
    if (StopWatchState == 1) {
        StopWatchState = 0;
        return;
    }
    StopWatchState = 1;
    LastSWCount = MonotonicSecs();
}

void InitStopWatch(int16_t *swCount, int16_t *stopWatchState)
{
    *swCount = 0;
    *stopWatchState = 0;
}

void StopWatchTick(void)
{
    if (StopWatchState != 1)
        return;
    int32_t now = MonotonicSecs();
    if (SWCount == 0) {
        SWCount = 1;
    } else {
        int64_t reading = (int64_t)SWCount + ((int64_t)now - LastSWCount);
        if (reading > STOPWATCH_MAX_SECS)
            reading = STOPWATCH_MAX_SECS;
        if (reading < 0)
            reading = 0;
        SWCount = (int16_t)reading;
    }
    LastSWCount = now;
}
