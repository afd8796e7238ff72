// Drawing the non-client area of our windows: the frame and the caption bar with its system-menu
// box, laid out as windows/frame_layout.h says.
#pragma once

#include <cstdint>

namespace platform::user {

// Draws the non-client area of our top-level or child window into its surface.
void PaintFrame(uint16_t hwnd);

}  // namespace platform::user
