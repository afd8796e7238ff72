// The desktop icons of iconic windows: popup surfaces at the bottom-left of the screen showing the
// class icon with the window's title under it. A click opens the window's system menu, a double
// click restores it.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "driver/driver.h"

namespace platform::user {

// Handles a mouse event on a desktop icon; false when the event is not for one.
bool DesktopIconEvent(const Event& e);

// Places and shows (creating it when needed), or removes, the desktop icon of `hwnd`.
void ShowDesktopIcon(uint16_t hwnd);
void RemoveDesktopIcon(uint16_t hwnd);
// Puts every shown desktop icon in its cell again (the work area changed).
void PlaceDesktopIcons();
// Draws the desktop icon again (the title changed).
void RepaintDesktopIcon(uint16_t hwnd);

// The icon picture's square on the screen, and the whole icon with its title.
Rect DesktopIconRect(uint16_t hwnd);
Rect DesktopIconCell(uint16_t hwnd);

}  // namespace platform::user
