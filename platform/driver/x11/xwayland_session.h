// X11 driver: whether the X server is a Wayland compositor's XWayland, whose session a native
// Wayland clock may share: only then does the single-instance lock reach past the X display.
#pragma once

#include "connection.h"

namespace platform::x11 {

// By what the server shows: the XWAYLAND extension or RandR outputs named as XWayland names them.
bool IsXWaylandServer(Connection& c);

}  // namespace platform::x11
