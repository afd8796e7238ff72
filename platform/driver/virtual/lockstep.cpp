// The virtual desktop's lock-step runner: the program thread runs only while the test thread waits
// in RunUntilIdle, and hands the turn back whenever it waits for input with nothing to do. Time moves
// only in Advance (through each deadline in order) or, in direct use, as far as the test allowed.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "driver/virtual/world.h"

namespace platform::virtual_desktop {

namespace {

// Direct use: this many waits in a row with nothing to give means the caller loops forever.
constexpr uint64_t kFruitlessLimit = 1000000;

}  // namespace

// Passes the turn over and sleeps until it comes back. Waiting on cv releases the lock, which is
// what lets the program thread run, and the lock is held again on return. The predicate ignores
// spurious wakeups; the turn comes back from WaitLockStep when the program is idle or from
// ThreadMain when it has ended.
void World::HandToProgram(std::unique_lock<std::mutex>& lock) {
    turn = Turn::Program;
    cv.notify_all();
    bool back = cv.wait_for(lock, watchdog, [this] { return turn == Turn::Test; });
    if (!back)
        Fail("the program did not come back to wait for input within " + std::to_string(watchdog.count()) +
             " ms (it loops without waiting, or it is stuck)");
}

void World::RunUntilIdle(std::unique_lock<std::mutex>& lock) {
    if (!running) return;
    // The program's own thread would otherwise wait here for a turn that only it can give back,
    // until the watchdog ran out.
    if (std::this_thread::get_id() == program_thread)
        Fail("a test-script call that runs the program was made from the program's own thread");
    HandToProgram(lock);
}

// Lets the program meet its deadlines one at a time. From mono 1000000, Advance(5000) sets the
// target 1005000; a program waiting for 1001000 has the clock moved exactly there, runs, and waits
// again, until its next deadline lies past the target.
void World::Advance(std::unique_lock<std::mutex>& lock, int64_t ms) {
    if (ms < 0) Fail("Advance by a negative time");
    int64_t target = mono + ms;
    if (running) {
        advancing = true;
        advance_target = target;
        RunUntilIdle(lock);
        // Cleared so that a later RunUntilIdle hands over the turn without letting any time pass.
        advancing = false;
    }
    // Covers the rest of the span after the last deadline served, or the whole span when no
    // program runs.
    MoveClockTo(target);
    fruitless = 0;
}

Event World::Wait(std::unique_lock<std::mutex>& lock, int64_t deadline_ms) {
    if (OnProgramThread()) return WaitLockStep(lock, deadline_ms);
    if (running)
        Fail("the platform waited for input on the test's thread while a program runs on the desktop "
             "(it would take the program's input)");
    return WaitDirect(deadline_ms);
}

// Gives what a wait can return now, or nothing if the caller has to wait. A lost display comes
// before queued input, and queued input before a deadline. A negative deadline means none, and a
// reached deadline returns the event with its default type.
std::optional<Event> World::TakeDue(int64_t deadline_ms, int64_t horizon_ms) {
    Event e;
    e.time_ms = mono;
    if (display_gone) {
        e.type = Event::Type::DisplayGone;
        return e;
    }
    if (!queue.empty()) {
        e = queue.front();
        queue.pop_front();
        fruitless = 0;
        return e;
    }
    if (deadline_ms < 0) return std::nullopt;
    if (deadline_ms <= mono) return e;
    // The clock jumps to the deadline only within the horizon. A horizon of -1 permits no jump,
    // since the deadline is known to be non-negative here.
    if (deadline_ms <= horizon_ms) {
        MoveClockTo(deadline_ms);
        e.time_ms = mono;
        fruitless = 0;
        return e;
    }
    return std::nullopt;
}

Event World::WaitLockStep(std::unique_lock<std::mutex>& lock, int64_t deadline_ms) {
    for (;;) {
        // Tested after each wakeup and before any event, so an abandoned program unwinds from its
        // wait even with input still queued. ThreadMain catches the exception.
        if (abandon) throw Abandoned{};
        if (std::optional<Event> e = TakeDue(deadline_ms, advancing ? advance_target : -1)) return *e;
        // Idle: the test's turn until it lets the program run again.
        turn = Turn::Test;
        cv.notify_all();
        cv.wait(lock, [this] { return turn == Turn::Program; });
    }
}

Event World::WaitDirect(int64_t deadline_ms) {
    if (std::optional<Event> e = TakeDue(deadline_ms, allow_until)) return *e;
    // Counts waits that gave nothing. TakeDue clears the count when it delivers queued input or
    // moves the clock, so only a long fruitless run reaches the limit.
    if (++fruitless >= kFruitlessLimit)
        Fail("the platform waited " + std::to_string(kFruitlessLimit) +
             " times for input that the test never gives (no program thread; queue input or "
             "AllowWaitUntil first)");
    Event e;
    e.time_ms = mono;
    return e;
}

void World::StartThread(std::unique_lock<std::mutex>& lock, VirtualDesktop::Program program,
                        std::unique_ptr<Driver> driver) {
    if (running) Fail("Start while a program still runs");
    if (OnProgramThread()) Fail("Start from the program's own thread");
    // The previous thread has ended but may still be joinable, and assigning to a joinable
    // std::thread would terminate the process.
    Join(lock);
    running = true;
    exited = false;
    abandon = false;
    exit_code = 0;
    // The new thread stays in its first wait until HandToProgram flips this. The lock is held
    // throughout, so program_thread is set before any program code runs.
    turn = Turn::Test;
    thread = std::thread(&World::ThreadMain, this, std::move(program), std::move(driver));
    program_thread = thread.get_id();
    HandToProgram(lock);
}

void World::ThreadMain(VirtualDesktop::Program program, std::unique_ptr<Driver> driver) {
    {
        std::unique_lock<std::mutex> lock(mu);
        cv.wait(lock, [this] { return turn == Turn::Program; });
    }
    int code = -1;
    // Only Abandoned is caught, giving exit code -1; any other exception leaves the thread
    // function and ends the process.
    try {
        code = program(std::move(driver));
    } catch (const Abandoned&) {
        code = -1;
    }
    driver.reset();
    // Destroys the callable and its captures before running is cleared, so that cleanup is over
    // when the test sees the program ended.
    program = nullptr;
    std::lock_guard<std::mutex> lock(mu);
    running = false;
    exited = true;
    exit_code = code;
    turn = Turn::Test;
    cv.notify_all();
}

// With nothing running, this just returns the stored exit code, so the destructor can call it
// again after Terminate.
int World::End(std::unique_lock<std::mutex>& lock) {
    if (!running) return exit_code;
    if (OnProgramThread()) Fail("Terminate from the program's own thread");
    Event e;
    e.type = Event::Type::Terminate;
    Queue(e);
    RunUntilIdle(lock);
    if (running) {
        std::fprintf(stderr, "virtual desktop: the program did not end on Terminate; unwinding it\n");
        // Each turn now makes the program's wait throw. The loop covers a program that catches the
        // exception and waits again.
        abandon = true;
        while (running) HandToProgram(lock);
    }
    return exit_code;
}

void World::Join(std::unique_lock<std::mutex>& lock) {
    if (!thread.joinable()) return;
    if (running) Fail("joining a program that still runs");
    // mu is released while join blocks, so the ending thread cannot get stuck on it.
    lock.unlock();
    thread.join();
    lock.lock();
    // The system may reuse the id of a joined thread, so a stale one could match an unrelated
    // thread.
    program_thread = std::thread::id();
}

}  // namespace platform::virtual_desktop
