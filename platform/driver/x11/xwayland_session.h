// X11 driver: whether the X server is a Wayland compositor's XWayland: the window manager's facts
// use it, and the single-instance lock reaches past the X display only then (a native Wayland
// clock may share that session).
#pragma once

#include "connection.h"

namespace platform::x11 {

// By what the server shows: the XWAYLAND extension or RandR outputs named as XWayland names them.
bool IsXWaylandServer(Connection& c);

}  // namespace platform::x11
