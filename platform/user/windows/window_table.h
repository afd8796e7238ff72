// Room windows/ of USER: which windows there are. The window table and its geometry, classes, the
// frame's layout, activation and focus, other programs' windows, popup surfaces, desktop icons,
// window information, metrics and the ending of a program's windows. May use state/, painters/.
//
// Looking windows up by handle, and the geometry every other USER file needs: a window's screen
// rectangle, its client area, where its client area lies in its top-level window's surface.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "user/state/user_state.h"
#include "windows.h"

namespace platform::user {

UserState& Users();

// One of our own windows (not the desktop, not another program's), or nullptr.
Window* OwnWindow(uint16_t hwnd);
// Any window with a live handle: ours, the desktop or a foreign one; or nullptr.
Window* AnyWindow(uint16_t hwnd);

// The top-level window a window of ours belongs to (itself when it is top-level), or 0.
uint16_t TopLevelOf(uint16_t hwnd);
// Our window whose surface is `native`, or 0.
uint16_t OwnWindowForNative(NativeWindow native);

// Our children of `hwnd` in stacking order, topmost first.
std::vector<uint16_t> ChildrenOf(uint16_t hwnd);
// Our top-level windows owned by `hwnd`.
std::vector<uint16_t> OwnedBy(uint16_t hwnd);
// True when `hwnd` is `ancestor` or lies inside it.
bool IsWithin(uint16_t hwnd, uint16_t ancestor);
// True when the window and all its parents are visible.
bool IsShown(uint16_t hwnd);

Rect ScreenRectOf(uint16_t hwnd);         // the window rectangle in screen coordinates
Rect ClientRectInWindow(const Window& w);  // the client area relative to the window's top-left
Rect ClientScreenRect(uint16_t hwnd);     // the client area in screen coordinates
// The client area's top-left in the top-level surface, and the part of the surface the client
// area may draw on (the client area clipped by every parent's).
Point ClientOriginInSurface(uint16_t hwnd);
Rect ClientClipInSurface(uint16_t hwnd);
Point WindowOriginInSurface(uint16_t hwnd);

// Calls the window's procedure (0 for a window without one, or one that is gone).
LRESULT SendTo(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Converts between the program's RECT and the platform's Rect.
inline Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT ToRECT(const Rect& r) {
    return {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
            static_cast<int16_t>(r.bottom)};
}

// Reports a call the platform does not provide, once per kind, on standard error.
void ReportUnsupported(const char* what);

}  // namespace platform::user
