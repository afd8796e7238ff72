// The timer table on its own, on clocks the test moves: deadlines that do not drift, whole-second
// timers just after each wall-clock second, late deadlines folded into one, clock jumps, the limit.
#include <gtest/gtest.h>

#include <vector>

#include "user/state/timers.h"

namespace platform::user {
namespace {

constexpr int64_t kMono = 5'000'000;
constexpr int64_t kWall = 1'783'159'198'000;  // a whole second

// Clocks that move together unless a test makes the wall clock jump or run at another rate.
struct FakeClocks {
    int64_t mono = kMono;
    double wall = kWall;
    double wall_rate = 1.0;
    Clocks Now() const { return {mono, static_cast<int64_t>(wall)}; }
    void Move(int64_t ms) {
        mono += ms;
        wall += ms * wall_rate;
    }
};

// Runs the table like an idle message loop: sleep to the next deadline, wake `lateness` ms after it,
// take what is due. Returns the wall-clock times at which WM_TIMER was taken.
std::vector<int64_t> RunIdle(TimerTable& t, FakeClocks& c, int64_t for_ms, int64_t lateness = 0) {
    std::vector<int64_t> fired;
    int64_t end = c.mono + for_ms;
    for (int guard = 0; guard < 100000; ++guard) {
        int64_t next = t.NextDeadline(c.Now());
        if (next < 0 || next > end) break;
        c.Move(std::max<int64_t>(0, next - c.mono) + lateness);
        t.Update(c.Now());
        while (Timer* due = t.FirstPending([](const Timer&) { return true; })) {
            fired.push_back(c.Now().wall);
            t.Take(*due);
        }
    }
    return fired;
}

TEST(Timers, WholeSecondTimersFireJustAfterEveryWallClockSecond) {
    for (int64_t start_in_second : {0, 4, 5, 6, 300, 999}) {
        SCOPED_TRACE(start_in_second);
        TimerTable t;
        FakeClocks c;
        c.wall += start_in_second;
        ASSERT_EQ(t.Set(7, 1, 1000, nullptr, c.Now()), 1);
        auto fired = RunIdle(t, c, 5000);
        ASSERT_GE(fired.size(), 5u);
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i] % 1000, TimerTable::kSecondOffset) << i;
            if (i) {
                EXPECT_EQ(fired[i] - fired[i - 1], 1000) << i;
            }
        }
        EXPECT_LE(fired[0] - (kWall + start_in_second), 1000);  // the first within a period
        EXPECT_GT(fired[0], kWall + start_in_second);
    }
}

TEST(Timers, DeadlinesFollowThePreviousOneNotTheMomentTheTimerWasTaken) {
    TimerTable t;
    FakeClocks c;
    t.Set(7, 1, 250, nullptr, c.Now());
    // Every wake-up comes 30 ms late; the timer still ticks on its 250 ms grid.
    auto fired = RunIdle(t, c, 2000, 30);
    ASSERT_EQ(fired.size(), 8u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i] - kWall, 250 * static_cast<int64_t>(i + 1) + 30);
}

TEST(Timers, ABusyProgramGetsOneTimerMessageAndThenTheNextDeadlineOnTheGrid) {
    TimerTable t;
    FakeClocks c;
    c.wall += 400;
    t.Set(7, 1, 1000, nullptr, c.Now());
    c.Move(3500);  // three and a half seconds without taking a message
    t.Update(c.Now());
    Timer* due = t.FirstPending([](const Timer&) { return true; });
    ASSERT_NE(due, nullptr);
    t.Take(*due);
    EXPECT_EQ(t.FirstPending([](const Timer&) { return true; }), nullptr);
    t.Update(c.Now());
    EXPECT_EQ(t.FirstPending([](const Timer&) { return true; }), nullptr);
    int64_t next = t.NextDeadline(c.Now());
    ASSERT_GT(next, c.mono);
    EXPECT_EQ((c.Now().wall + (next - c.mono)) % 1000, TimerTable::kSecondOffset);
    EXPECT_LE(next - c.mono, 1000);
}

