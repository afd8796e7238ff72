// The virtual desktop's state: the screen and its windows in stacking order, the active window, the
// virtual clocks, the input queue, the instance locks, and the lock-step handshake between the test
// thread and the program thread. Shared by the VirtualDesktop facade and every driver opened on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "driver/driver.h"
#include "driver/screen_mapping.h"
#include "driver/virtual/virtual_desktop.h"

namespace platform::virtual_desktop {

struct WindowRecord {
    VirtualWindow info;
    Surface pixels;                  // ours: what the program presented
    uint64_t driver = 0;             // ours: the driver that made it
    // Ours: texts named by Driver::TraceText, the latest kept in a ring whose strings are reused.
    std::vector<std::string> trace;
    size_t trace_next = 0;   // where the next text goes
    size_t trace_count = 0;  // how many of the ring's strings hold a text
};

// Thrown out of a program's wait to unwind a program that will not end.
struct Abandoned {};

// Ends the process with a message: a test that cannot go on (the program hangs, the API is misused).
[[noreturn]] void Fail(const std::string& message);

// Every member is guarded by `mu`, which callers hold; the lock-step functions take the lock as a
// parameter because they wait on it.
class World {
public:
    explicit World(Size screen_size);
    ~World();

    mutable std::mutex mu;

    // ---- the screen and its windows
    Size screen;                                    // the display, in its own pixels
    int scale = 1;                                  // each program pixel shown as scale x scale
    std::optional<Rect> primary_monitor;            // the program's screen; none: the whole display
    Pixel background = VirtualDesktop::kDefaultBackground;
    std::map<NativeWindow, WindowRecord> windows;  // by id, which is creation order
    std::vector<NativeWindow> stack;                // every window, bottom first
    NativeWindow active = 0;
    std::string own_program;                        // program file of our own windows

    // How the program's screen lies on the display.
    ScreenMapping Mapping() const { return ScreenMapping(primary_monitor.value_or(Rect{0, 0, screen.width, screen.height}), scale); }

    NativeWindow Add(WindowRecord record);          // at the top; returns its new id
    void Remove(NativeWindow w);
    void Raise(NativeWindow w);
    WindowRecord* Find(NativeWindow w);
    const WindowRecord* Find(NativeWindow w) const;
    WindowRecord& Require(NativeWindow w, const char* what);  // Fail when w is unknown
    NativeWindow TopAt(Point p) const;              // visible window on top at p
    NativeWindow Topmost() const;                   // visible top-level window on top
    std::vector<NativeWindow> VisibleTopFirst() const;
    Surface Compose() const;
    // The active window changes from outside the program (the user, another program): our surface
    // losing it gets FocusOut, ours gaining it FocusIn.
    void ActivateFromOutside(NativeWindow w);

    // ---- instance locks: name -> the driver holding it (0: another, imaginary instance)
    std::map<std::string, uint64_t> locks;
    uint64_t next_driver = 1;
    void CloseDriver(uint64_t driver);

    // ---- clocks: the wall clock is the monotonic clock plus an offset
    int64_t mono = VirtualDesktop::kStartMonotonicMs;
    int64_t wall_offset = VirtualDesktop::kStartWallClockMs - VirtualDesktop::kStartMonotonicMs;
    int64_t Wall() const { return mono + wall_offset; }
    void MoveClockTo(int64_t mono_ms) {
        if (mono_ms > mono) mono = mono_ms;
    }

    // ---- input
    std::deque<Event> queue;
    bool display_gone = false;
    Point pointer;
    NativeWindow grab = 0;      // the window a held button was pressed on
    bool button_held = false;
    void Queue(Event e);        // stamps time and pointer

    // ---- lock-step (lockstep.cpp)
    enum class Turn { Test, Program };
    std::condition_variable cv;
    std::chrono::milliseconds watchdog{VirtualDesktop::kWatchdogSeconds * 1000};
    Turn turn = Turn::Test;
    std::thread thread;
    std::thread::id program_thread;
    bool running = false;
    bool exited = false;
    bool abandon = false;
    int exit_code = 0;
    bool advancing = false;
    int64_t advance_target = 0;
    int64_t allow_until = -1;   // direct use: how far a wait may move the clock
    uint64_t fruitless = 0;     // direct use: waits in a row that had nothing to give

    // Runs the program (if one runs) until it waits with nothing to do or ends. Test thread only.
    void RunUntilIdle(std::unique_lock<std::mutex>& lock);
    // Moves time forward by ms, stepping through the program's deadlines.
    void Advance(std::unique_lock<std::mutex>& lock, int64_t ms);
    // Driver::WaitEvent, on whichever thread calls it.
    Event Wait(std::unique_lock<std::mutex>& lock, int64_t deadline_ms);
    void StartThread(std::unique_lock<std::mutex>& lock, VirtualDesktop::Program program,
                     std::unique_ptr<Driver> driver);
    // Terminate, then unwind if need be; returns the exit code.
    int End(std::unique_lock<std::mutex>& lock);
    void Join(std::unique_lock<std::mutex>& lock);
    bool OnProgramThread() const { return running && std::this_thread::get_id() == program_thread; }

private:
    // What a wait can give at once: the display's end, the next input, or a timeout when the
    // deadline has passed or lies no later than horizon_ms (how far the test lets the clock move;
    // negative: not at all), the clock moved to it. Input or a moved clock ends a run of fruitless
    // waits. nullopt when nothing is due.
    std::optional<Event> TakeDue(int64_t deadline_ms, int64_t horizon_ms);
    Event WaitLockStep(std::unique_lock<std::mutex>& lock, int64_t deadline_ms);
    Event WaitDirect(int64_t deadline_ms);
    void HandToProgram(std::unique_lock<std::mutex>& lock);
    void ThreadMain(VirtualDesktop::Program program, std::unique_ptr<Driver> driver);
    NativeWindow next_id_ = 0x100;
};

}  // namespace platform::virtual_desktop
