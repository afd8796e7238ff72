// Wayland driver: choosing the program's output.
#include "output_choice.h"

namespace platform::wayland {

int ChooseOutput(const std::vector<OutputState>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        const OutputState& o = outputs[i];
        if (o.has_logical && o.logical_position.x == 0 && o.logical_position.y == 0) return static_cast<int>(i);
    }
    return outputs.empty() ? -1 : 0;
}

Size LogicalSize(const OutputState& output) {
    // xdg-output may have told its position without a usable size; the mode then decides.
    if (output.has_logical && output.logical_size.width > 0 && output.logical_size.height > 0)
        return output.logical_size;
    Size s = output.mode;
    // The turn comes before the division: mode 3840x2160 with transform 1 and scale 2 becomes
    // 2160x3840, then 1080x1920. A half turn (2) keeps the sides.
    if (output.transform % 2 == 1) s = {s.height, s.width};
    int scale = output.scale < 1 ? 1 : output.scale;
    return {s.width / scale, s.height / scale};
}

}  // namespace platform::wayland
