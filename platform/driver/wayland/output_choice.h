// Wayland driver: the output the program's screen is, and its size in surface coordinates. An
// output tells its mode in pixels, its transform and scale, and (through xdg-output) its place and
// size in the compositor's logical space, which is what surfaces and margins are measured in.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace platform::wayland {

struct OutputState {
    Size mode;            // the current mode, in pixels
    int32_t transform = 0;  // wl_output's transform: odd values turn it a quarter
    int scale = 1;
    bool has_logical = false;  // xdg-output told the two below
    Point logical_position;
    Size logical_size;
};

// The output whose logical corner is 0,0 (where a desktop's first monitor is), else the first;
// -1 when there is none.
int ChooseOutput(const std::vector<OutputState>& outputs);

// Its size in surface coordinates: xdg-output's, else the mode turned by the transform and divided
// by the scale.
Size LogicalSize(const OutputState& output);

}  // namespace platform::wayland
