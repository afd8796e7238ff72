// A clock for the core's tests: the wall and monotonic clocks are plain numbers that a test sets,
// in a time zone the test chooses, and every piece of clock state starts as at program start.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "MYFUNCS.h"
#include "clock_core_state.h"
#include "fake_windows.h"

namespace testclock {

inline int64_t wall_ms = 0;
inline int64_t mono_ms = 0;

inline int64_t WallMs() { return wall_ms; }
inline int64_t MonoMs() { return mono_ms; }

// US Eastern time, written out so that it needs no time-zone files: clocks go forward at 02:00
// on the second Sunday of March and back at 02:00 on the first Sunday of November.
inline const char* const kEastern = "EST5EDT,M3.2.0,M11.1.0";

inline void UseTimeZone(const char* tz)
{
    setenv("TZ", tz, 1);
    tzset();
}

// Seconds since 1970 of a local date and time in the current time zone. isdst picks between
// the two readings of a time that happens twice; -1 lets the library decide.
inline int32_t LocalInstant(int year, int month, int day, int hour, int minute, int second, int isdst = -1)
{
    struct tm t;
    memset(&t, 0, sizeof t);
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = isdst;
    return (int32_t)mktime(&t);
}

// The local "YYYY-MM-DD HH:MM:SS" of an instant.
inline std::string LocalText(int32_t secs)
{
    time_t t = secs;
    struct tm local;
    localtime_r(&t, &local);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

inline void ResetClockState()
{
    testsupport::ResetClockCoreState();
    InitSettings(&Settings);
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTimeZone(kEastern);
        wall_ms = (int64_t)LocalInstant(1992, 7, 4, 10, 0, 0) * 1000;
        mono_ms = 5000 * 1000;
        SetClockSource(WallMs, MonoMs);
        ResetClockState();
        fakes::Reset();
    }
    void TearDown() override { SetClockSource(nullptr, nullptr); }

    static void SetLocalTime(int year, int month, int day, int hour, int minute, int second)
    {
        wall_ms = (int64_t)LocalInstant(year, month, day, hour, minute, second) * 1000;
    }
};

}  // namespace testclock
