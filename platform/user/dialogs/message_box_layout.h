// Where the parts of a message box go: the text broken into lines that fit the screen, the icon at
// the left, the buttons in a row centred at the bottom.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "gdi/fonts.h"
#include "user/state/message_box_state.h"
#include "windows.h"

namespace platform::user {

// The buttons a box of `type` (MB_OK, MB_OKCANCEL, ...) offers, in order.
std::vector<BoxButton> ButtonsFor(UINT type);

// Lays out a box whose client area should fit `room` (the screen less the box's frame and caption).
BoxLayout LayOutBox(const std::string& text, UINT flags, const gdi::BitmapFont& font, Size room,
                    int caption_width);

}  // namespace platform::user
