// Room paint/ of USER: getting pixels to the screen. Update regions and WM_PAINT, each top-level
// window's surface and presenting it, drawing the frame and caption. May use windows/ and below.
//
// Painting: each window's update rectangle (what must be painted) and erase flag, WM_PAINT made
// from them when nothing else waits, BeginPaint/EndPaint and the other device-context calls.
// Children draw into their top-level window's surface, so a parent painted over a child makes the
// child paint again after it.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "user/state/message_queue.h"

namespace platform::user {

// Adds `client` (client coordinates; the whole client area when null) to the update rectangle.
void InvalidateClient(uint16_t hwnd, const Rect* client, bool erase);
// The whole window must be drawn again: frame and client area, erased.
void InvalidateWhole(uint16_t hwnd);
// A part of the screen (screen coordinates) of `hwnd`'s client area shows stale pixels.
void InvalidateScreenArea(uint16_t hwnd, const Rect& screen);

// The window a WM_PAINT should go to now, or 0: parents before their children.
uint16_t FindPaintWindow(const MessageFilter& filter);
// Draws the frames of shown windows whose non-client area changed (WM_NCPAINT).
void PaintFrames();

}  // namespace platform::user
