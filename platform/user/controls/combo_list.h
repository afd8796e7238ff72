// The dropped-down list of a combo box: a popup under the box listing the items, the chosen one lit;
// the mouse or the arrow keys and Enter choose, Esc or a click elsewhere closes it. While it is open
// the program's paints and timers go on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace platform::user {

// Returns the index chosen, or -1 when the list was closed without a choice.
int RunComboList(uint16_t combo, const Rect& box, const std::vector<std::string>& items, int selected,
                 int max_height);

}  // namespace platform::user
