// Device contexts on windows: USER asks GDI for one when a window is painted (BeginPaint, GetDC)
// and hands it back when done. The context draws into the window's surface through user::SurfaceOf.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace platform::gdi {

// A context that draws on `hwnd`'s surface with (0, 0) at `origin` (surface coordinates) and every
// pixel clipped to `clip` (surface coordinates). Returns 0 when no context can be had.
uint16_t CreateWindowDC(uint16_t hwnd, Point origin, const Rect& clip);

// Frees a context made by CreateWindowDC; false when `hdc` is not one.
bool ReleaseWindowDC(uint16_t hdc);

// The window a context made by CreateWindowDC draws on, or 0.
uint16_t WindowOfDC(uint16_t hdc);

}  // namespace platform::gdi
