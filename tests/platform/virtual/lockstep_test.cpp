// The virtual desktop's lock-step runner and clocks: time moves only when the test says so, every
// deadline within an advance is reached in order, and programs start, end and are ended cleanly.
#include <gtest/gtest.h>

#include <atomic>

#include "driver/virtual/virtual_desktop.h"
#include "program_fixture.h"

namespace platform {
namespace {

using testing::Ticker;
using testing::TickerLog;
using testing::TickerOptions;

// Each clock has its own starting value, so the tests compare offsets from the start and not the
// raw readings.
constexpr int64_t kMono0 = VirtualDesktop::kStartMonotonicMs;
constexpr int64_t kWall0 = VirtualDesktop::kStartWallClockMs;

// One run of the ticker: the steps by which time is advanced, and the ticks that must result from
// them together.
struct AdvanceCase {
    const char* name;
    std::vector<int64_t> advances;
    std::vector<int64_t> ticks;  // monotonic offsets from the start at which the ticker ticked
};

TEST(VirtualLockStep, EachDeadlineWithinAnAdvanceIsReachedInOrder) {
    // A deadline that falls exactly at the end of an advance counts as reached: 1000 gives a tick
    // and 999 none. Time left over carries on, so 1500 gives the tick at 1000, and 500 more gives
    // the one at 2000.
    const AdvanceCase cases[] = {
        {"five seconds", {5000}, {1000, 2000, 3000, 4000, 5000}},
        {"just short", {999}, {}},
        {"exactly one", {1000}, {1000}},
        {"split across advances", {1500, 500}, {1000, 2000}},
        {"many small steps", {250, 250, 250, 250, 250, 250, 250, 250}, {1000, 2000}},
        {"nothing", {0}, {}},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TickerLog log;  // outlives the desktop, which ends the program
        VirtualDesktop desk;
        desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
        int64_t total = 0;
        for (int64_t a : c.advances) {
            desk.Advance(a);
            total += a;
        }
        // The times are those the program read at each tick. One advance of 5000 must therefore
        // show it 1000, 2000 and so on, and not 5000 five times over.
        std::vector<int64_t> offsets;
        for (size_t i = 0; i < log.tick_mono.size(); ++i) {
            offsets.push_back(log.tick_mono[i] - kMono0);
            EXPECT_EQ(log.tick_wall[i] - kWall0, log.tick_mono[i] - kMono0) << "wall and monotonic moved apart";
        }
        EXPECT_EQ(offsets, c.ticks);
        // The clock ends at the full sum even when the last stretch held no deadline, as with 999.
        EXPECT_EQ(desk.MonotonicMs(), kMono0 + total);
        EXPECT_EQ(desk.WallClockMs(), kWall0 + total);
    }
}

// Running the program and sending it input are the calls that could let time slip by. After all of
// them both clocks must still show their starting values.
TEST(VirtualLockStep, TimeStandsStillUnlessAdvanced) {
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
    desk.RunUntilIdle();
    desk.Click({20, 30});
    desk.Key('A');
    EXPECT_TRUE(log.tick_mono.empty());
    EXPECT_EQ(desk.MonotonicMs(), kMono0);
    EXPECT_EQ(desk.WallClockMs(), kWall0);
}

TEST(VirtualLockStep, SettingTheWallClockLeavesTheMonotonicClockAlone) {
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
    // A full day in milliseconds: 24 * 60 * 60 * 1000. One more second makes the 86401000 expected
    // at the tick.
    desk.SetWallClockMs(86400000);  // 1970-01-02
    desk.Advance(1000);
    // The ticker's deadline is on the monotonic clock, so the jump in wall time neither brings the
    // tick forward nor adds more of them.
    ASSERT_EQ(log.tick_wall.size(), 1u);
    EXPECT_EQ(log.tick_wall[0], 86401000);
    EXPECT_EQ(log.tick_mono[0], kMono0 + 1000);
}

// Start comes back only when the program has reached its first wait. By then its surface exists
// and is drawn, so the test can read the log and the screen straight away.
TEST(VirtualLockStep, StartRunsTheProgramUntilItFirstWaits) {
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
    EXPECT_TRUE(desk.Running());
    EXPECT_FALSE(desk.Exited());
    ASSERT_NE(log.surface, 0u);
    std::optional<VirtualWindow> w = desk.Window(log.surface);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->rect, Rect::FromSize(10, 20, 100, 30));
    // The surface's top left corner, which shows its fill colour.
    EXPECT_EQ(desk.ScreenPixel({10, 20}), 0x112233u);
}

// The program returns without destroying its surface or giving up its instance lock, so both have
// to be cleared away by its ending. It never waits for input, so Start returns once it is over.
TEST(VirtualLockStep, AProgramThatReturnsEndsWithItsCodeAndLeavesNothingBehind) {
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) {
        SurfaceSpec wanted;
        wanted.rect = Rect::FromSize(0, 0, 10, 10);
        d->ShowSurface(d->CreateSurface(wanted), false);
        EXPECT_TRUE(d->ClaimSingleInstance("solo"));
        return 7;
    });
    EXPECT_TRUE(desk.Exited());
    EXPECT_FALSE(desk.Running());
    EXPECT_EQ(desk.ExitCode(), 7);
    EXPECT_TRUE(desk.Surfaces().empty());
    EXPECT_TRUE(desk.InstanceLocks().empty());
}

