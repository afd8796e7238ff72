// X11 driver: telling a screen locker from the rest. A window manager's own frames may be
// override-redirect too (icewm, fluxbox, i3, awesome make them so), but a frame holds a managed
// client (a window with WM_STATE); a locker's window holds none. A manager's own full-screen
// window (herbstluftwm's frame of a tile) is the manager's client's, as its check window is.
#include "screen_lock.h"

#include <vector>

#include "ownership.h"
#include "properties.h"
#include "window_tree.h"

namespace platform::x11 {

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
    std::optional<Window> client = FindClient(c_, frame);
    return client && *client != 0;
}

bool ScreenLock::ManagersOwn(Window w) {
    auto check = ReadOneItem(c_, c_.root(), c_.atoms().net_supporting_wm_check, XA_WINDOW);
    return check && *check != 0 && SameClient(c_, static_cast<Window>(*check), w);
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
        if (covers && !HoldsManagedClient(w) && !ManagersOwn(w)) return true;
    }
    return false;
}

}  // namespace platform::x11
