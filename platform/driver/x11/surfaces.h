// X11 driver: our surfaces as X windows. Each keeps a copy of the pixels last presented, so an
// Expose is answered from it at once, without asking the program to paint. Surfaces come in the
// program's coordinates; windows and their copies are in the root's, through the screen mapping.
#pragma once

#include "xlib.h"


#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "connection.h"
#include "driver/driver.h"
#include "driver/screen_mapping.h"
#include "lift.h"
#include "window_icon.h"
#include "window_manager.h"

namespace platform::x11 {

class Surfaces {
public:
    // Fails (valid() false, `error` set) when the screen cannot show 24-bit colour.
    Surfaces(Connection& c, const ScreenMapping& mapping, std::string& error);
    ~Surfaces();
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;
    bool valid() const { return gc_ != nullptr; }

    Window Create(const SurfaceSpec& wanted);
    void Destroy(Window w);
    void Move(Window w, const Rect& rect);
    void SetTitle(Window w, const std::string& title);
    // `time` is the server time of the input that led to showing it (0: none).
    void Show(Window w, bool activate, Time time);
    void Hide(Window w);
    // Lifts it over the other programs' windows without the focus (lift.h); `now_ms` is monotonic.
    void Raise(Window w, int64_t now_ms);
    // When the lift next has something to undo (-1: never), and undoing what is due.
    int64_t NextDeadline() const { return lift_.NextDeadline(); }
    void OnTime(int64_t now_ms) { lift_.DropDue(now_ms); }
    void Activate(Window w, Time time);
    void Present(Window w, const Surface& pixels, const Rect& dirty);

    bool Owns(Window w) const { return windows_.count(w) != 0; }
    bool IsTopLevel(Window w) const;
    // Events the loop passes on.
    void OnExpose(Window w, const Rect& area);
    void OnMapped(Window w, bool mapped);
    // The user clicked or typed in the window at this server time (EWMH's _NET_WM_USER_TIME).
    void OnUserInput(Window w, Time time);

private:
    struct Entry {
        SurfaceKind kind = SurfaceKind::TopLevel;
        Rect rect;                  // root coordinates
        bool shown = false;         // asked to be shown
        bool mapped = false;        // the server says it is mapped
        bool focus_on_map = false;  // give it the focus once it is mapped
        Time focus_time = 0;
        Window focus_before = 0;    // the window that had the focus when this one took it
        Surface backing;            // the pixels last presented, in the root's pixels
        IconPixmaps icon;           // WM_HINTS' icon
    };
    Entry* Find(Window w);
    void SetSizeHints(Window w, const Rect& rect);
    void SetIdentity(Window w, const SurfaceSpec& wanted);
    void PutArea(Window w, const Entry& e, const Rect& area);
    void PutDirect(Window w, const Surface& copy, const Rect& area);
    void Focus(Window w, Entry& e, Time time);
    // The window goes: if it still has the focus, the focus goes back to the window it came from.
    void GiveFocusBack(Window w, Entry& e);
    unsigned long ServerPixel(Pixel p) const;

    Connection& c_;
    const ScreenMapping& mapping_;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    bool direct_ = false;  // the server's pixels are ours as they are (0x00RRGGBB in 32 bits)
    std::vector<uint8_t> rows_;  // for those: the rows of an area being sent, kept between sends
    size_t max_request_bytes_ = 0;
    unsigned long red_mask_ = 0, green_mask_ = 0, blue_mask_ = 0;
    GC gc_ = nullptr;
    xcb_gcontext_t gcontext_ = 0;  // the same, as xcb names it
    std::map<Window, Entry> windows_;
    WindowManagerProfile profile_;  // of the window manager running when the latest top-level was made
    Lift lift_;
};

}  // namespace platform::x11
