// Wayland driver: where a layer surface lies, as layer shell keeps it: margins from the edges it is
// anchored to. The program's rectangle (its screen coordinates, which are the output's surface
// coordinates) becomes margins from the output's top and right edges for the clock, and from its
// bottom and left edges for a desktop icon.
#pragma once

#include "base/geometry.h"

namespace platform::wayland {

struct Margins {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    bool operator==(const Margins&) const = default;
};

Margins TopRightMargins(const Rect& rect, Size screen);
Margins BottomLeftMargins(const Rect& rect, Size screen);

}  // namespace platform::wayland
