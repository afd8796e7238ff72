// X11 driver: the work area of the current desktop (_NET_WORKAREA), the screen less the panels of
// the window manager; the whole screen when no window manager says.
#pragma once

#include "base/geometry.h"
#include "connection.h"

namespace platform::x11 {

Rect WorkArea(Connection& c);

}  // namespace platform::x11
