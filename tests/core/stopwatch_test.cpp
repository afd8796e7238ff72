// Tests of the stopwatch: start, stop, resume, reset, the first-tick and catch-up rules, the
// limit of its reading, and its independence from the wall clock.
#include <gtest/gtest.h>

#include <vector>

#include "MYFUNCS.h"
#include "test_clock.h"

namespace {

using testclock::ClockTest;

// Replays tables of timed actions against the stopwatch and checks the reading and the running
// flag after each one. The monotonic clock is set by hand before each step, so hours pass at once.
// Start stands for the one call that both starts and stops, so its effect depends on the steps
// before it.
enum Action { Start, Tick, Reset, SetWallBack };

struct Step {
    int64_t atMs;  // monotonic time of the step
    Action action;
    int16_t reading;  // SWCount after it
    int16_t running;  // StopWatchState after it
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

TEST_F(ClockTest, StopwatchSequences)
{
    // The first tick after a fresh start gives 1, and later ticks add the seconds since the last
    // one: 1 at 1000, then 61 at 61000. Time spent stopped is left out: 2 at the stop, restarted
    // at 10000, gives 5 at 13000. The reading stops at 32767, the largest int16_t.
    const Sequence sequences[] = {
        {"a tick in the same second shows one", {{1000, Start, 0, 1}, {1300, Tick, 1, 1}}},
        {"the first tick shows one whatever has passed", {{1000, Start, 0, 1}, {9000, Tick, 1, 1}}},
        {"ticks add elapsed seconds; stop keeps the reading",
         {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {2000, Tick, 2, 1}, {2700, Start, 2, 0}, {3000, Tick, 2, 0},
          {9000, Tick, 2, 0}}},
        {"stopped at two, started again, a tick three seconds later",
         {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {2000, Tick, 2, 1}, {2700, Start, 2, 0}, {10000, Start, 2, 1},
          {13000, Tick, 5, 1}}},
        {"missed ticks are caught up", {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {61000, Tick, 61, 1}, {62000, Tick, 62, 1}}},
        {"reset from running", {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {1500, Reset, 0, 0}, {5000, Tick, 0, 0}}},
        {"reset from stopped, then a fresh start",
         {{0, Start, 0, 1}, {3000, Tick, 1, 1}, {4000, Tick, 2, 1}, {4100, Start, 2, 0}, {4200, Reset, 0, 0},
          {6000, Start, 0, 1}, {6100, Tick, 1, 1}}},
        {"setting the wall clock back changes nothing",
         {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {1500, SetWallBack, 1, 1}, {2000, Tick, 2, 1}}},
        {"the reading holds at 09:06:07",
         {{0, Start, 0, 1}, {1000, Tick, 1, 1}, {32766000, Tick, 32766, 1}, {32767000, Tick, 32767, 1},
          {32768000, Tick, 32767, 1}, {99000000, Tick, 32767, 1}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        testclock::ResetClockState();
        // A whole number of seconds, so the steps cross second boundaries where their own times
        // do.
        const int64_t base = 7000000;
        for (const Step& step : sequence.steps) {
            testclock::mono_ms = base + step.atMs;
            switch (step.action) {
            case Start:
                StartOrStopStopWatch();
                break;
            case Tick:
                StopWatchTick();
                break;
            case Reset:
                InitStopWatch(&SWCount, &StopWatchState);
                break;
            case SetWallBack:
                testclock::wall_ms -= 3600 * 1000;
                break;
            }
            EXPECT_EQ(SWCount, step.reading) << "at " << step.atMs;
            EXPECT_EQ(StopWatchState, step.running) << "at " << step.atMs;
        }
    }
    char face[FACE_LEN];
    // Uses the reading left by the last sequence, so the one that reaches the limit has to stay at
    // the end of the table.
    DoStopWatch(SWCount, face);
    EXPECT_STREQ(face, "  09:06:07 sw  ");
}

}  // namespace
