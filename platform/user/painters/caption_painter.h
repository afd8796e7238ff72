// Drawing a caption bar: the bar in the active or inactive caption colour, the title centred on
// it, the system-menu box at its left end, and the separator line under it.
#pragma once

#include <string>

#include "base/geometry.h"
#include "base/surface.h"

namespace platform::user {

// `caption` and `sysmenu_box` are surface coordinates; `sysmenu_box` may be empty.
void PaintCaption(Surface& s, const Rect& caption, const Rect& sysmenu_box, const std::string& title,
                  bool active);

}  // namespace platform::user
