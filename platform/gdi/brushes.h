// GDI: what a brush handle paints with. Besides brush objects, a system colour index plus one
// stands for that colour's brush (as in a window class's background), as Windows allows.
#pragma once

#include <cstdint>
#include <optional>

#include "base/surface.h"

namespace platform::gdi {

struct BrushPaint {
    bool valid = false;    // false: not a brush at all
    bool hollow = false;   // a hollow brush paints nothing
    Pixel pixel = 0;
};

BrushPaint PaintOf(uint16_t hbr);

}  // namespace platform::gdi
