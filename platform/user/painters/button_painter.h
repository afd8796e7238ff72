// Drawing a push button in the Windows 3.x manner: a grey face with a white upper-left edge and a
// grey shadow, an outline with its corners left out (thicker on the default button), the label
// centred, a dotted rectangle around the label of the button that has the focus.
#pragma once

#include <string>

#include "base/geometry.h"
#include "base/surface.h"
#include "gdi/fonts.h"

namespace platform::user {

struct ButtonLook {
    bool is_default = false;
    bool focused = false;
    bool pressed = false;
    bool grey = false;
};

void PaintPushButton(Surface& s, const Rect& clip, const Rect& r, const std::string& label,
                     const gdi::BitmapFont& font, ButtonLook look);

// A dotted rectangle (every other pixel), as drawn around the label of the control with the focus.
void PaintFocusDots(Surface& s, const Rect& clip, const Rect& r, Pixel colour);

}  // namespace platform::user
