// Other programs' windows, the desktop window, GetDesktopWindow and GetTopWindow.
#include "user/windows/foreign.h"

#include <algorithm>

#include "state.h"
#include "user/windows/popup_surfaces.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Gives windows outside the program a handle in the same table as ours. HandleForNative tries a
// surface as one of our windows, then as a popup, and only then as a foreign window, which is
// remembered in Users().foreign. When that list is full, the entry used longest ago makes room,
// judged by a counter stamped on each use.
uint16_t ForeignHandle(NativeWindow native) {
    auto& u = Users();
    for (auto& e : u.foreign) {
        if (e.native == native && u.windows.Contains(e.hwnd)) {
            e.last_used = ++u.foreign_clock;
            return e.hwnd;
        }
    }
    // Entries whose handle is already gone are dropped first, so that they do not push out a live
    // one.
    std::erase_if(u.foreign, [&](const ForeignEntry& e) { return !u.windows.Contains(e.hwnd); });
    if (u.foreign.size() >= kMaxForeign) {
        auto oldest = std::min_element(u.foreign.begin(), u.foreign.end(),
                                       [](const ForeignEntry& a, const ForeignEntry& b) {
                                           return a.last_used < b.last_used;
                                       });
        u.windows.Remove(oldest->hwnd);
        u.foreign.erase(oldest);
    }
    Window w;
    w.foreign = true;
    w.native = native;
    w.style = WS_VISIBLE;
    uint16_t h = u.windows.Add(std::move(w));
    // Without a handle nothing is remembered, and the caller gets 0.
    if (h) u.foreign.push_back({native, h, ++u.foreign_clock});
    return h;
}

}  // namespace

uint16_t HandleForNative(NativeWindow native) {
    if (native == 0) return 0;
    if (uint16_t own = OwnWindowForNative(native)) return own;
    // A popup whose window is gone gives 0 here, so it does not pass for another program's window.
    if (auto popup = WindowOfPopup(native)) return *popup;
    return ForeignHandle(native);
}

uint16_t DesktopHandle() {
    auto& u = Users();
    if (!u.windows.Contains(u.desktop)) {
        Window w;
        w.desktop = true;
        w.style = WS_VISIBLE;
        u.desktop = u.windows.Add(std::move(w));
    }
    return u.desktop;
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND WINAPI GetDesktopWindow(void) {
    if (!Started()) return 0;
    return DesktopHandle();
}

HWND WINAPI GetTopWindow(HWND hwnd) {
    if (!Started()) return 0;
    if (hwnd == 0 || hwnd == DesktopHandle()) {
        if (Users().display_lost) return 0;
        return HandleForNative(State().driver->TopmostWindow());
    }
    if (!OwnWindow(hwnd)) return 0;
    auto children = ChildrenOf(hwnd);
    return children.empty() ? 0 : children.front();
}
