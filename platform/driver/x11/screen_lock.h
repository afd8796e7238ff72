// X11 driver: whether the screen is locked or blanked, so that nothing of ours is lifted over a
// screen locker: the server's own screen saver is on (MIT-SCREEN-SAVER), or another client shows
// a window that covers the whole screen outside the window manager (override-redirect), which is
// how X11 screen lockers and screen-saver programs show themselves.
#pragma once

#include "xlib.h"

#include <functional>

#include "connection.h"

namespace platform::x11 {

class ScreenLock {
public:
    explicit ScreenLock(Connection& c);
    // `ours` tells our own windows, which never count.
    bool Locked(const std::function<bool(Window)>& ours);

private:
    bool ServerSaverOn();
    bool HoldsManagedClient(Window w);
    bool ManagersOwn(Window w);  // made by the window manager itself

    Connection& c_;
    bool have_saver_extension_ = false;
};

}  // namespace platform::x11
