// The display-driver interface: only what a display must do. Everything else (the window tree,
// z-order of our own windows, queues, timers, painting, menus, dialogs) lives above it.
// A driver shows surfaces the platform has rendered and reports input; it never draws on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/resource_set.h"
#include "base/surface.h"

namespace platform {

// A top-level window on the screen, ours or another program's, as the driver names it. 0 is none.
using NativeWindow = uint64_t;

enum class SurfaceKind {
    TopLevel,  // an ordinary top-level window (managed by a window manager where one runs)
    Popup,     // menus, drop-down lists, desktop icons: never managed, never focused by the screen
};

struct SurfaceSpec {
    SurfaceKind kind = SurfaceKind::TopLevel;
    Rect rect;              // screen position and size
    std::string title;
    NativeWindow owner = 0;  // the surface this one belongs to (transient-for), or 0
    bool dialog = false;     // a top-level dialog or message box, told to the window manager as one
    std::optional<IconImage> icon;  // a top-level window's class icon, for taskbars
};

enum class MouseButton { Left, Right, Middle };

enum Modifier : unsigned {
    kModShift = 1,
    kModControl = 2,
    kModAlt = 4,
};

struct Event {
    enum class Type {
        None,          // the deadline passed with nothing to report
        ButtonDown,
        ButtonUp,
        Motion,
        KeyDown,
        KeyUp,
        FocusIn,       // one of our surfaces got the input focus
        FocusOut,      // it lost it
        CloseRequest,  // the window manager asks a surface to close
        DisplayGone,   // the display connection is lost: shut down
        Terminate,     // the process was asked to end (a signal): shut down
        // The program's screen changed under it (resized, a monitor plugged or unplugged, another
        // primary): ScreenSize and WorkArea say what it is now. Surfaces stay where the display has
        // them until they are moved, which places them on the new screen.
        ScreenChanged,
    };
    Type type = Type::None;
    NativeWindow window = 0;  // the surface the event is for
    Point screen;             // pointer position in screen coordinates
    MouseButton button = MouseButton::Left;
    unsigned modifiers = 0;   // Modifier bits held when the event happened
    uint16_t vk = 0;          // virtual-key code of a key event
    uint8_t ch = 0;           // the Latin-1 character the key types, 0 if none
    int64_t time_ms = 0;      // monotonic time of the event
};

class Driver {
public:
    virtual ~Driver() = default;

    virtual Size ScreenSize() = 0;
    // The part of the screen free of panels, where desktop icons go; the whole screen by default.
    virtual Rect WorkArea() {
        Size s = ScreenSize();
        return Rect{0, 0, s.width, s.height};
    }

    // Surfaces: one for each of our top-level windows and popups.
    virtual NativeWindow CreateSurface(const SurfaceSpec& wanted) = 0;
    virtual void DestroySurface(NativeWindow w) = 0;
    virtual void MoveSurface(NativeWindow w, const Rect& rect) = 0;
    virtual void SetSurfaceTitle(NativeWindow w, const std::string& title) = 0;
    // Shows the surface. With activate false it must not take the input focus.
    virtual void ShowSurface(NativeWindow w, bool activate) = 0;
    virtual void HideSurface(NativeWindow w) = 0;
    // Lifts the surface above every other top-level window of the screen without activating it.
    virtual void RaiseSurface(NativeWindow w) = 0;
    // Gives the surface the input focus (a click on it, SetActiveWindow).
    virtual void ActivateSurface(NativeWindow w) = 0;
    // Shows `dirty` (surface coordinates) of the surface's pixels; pixels are copied before it returns.
    virtual void Present(NativeWindow w, const Surface& pixels, const Rect& dirty) = 0;

    // The next input event, or Type::None once the monotonic clock reaches deadline_ms
    // (a deadline below 0 waits for input alone).
    virtual Event WaitEvent(int64_t deadline_ms) = 0;

    // The whole screen, every program's windows.
    virtual NativeWindow ActiveWindow() = 0;   // the top-level window with the focus, or 0
    virtual NativeWindow TopmostWindow() = 0;  // the highest top-level window in the stacking order, or 0
    virtual NativeWindow Owner(NativeWindow w) = 0;  // its owner (transient-for), or 0
    // The program file of the process that owns the window; nothing when it cannot be known.
    virtual std::optional<std::string> ProgramFile(NativeWindow w) = 0;

    virtual int64_t WallClockMs() = 0;  // milliseconds since 1970, UTC
    virtual int64_t MonotonicMs() = 0;  // a clock that never goes back

    // Claims the lock that only one running instance may hold; false when another holds it.
    virtual bool ClaimSingleInstance(const std::string& name) = 0;

    // Test-only: the platform names text it drew on a surface, for a driver that lets tests read it
    // (the virtual desktop). Other drivers ignore it.
    virtual void TraceText(NativeWindow w, std::string_view text) {
        (void)w;
        (void)text;
    }
};

}  // namespace platform
