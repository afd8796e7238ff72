// Tests of the X11 driver: what the screen shows, read by another client from the root window.
#pragma once

#include "driver/x11/xlib.h"

#include "base/geometry.h"
#include "base/surface.h"

namespace platform::x11::testing {

// The root's pixels in a rectangle, as 0x00RRGGBB.
inline Surface RootPixels(Display* d, const Rect& r) {
    Surface s(r.Width(), r.Height());
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.left, r.top, r.Width(), r.Height(), AllPlanes, ZPixmap);
    if (!image) return s;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) s.Set(x, y, static_cast<Pixel>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return s;
}

}  // namespace platform::x11::testing
