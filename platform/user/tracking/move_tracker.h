// Moving a window as the user does it after SC_MOVE: by dragging with the mouse (from the caption
// bar) or with the arrow keys (from the system menu); Enter or the mouse button ends the move, Esc
// puts the window back. The window gets one WM_MOVE at the end.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace platform::user {

void TrackMove(uint16_t hwnd, bool by_mouse, Point start);

}  // namespace platform::user
