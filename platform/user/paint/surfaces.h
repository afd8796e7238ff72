// How GDI reaches the pixels of a window: USER owns each top-level window's surface and
// answers for it by window handle, so a device context never holds a pointer that can go stale.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "base/surface.h"
#include "driver/driver.h"

namespace platform::user {

// The surface that holds `hwnd`'s pixels (its top-level window's), or nullptr when the window is
// gone, hidden without a surface, or not ours.
Surface* SurfaceOf(uint16_t hwnd);

// Tells USER that `rect` (surface coordinates) of `hwnd`'s surface changed and must be presented.
void DamageSurface(uint16_t hwnd, const Rect& rect);

// The driver's surface that shows `hwnd` (its top-level window's), or 0 when the window is gone,
// has none, or is not ours.
NativeWindow NativeOf(uint16_t hwnd);

}  // namespace platform::user