TEST(VirtualLockStep, TerminateEndsTheProgramThroughItsOwnLoop) {
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
    // This is the ticker's own exit code for a Terminate event, which shows that it left through
    // its loop and was not cut off.
    EXPECT_EQ(desk.Terminate(), 3);
    EXPECT_TRUE(desk.Exited());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].type, Event::Type::Terminate);
}

// Terminate must end even a program that goes on waiting after being asked to stop. The desktop
// then reports -1 as the exit code, but the program's stack is still unwound, so its local objects
// are destroyed.
TEST(VirtualLockStep, AProgramThatIgnoresTerminateIsUnwound) {
    // Written on the program's thread and read on the test's, hence atomic.
    std::atomic<bool> cleaned_up{false};
    struct Cleanup {
        std::atomic<bool>& flag;
        ~Cleanup() { flag = true; }
    };
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&](std::unique_ptr<Driver> d) {
        // Lives on the program's stack. Its destructor is the only thing that sets the flag, so a
        // thread simply dropped in mid-wait would leave it false.
        Cleanup c{cleaned_up};
        TickerOptions o;
        o.ignore_terminate = true;
        return Ticker(std::move(d), log, o);
    });
    EXPECT_EQ(desk.Terminate(), -1);
    EXPECT_TRUE(cleaned_up);
    EXPECT_TRUE(desk.Surfaces().empty());
}

TEST(VirtualLockStep, TheDesktopEndsAProgramStillRunningWhenItGoes) {
    // Declared outside the inner block, because it is read after the desktop is gone.
    TickerLog log;
    std::atomic<bool> ended{false};
    {
        VirtualDesktop desk;
        desk.Start([&](std::unique_ptr<Driver> d) {
            int code = Ticker(std::move(d), log);
            // Reached only if the ticker returns normally, so the flag tells an orderly end from
            // an unwound one.
            ended = true;
            return code;
        });
    }
    EXPECT_TRUE(ended);
    ASSERT_FALSE(log.events.empty());
    // The desktop's destructor asks the program to end in the same way as a call to Terminate
    // does.
    EXPECT_EQ(log.events.back().type, Event::Type::Terminate);
}

TEST(VirtualLockStep, ALostDisplayEndsTheProgram) {
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
    desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
    // The program is already over when this returns, with no further call needed to let it notice.
    desk.LoseDisplay();
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 1);
}

// Each run claims the same name and reports the outcome as its exit code, 10 for success and 20
// for failure. The second 10 shows that the first lock was released when its program ended.
TEST(VirtualLockStep, ProgramsCanRunOneAfterAnother) {
    VirtualDesktop desk;
    auto claim = [](std::unique_ptr<Driver> d) { return d->ClaimSingleInstance("app") ? 10 : 20; };
    desk.Start(claim);
    EXPECT_EQ(desk.ExitCode(), 10);
    desk.Start(claim);
    EXPECT_EQ(desk.ExitCode(), 10) << "the first program's lock outlived it";
    // The lock is now held by the desktop itself and not by a program, so the ending of earlier
    // runs doesn't release it and the next claim fails.
    desk.HoldInstanceLock("app");
    desk.Start(claim);
    EXPECT_EQ(desk.ExitCode(), 20);
}

TEST(VirtualLockStepDeath, AProgramThatNeverWaitsFailsTheTestAfterTheWatchdog) {
    // The desktop runs the program on a thread of its own. The threadsafe style starts the test
    // binary afresh for the child process instead of only forking, which is unreliable once
    // threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            VirtualDesktop desk;
            desk.SetWatchdog(std::chrono::milliseconds(200));
            std::atomic<bool> stop{false};
            desk.Start([&stop](std::unique_ptr<Driver>) {
                // Nothing ever sets the flag, so only the watchdog can end this. Reading an atomic
                // each time round keeps the loop from being one the compiler may assume to finish.
                while (!stop) {
                }
                return 0;
            });
        },
        "did not come back to wait for input");
}

// Advance waits for the program to come back to its wait. Called by the program itself it would be
// waiting for its own thread, so it stops with a message instead of hanging.
TEST(VirtualLockStepDeath, ScriptCallsFromTheProgramThreadAreRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            VirtualDesktop desk;
            desk.Start([&desk](std::unique_ptr<Driver>) {
                // The return after this line is there for the lambda's result type; the process is
                // expected to die in the call.
                desk.Advance(1000);
                return 0;
            });
        },
        "from the program's own thread");
}

// A second driver opened on the test's thread shares the desktop with the running program. An
// endless wait there could take events meant for that program, so it ends the process with a
// message.
TEST(VirtualLockStepDeath, WaitingOnTheTestThreadWhileAProgramRunsIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TickerLog log;
            VirtualDesktop desk;
            desk.Start([&log](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log); });
            std::unique_ptr<Driver> mine = desk.OpenDriver();
            mine->WaitEvent(-1);
        },
        "would take the program's input");
}

}  // namespace
}  // namespace platform
