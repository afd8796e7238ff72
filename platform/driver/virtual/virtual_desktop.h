// The virtual desktop: an in-memory screen with virtual time, for tests and for rendering screens to
// PNG. A test script drives it as a user would (clicks, keys, other programs' windows, time passing)
// and reads back what the screen shows. It knows nothing of the program it runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/resource_set.h"
#include "base/surface.h"
#include "driver/driver.h"

namespace platform {

namespace virtual_desktop {
class World;
}

// One window on the virtual screen: one of ours (a surface made through a driver) or another program's.
struct VirtualWindow {
    NativeWindow id = 0;
    bool ours = false;
    SurfaceKind kind = SurfaceKind::TopLevel;
    Rect rect;                           // screen coordinates
    std::string title;
    NativeWindow owner = 0;
    bool visible = false;
    std::optional<std::string> program;  // the program file reported for it
    Pixel fill = 0;                      // another program's window: its colour
};

// How it runs a program. Lock-step: the program runs on a thread of its own, but only while the test
// thread is inside one of the calls below that let it run (Start, Advance, RunUntilIdle, the input
// calls, Activate, Terminate, LoseDisplay, ChangeScreen); each returns once the program waits for input
// with nothing left to do, or has ended. The others (Raise, AddWindow, the read-backs, ...) only
// look at or change the screen. Between those calls the program stands still, so the test may read anything,
// the program's own state included. A program that never comes back to wait within the watchdog
// (real time, generous) ends the test process with a message saying so.
//
// Time: the wall clock starts at kStartWallClockMs (2026-07-04 09:59:58 UTC) and the monotonic clock
// at kStartMonotonicMs; both stand still unless the test advances them. Advance(ms) steps through
// every deadline the program waits for within those ms, in order, letting the program run until idle
// at each; so a one-second timer ticks exactly five times over Advance(5000).
//
// Direct use, with no program thread (unit tests of the platform): a test opens a driver with
// OpenDriver and calls the platform on its own thread. WaitEvent then returns the queued input; with
// none queued it moves the clock to the deadline only when AllowWaitUntil covers it, and otherwise
// returns Type::None at once, so a test can never block. The input calls only queue events then.
// A wait on the test's thread while a program runs on the desktop stops the test: it would take
// the program's input.
class VirtualDesktop {
public:
    static constexpr int64_t kStartWallClockMs = 1783159198000;  // 2026-07-04 09:59:58 UTC
    static constexpr int64_t kStartMonotonicMs = 1000000;
    static constexpr Pixel kDefaultBackground = 0x008080;      // teal, as the 3.x desktop
    static constexpr int64_t kDoubleClickGapMs = 40;           // between the two clicks of DoubleClick
    static constexpr int kWatchdogSeconds = 120;

    explicit VirtualDesktop(Size screen = {640, 480});
    // Ends a program that still runs: Terminate first; one that then still does not end is unwound
    // out of its next wait.
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // ---- setting up
    void SetScreenSize(Size size);
    Size ScreenSize() const;
    // The program sees the primary monitor (the whole screen until one is set) as its screen, with
    // its top-left corner at 0,0 and each of its pixels shown as a factor x factor block, as a dense
    // display shows it. Everything this class takes and gives stays in the desktop's own pixels.
    void SetScale(int factor);
    void SetPrimaryMonitor(const Rect& monitor);
    void SetBackground(Pixel colour);
    // Sets the wall clock, as a user changing the system time would; the monotonic clock is unaffected.
    void SetWallClockMs(int64_t ms_since_1970_utc);
    // The program file reported for our own windows (default: the running executable).
    void SetOwnProgramFile(const std::string& path);
    // How long the test waits for the program to come back to waiting (kWatchdogSeconds by default).
    void SetWatchdog(std::chrono::milliseconds limit);
    // Makes the single-instance lock `name` held by another (imaginary) instance.
    void HoldInstanceLock(const std::string& name);
    std::vector<std::string> InstanceLocks() const;  // every name held, sorted

    // ---- the display changing under a running program, as RandR reports it: the screen takes
    // this size and primary monitor (none: the whole screen), the program's driver reports
    // Event::Type::ScreenChanged, and the program runs until idle. Windows stay where they are on
    // the screen, as no window manager moves them.
    void ChangeScreen(Size size, std::optional<Rect> primary_monitor = std::nullopt);