TEST(Timers, OnlyOneMessageWaitsPerTimerHoweverLongItIsNotTaken) {
    TimerTable t;
    FakeClocks c;
    t.Set(7, 1, 100, nullptr, c.Now());
    t.Set(7, 2, 100, nullptr, c.Now());
    for (int i = 0; i < 10; ++i) {
        c.Move(100);
        t.Update(c.Now());
    }
    int pending = 0;
    while (Timer* due = t.FirstPending([](const Timer&) { return true; })) {
        ++pending;
        t.Take(*due);
    }
    EXPECT_EQ(pending, 2);
}

struct JumpCase {
    const char* name;
    int64_t jump_ms;          // the wall clock jumps by this after the first tick
    double wall_rate;         // or runs at this rate against the monotonic clock
};

class WallClockChanges : public ::testing::TestWithParam<JumpCase> {};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

TEST_P(WallClockChanges, AWholeSecondTimerRealignsAndNeverTicksTwiceInASecond) {
    const JumpCase& p = GetParam();
    TimerTable t;
    FakeClocks c;
    c.wall += 500;
    c.wall_rate = p.wall_rate;
    t.Set(7, 1, 1000, nullptr, c.Now());
    auto first = RunIdle(t, c, 1000);
    ASSERT_EQ(first.size(), 1u);
    c.wall += static_cast<double>(p.jump_ms);
    auto fired = RunIdle(t, c, 10000);
    ASSERT_GE(fired.size(), 8u);
    // It keeps ticking at once (no waiting out an hour the clock went back) ...
    EXPECT_LE(t.NextDeadline(c.Now()) - c.mono, 1000);
    EXPECT_LE(fired.size(), 11u);
    // ... once in each wall-clock second, just after the second begins (after a jump forward the
    // first tick comes at once, to show the new time).
    for (size_t i = 0; i < fired.size(); ++i) {
        if (i > 0 || p.jump_ms <= 0) {
            EXPECT_GE(fired[i] % 1000, TimerTable::kSecondOffset) << i;
            EXPECT_LT(fired[i] % 1000, 100) << i;
        }
        if (i) {
            EXPECT_NE(fired[i] / 1000, fired[i - 1] / 1000) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, WallClockChanges,
                         ::testing::Values(JumpCase{"steady", 0, 1.0}, JumpCase{"back_an_hour", -3600000, 1.0},
                                           JumpCase{"back_half_a_second", -500, 1.0},
                                           JumpCase{"forward_ten_and_a_half_seconds", 10500, 1.0},
                                           JumpCase{"wall_clock_runs_slow", 0, 0.99},
                                           JumpCase{"wall_clock_runs_fast", 0, 1.01}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, SixteenTimersAtMostAndRestartingOneTakesNoNewSlot) {
    TimerTable t;
    FakeClocks c;
    for (uint16_t id = 1; id <= TimerTable::kMaxTimers; ++id) EXPECT_EQ(t.Set(7, id, 1000, nullptr, c.Now()), id);
    EXPECT_EQ(t.Set(7, 99, 1000, nullptr, c.Now()), 0);
    EXPECT_EQ(t.Set(8, 1, 1000, nullptr, c.Now()), 0);
    EXPECT_EQ(t.Set(7, 3, 500, nullptr, c.Now()), 3);  // the same timer again
    EXPECT_TRUE(t.Kill(7, 3));
    EXPECT_FALSE(t.Kill(7, 3));
    EXPECT_EQ(t.Set(8, 1, 1000, nullptr, c.Now()), 1);
    t.KillWindow(7);
    EXPECT_EQ(t.Count(), 1u);
}

TEST(Timers, AZeroPeriodIsTheSystemTick) {
    TimerTable t;
    FakeClocks c;
    t.Set(7, 1, 0, nullptr, c.Now());
    EXPECT_EQ(t.NextDeadline(c.Now()) - c.mono, TimerTable::kMinPeriod);
}

}  // namespace
}  // namespace platform::user
