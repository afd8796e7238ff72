// X11 driver: the part of the X root the program sees as its screen, and at what scale: the
// primary monitor (from RandR), each program pixel an N x N block where N comes from
// PERCHLIN_SCALE or the density the user gave other programs (Xft.dpi).
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "connection.h"
#include "driver/screen_mapping.h"

namespace platform::x11 {

struct Monitor {
    Rect rect;  // root coordinates
    bool primary = false;
};

// The monitor the program's screen is: the primary one, else the one whose corner is the root's
// origin, else the whole root. A monitor reaching past the root is cut to it.
Rect PrimaryMonitor(const std::vector<Monitor>& monitors, Size root);

// The whole scale factor: `scale_setting` (PERCHLIN_SCALE) when given, a whole number from 1 to
// ScreenMapping::kMaxFactor; anything else is refused with `warning` saying so. Without it,
// round(Xft.dpi / 96) from `resources` (the root's resource database), at least 1; 1 when neither says.
int ScaleFactor(const char* scale_setting, const char* resources, std::string& warning);

// Both, read from the display and the environment once, as the driver starts. A refused
// PERCHLIN_SCALE is reported on standard error.
ScreenMapping ReadProgramScreen(Connection& c);

}  // namespace platform::x11
