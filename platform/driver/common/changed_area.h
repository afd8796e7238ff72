// Display drivers: what a present must send. A surface keeps a copy of the pixels last presented;
// only the part of a new picture that differs from the copy needs to go to the display.
#pragma once

#include "base/geometry.h"
#include "base/surface.h"

namespace platform {

// The smallest rectangle (in `now`'s pixels) holding every pixel of `dirty` that differs from
// `kept`; empty when none does. `kept` holds each pixel of `now` as a factor x factor block, and its
// top-left display pixel stands for the block; pixels with no block in `kept` are not compared.
Rect ChangedArea(const Surface& now, const Rect& dirty, const Surface& kept, int factor);

}  // namespace platform
