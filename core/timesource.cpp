/* Clock core: where the clock reads the time.
 * The wall clock (seconds since 1970, turned into local time and date) and a monotonic clock for
 * the stopwatch. Both can be replaced, so that a test desktop can run the clock on its own time. */
#include <time.h>

#include "MYFUNCS.h"

static ClockSourceMs WallSource = NULL;
static ClockSourceMs MonoSource = NULL;

static int64_t ReadSystemClockMs(clockid_t id)
{
    struct timespec ts;
    if (clock_gettime(id, &ts) != 0)
        return 0;
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Whole seconds, rounding down also before 1970. */
static int32_t MsToSecs(int64_t ms)
{
    int64_t secs = ms / 1000;
    if (ms % 1000 < 0)
        secs -= 1;
    return (int32_t)secs;
}

void SetClockSource(ClockSourceMs wallMs, ClockSourceMs monoMs)
{
    WallSource = wallMs;
    MonoSource = monoMs;
}

int32_t SecsSince1970(void)
{
    return MsToSecs(WallSource ? WallSource() : ReadSystemClockMs(CLOCK_REALTIME));
}

int32_t MonotonicSecs(void)
{
    return MsToSecs(MonoSource ? MonoSource() : ReadSystemClockMs(CLOCK_BOOTTIME));
}

void ReadClock(ClockReading *reading)
{
    time_t now = (time_t)SecsSince1970();
    struct tm local;
    reading->Secs = (int32_t)now;
    if (localtime_r(&now, &local) == NULL) {
        reading->Hour = reading->Minute = reading->Second = 0;
        reading->Year = 1970;
        reading->Month = reading->Day = 1;
        return;
    }
    reading->Hour = (int16_t)local.tm_hour;
    reading->Minute = (int16_t)local.tm_min;
    reading->Second = (int16_t)local.tm_sec;
    reading->Year = (int16_t)(local.tm_year + 1900);
    reading->Month = (int16_t)(local.tm_mon + 1);
    reading->Day = (int16_t)local.tm_mday;
}
