// X11 driver: the other programs' windows on the screen: which is active, which is on top,
// who owns a window and which program file the process behind it runs.
#pragma once

#include "xlib.h"


#include <optional>
#include <string>

#include "connection.h"

namespace platform::x11 {

class ScreenWindows {
public:
    explicit ScreenWindows(Connection& c);

    // The top-level window with the keyboard focus, or 0.
    Window Active();
    // The highest managed top-level window in the stacking order, or 0.
    Window Topmost();
    // WM_TRANSIENT_FOR, or 0.
    Window Owner(Window w);
    // The executable of the process that owns the window, when it runs on this machine and is known.
    std::optional<std::string> ProgramFile(Window w);

    // The process id behind a window (0 when unknown), exposed for the tests.
    long ProcessOf(Window w);

private:
    bool WindowManagerRuns();
    Window ClientOf(Window frame);     // the application window inside a window manager's frame
    Window TopLevelOf(Window w);       // the child of the root that holds w
    Window TopmostFromTree();

    Connection& c_;
    bool have_xres_ = false;
};

}  // namespace platform::x11