    // ---- drivers and programs
    // A driver on this desktop. Closing it (destroying the object) removes its remaining surfaces and
    // gives up its instance locks, as a process ending does.
    std::unique_ptr<Driver> OpenDriver();
    using Program = std::function<int(std::unique_ptr<Driver>)>;
    // Runs `program` on a program thread with a new driver, until it first waits for input or ends.
    // A previous program must have ended. What the program uses must outlive the desktop, whose
    // destructor ends the program (declare it before the desktop).
    void Start(Program program);
    // Start with platform::RunProgram(driver, resources, command_line): the linked program's WINMAIN.
    // `resources` must outlive the run.
    void StartProgram(const ResourceSet& resources, const std::string& command_line = "");
    bool Running() const;   // started and not ended
    bool Exited() const;    // started and ended
    int ExitCode() const;   // the program's result, once Exited
    // Asks the program to end (Event::Type::Terminate) and runs it until it ends; returns its exit code.
    int Terminate();
    // The display goes away: every later wait reports Event::Type::DisplayGone. Runs until idle or ended.
    void LoseDisplay();

    // ---- time
    int64_t WallClockMs() const;
    int64_t MonotonicMs() const;
    void Advance(int64_t ms);
    // Direct use only: WaitEvent may move the monotonic clock forward to a deadline up to this instant.
    void AllowWaitUntil(int64_t monotonic_ms);
    // Lets the program run until it waits with nothing to do (after changing its state from the test).
    void RunUntilIdle();

    // ---- input, as a user gives it. Each call runs the program until idle afterwards.
    // A press on another program's window activates and raises it (FocusOut to our active surface) and
    // reaches nothing of ours. A press on one of our surfaces is only delivered: the platform activates
    // its own windows itself (Driver::ActivateSurface). The release goes where the press went.
    void Click(Point screen, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
    void DoubleClick(Point screen, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
    void ButtonDown(Point screen, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
    void ButtonUp(Point screen, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
    void MoveMouse(Point screen, unsigned modifiers = 0);  // Motion to our window under the point
    // Keys go to the active window when it is ours, else to nobody. A key with modifiers is pressed
    // as a keyboard does it: the modifier keys down (VK_SHIFT, VK_CONTROL, VK_MENU), the key down with
    // its character, the key up, the modifiers up.
    void Key(uint16_t vk, unsigned modifiers = 0, uint8_t ch = 0);
    // Types each character as the key that gives it on a US keyboard (Shift where needed):
    // letters, digits, blank, punctuation, '\n' or '\r' as Enter, '\t' as Tab, '\b' as Backspace.
    void Type(const std::string& text);
    // The window manager's close button on one of our surfaces (Event::Type::CloseRequest).
    void RequestClose(NativeWindow ours);

    // ---- other programs' windows. Added at the top of the stacking order, shown, not active.
    NativeWindow AddWindow(const Rect& rect, std::optional<std::string> program_file, Pixel fill,
                           const std::string& title = "", NativeWindow owner = 0);
    void Raise(NativeWindow w);     // lifts any window (ours too, as another program could) without activating
    void Activate(NativeWindow w);  // activates and raises; FocusOut/FocusIn to ours as they change
    void Remove(NativeWindow other);
    void MoveWindow(NativeWindow other, const Rect& rect);
    void SetProgramFile(NativeWindow other, std::optional<std::string> program_file);

    // ---- what the screen shows
    Surface Screen() const;                            // composed, bottom to top
    Pixel ScreenPixel(Point p) const;                  // one pixel of Screen()
    std::vector<VirtualWindow> Windows() const;        // every window, ours and others, in creation order
    std::vector<VirtualWindow> Surfaces() const;       // ours only, in creation order
    std::optional<VirtualWindow> Window(NativeWindow w) const;
    NativeWindow FindSurface(const std::string& title) const;  // ours, newest first; 0 when none
    std::optional<Rect> SurfaceRect(NativeWindow ours) const;
    Surface SurfacePixels(NativeWindow ours) const;    // what the program last presented
    std::vector<NativeWindow> Stacking() const;        // visible windows, top first
    NativeWindow WindowAt(Point p) const;              // the visible window on top at p, or 0
    NativeWindow Active() const;
    // Test-only: the texts the platform said it drew on a surface (Driver::TraceText), oldest first.
    std::vector<std::string> TextTrace(NativeWindow ours) const;

private:
    void JoinProgram();
    std::shared_ptr<virtual_desktop::World> world_;
};

}  // namespace platform
