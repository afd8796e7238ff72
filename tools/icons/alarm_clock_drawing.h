// The AlarmIcon (an alarm clock: yellow case, cyan face, black hands at ten past ten, two bells
// on top) drawn from shapes at any size, for the menu icons too large to draw pixel by pixel.
// Every stroke and radius is a whole number of pixels at the size asked for, and edges are
// smoothed by coverage, so a large icon is drawn at its size, not enlarged from a small one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/surface.h"

namespace perchlin_icons {

struct Picture {
    platform::Surface pixels;
    std::vector<uint8_t> alpha;  // one byte a pixel, row 0 first: 0 transparent, 255 opaque
};

// The picture at `size` x `size` pixels (from 32 up; the small sizes are drawn by hand).
Picture DrawAlarmClock(int size);

}  // namespace perchlin_icons
