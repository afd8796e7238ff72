// X11 driver: a top-level window's icon for the window manager and taskbars: _NET_WM_ICON (ARGB,
// transparent where the icon's mask says) and the older WM_HINTS icon pixmap with its mask.
#pragma once

#include "xlib.h"

#include <functional>

#include "base/resource_set.h"
#include "connection.h"

namespace platform::x11 {

// The server's pixmaps behind WM_HINTS' icon, freed with the window.
struct IconPixmaps {
    Pixmap picture = 0;
    Pixmap mask = 0;
};

// Writes _NET_WM_ICON on `w` and makes the pixmaps; `server_pixel` turns 0x00RRGGBB into a pixel
// of the window's visual of `depth` bits.
IconPixmaps SetWindowIcon(Connection& c, Window w, const IconImage& icon, Visual* visual, int depth,
                          const std::function<unsigned long(Pixel)>& server_pixel);
void FreeIconPixmaps(Connection& c, const IconPixmaps& pixmaps);

}  // namespace platform::x11
