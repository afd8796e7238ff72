// X11 driver: telling a screen locker from the rest. A window manager's own frames may be
// override-redirect too (icewm, fluxbox, i3, awesome make them so), but a frame holds a managed
// client (a window with WM_STATE); a locker's window holds none.
#include "screen_lock.h"

#include <deque>
#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr int kMaxTreeSearch = 64;  // windows looked into when searching a frame for a client

std::vector<Window> ChildrenOf(Connection& c, Window w) {
    std::vector<Window> out;
    if (c.gone()) return out;
    ErrorTrap trap(c);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(c.display(), w, &root, &parent, &children, &count)) return out;
    out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

}  // namespace

ScreenLock::ScreenLock(Connection& c) : c_(c) {
    int event_base = 0, error_base = 0;
    have_saver_extension_ = XScreenSaverQueryExtension(c.display(), &event_base, &error_base);
}

bool ScreenLock::ServerSaverOn() {
    if (!have_saver_extension_ || c_.gone()) return false;
    XScreenSaverInfo info{};
    ErrorTrap trap(c_);
    if (!XScreenSaverQueryInfo(c_.display(), c_.root(), &info)) return false;
    return info.state == ScreenSaverOn;
}

bool ScreenLock::HoldsManagedClient(Window frame) {
    std::deque<Window> queue{frame};
    for (int looked = 0; !queue.empty() && looked < kMaxTreeSearch; ++looked) {
        Window w = queue.front();
        queue.pop_front();
        std::vector<unsigned long> state;
        ReadStatus s = ReadItems(c_, w, c_.atoms().wm_state, c_.atoms().wm_state, 2, state);
        if (s == ReadStatus::Ok || s == ReadStatus::TooLarge) return true;
        for (Window child : ChildrenOf(c_, w)) queue.push_back(child);
    }
    return false;
}

bool ScreenLock::Locked(const std::function<bool(Window)>& ours) {
    if (c_.gone()) return false;
    if (ServerSaverOn()) return true;
    Display* d = c_.display();
    int width = DisplayWidth(d, c_.screen()), height = DisplayHeight(d, c_.screen());
    for (Window w : ChildrenOf(c_, c_.root())) {
        XWindowAttributes a{};
        ErrorTrap trap(c_);
        if (!XGetWindowAttributes(d, w, &a)) continue;  // gone meanwhile
        if (!a.override_redirect || a.map_state != IsViewable || a.c_class == InputOnly || ours(w)) continue;
        bool covers = a.x <= 0 && a.y <= 0 && a.x + a.width + 2 * a.border_width >= width &&
                      a.y + a.height + 2 * a.border_width >= height;
        if (covers && !HoldsManagedClient(w)) return true;
    }
    return false;
}

}  // namespace platform::x11
