// The non-client area our windows get from their style, in the Windows 3.x manner: the 1-pixel
// border of WS_BORDER, the thick frames of WS_THICKFRAME and DS_MODALFRAME, the caption bar of
// WS_CAPTION with the system-menu box of WS_SYSMENU. Where each part lies, and what a point hits.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace platform::user {

struct FrameLayout {
    int frame = 0;    // thickness of the frame on every side
    int caption = 0;  // height of the caption bar under the top frame (its last row a separator)
    bool sysmenu_box = false;
};

FrameLayout LayoutFor(uint32_t style);

// The client area of a window `width` x `height` with `style`, relative to the window's top-left.
Rect ClientArea(uint32_t style, int width, int height);

// The caption bar and the system-menu box, relative to the window's top-left (empty without one).
Rect CaptionRect(uint32_t style, int width, int height);
Rect SysMenuBoxRect(uint32_t style, int width, int height);

// WM_NCHITTEST's answer for a point relative to the window's top-left.
int HitTestFrame(uint32_t style, int width, int height, Point p);

}  // namespace platform::user
