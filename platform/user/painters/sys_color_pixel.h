// Room painters/ of USER: drawing the platform's own pieces on a surface and measuring their text,
// knowing no window: system colours, underlined labels, lines of text, buttons, captions, icons.
// May use base/, gdi/ and windows.h; nothing else of USER.
//
// The system colours as pixels of our surfaces, for what the platform draws itself (frames,
// captions, menus, controls, message boxes, desktop icons).
#pragma once

#include "base/surface.h"
#include "windows.h"

namespace platform::user {

inline Pixel SysPixel(int index) { return PixelFromColorRef(GetSysColor(index)); }

}  // namespace platform::user
